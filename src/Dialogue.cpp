#include "Dialogue.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "DialogueText.hpp"
#include "NumberReader.hpp"
#include "TADColaEst.hpp"

namespace {

// Pushes out what is buffered; false once the stream has lost any output.
bool Delivered(std::FILE* out) {
  return std::fflush(out) == 0 && std::ferror(out) == 0;
}

bool ReadNumbers(StaticQueue* queue, NumberReader* in, std::FILE* out) {
  std::int32_t value = 0;
  for (std::int32_t k = 1; k <= READINGS; ++k) {
    std::fprintf(out, DIALOGUE_PROMPT, k);
    if (!Delivered(out)) {
      return false;
    }
    // A failed reading leaves value as it was, so that value goes in again.
    ReadInt32(in, &value);
    Queue(queue, value);
  }
  return true;
}

void ListElements(const StaticQueue* queue, std::FILE* out) {
  std::fputs(DIALOGUE_LISTING_START, out);
  for (std::int32_t n = 1; n <= Size(queue); ++n) {
    std::fprintf(out, DIALOGUE_LISTED, Element(queue, n));
  }
  std::fputs(DIALOGUE_LISTING_END, out);
}

void DrainQueue(StaticQueue* queue, std::FILE* out) {
  while (!Empty(queue)) {
    std::fprintf(out, DIALOGUE_DEQUEUED, Dequeue(queue));
  }
}

// Plays the dialogue; true when all of its output was delivered.
bool Converse(StaticQueue* queue, NumberReader* in, std::FILE* out) {
  Initialize(queue);
  const bool asked = ReadNumbers(queue, in, out);
  if (asked) {
    ListElements(queue, out);
    DrainQueue(queue, out);
  }
  Destroy(queue);
  return asked && Delivered(out);
}

// Passes ok on, and writes line on err when it is false.
bool Reported(bool ok, const char* line, std::FILE* err) {
  if (!ok) {
    std::fputs(line, err);
  }
  return ok;
}

}  // namespace

int RunDialogue(StaticQueue* queue, NumberReader* in, std::FILE* out,
                std::FILE* err) {
  const bool delivered = Converse(queue, in, out);
  // What follows the last reading stays for whoever reads the input next.
  const bool given_back = GiveBackUnread(in);
  // A run that lost its input or its output must not report success.
  const bool read = Reported(!ReadFailed(in), DIALOGUE_READ_ERROR, err);
  const bool kept = Reported(given_back, DIALOGUE_GIVE_BACK_ERROR, err);
  const bool written = Reported(delivered, DIALOGUE_WRITE_ERROR, err);
  return read && kept && written ? EXIT_SUCCESS : EXIT_FAILURE;
}
