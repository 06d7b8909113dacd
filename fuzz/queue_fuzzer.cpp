// Runs arbitrary sequences of the queue operations against std::deque,
// skipping the calls that would end the process.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "TADColaEst.hpp"
#include "fuzz_support.hpp"

namespace {

// Hands out the input's bytes; zeros once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}

  [[nodiscard]] bool Done() const { return at_ == size_; }

  // Builds the number high byte first: 0x01 then 0x02 gives 0x0102, 258. Past the end zeros are
  // shifted in, so a cut-off input still decodes the same way each run.
  std::uint32_t Take(int count) {
    std::uint32_t result = 0;
    for (int i = 0; i < count; ++i) {
      result = (result << 8) | (at_ < size_ ? data_[at_++] : 0U);
    }
    return result;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

using Model = std::deque<std::int32_t>;

std::int32_t ModelSize(const Model& model) {
  return static_cast<std::int32_t>(model.size());
}

void Append(StaticQueue* queue, Model* model, std::int32_t value) {
  if (ModelSize(*model) < QUEUE_CAPACITY) {
    Queue(queue, value);
    model->push_back(value);
  }
}

// Long runs of appends, so that a short input can reach the capacity.
void AppendMany(StaticQueue* queue, Model* model, Bytes* bytes) {
  const std::uint32_t count = bytes->Take(2);
  const std::uint32_t start = bytes->Take(4);
  for (std::uint32_t i = 0; i < count; ++i) {
    // The xor gives every append of a run a different value, so a misplaced element shows: start 5
    // yields 5, 4, 7, 6.
    Append(queue, model, static_cast<std::int32_t>(start ^ i));
  }
}

void Step(StaticQueue* queue, Model* model, Bytes* bytes) {
  const bool empty = model->empty();
  // Remainders 0 to 7 pick a case and 8 falls to default; byte 17 gives 8.
  switch (bytes->Take(1) % 9) {
    case 0:
      Append(queue, model, static_cast<std::int32_t>(bytes->Take(4)));
      break;
    case 1:
      AppendMany(queue, model, bytes);
      break;
    case 2:
      if (!empty) {
        // The macro evaluates its condition once, so exactly one element leaves the queue, matched
        // by the pop below.
        FUZZ_CHECK(Dequeue(queue) == model->front());
        model->pop_front();
      }
      break;
    case 3:
      FUZZ_CHECK(Empty(queue) == empty);
      break;
    case 4:
      if (!empty) {
        FUZZ_CHECK(Front(queue) == model->front());
      }
      break;
    case 5:
      if (!empty) {
        FUZZ_CHECK(Final(queue) == model->back());
      }
      break;
    case 6:
      if (!empty) {
        // The slot counts from 0 but Element from 1: with four elements, a taken 6 gives slot 2
        // and Element 3.
        const std::size_t slot = bytes->Take(3) % model->size();
        FUZZ_CHECK(Element(queue, static_cast<std::int32_t>(slot + 1)) ==
                   (*model)[slot]);
      }
      break;
    case 7:
      // Later steps may append without an Initialize between, so a destroyed queue must act as an
      // empty one.
      Destroy(queue);
      model->clear();
      break;
    default:
      Initialize(queue);
      model->clear();
      break;
  }
  FUZZ_CHECK(Size(queue) == ModelSize(*model));
}

StaticQueue queue;  // too large for the stack of a fuzzing thread

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  Bytes bytes(data, size);
  Model model;
  // The queue outlives each call, so it must be emptied to match the new model.
  Initialize(&queue);
  // Ends because each step takes at least one byte.
  while (!bytes.Done()) {
    Step(&queue, &model, &bytes);
  }
  for (std::int32_t n = 1; n <= ModelSize(model); ++n) {
    FUZZ_CHECK(Element(&queue, n) == model[static_cast<std::size_t>(n - 1)]);
  }
  return 0;
}
