#include "TADColaEst.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr std::int32_t EMPTY_LAST = -1;
constexpr std::int32_t FULL_LAST = QUEUE_CAPACITY - 1;

// Whether a client has made standard output wide, where fputs fails. On
// Windows that is the descriptor's Unicode mode (_setmode), which fwide does
// not report.
bool WideOutput() {
#if defined(_WIN32)
  std::fflush(stdout);
  const int descriptor = _fileno(stdout);
  const int mode = _setmode(descriptor, _O_TEXT);
  if (mode != -1) {
    _setmode(descriptor, mode);
  }
  return mode == _O_U16TEXT || mode == _O_U8TEXT || mode == _O_WTEXT;
#else
  return std::fwide(stdout, 0) > 0;
#endif
}

// On a wide stream the message goes out as wide characters, which the stream
// turns back into the same text. The messages are plain ASCII, whose
// characters have the same codes wide as narrow. std::exit rather than
// _Exit: it flushes stdio, so the message and all output written before it
// reach the user.
[[noreturn]] void Fail(const char* message) {
  if (WideOutput()) {
    for (const char* at = message; *at != '\0'; ++at) {
      std::fputwc(static_cast<wchar_t>(*at), stdout);
    }
  } else {
    std::fputs(message, stdout);
  }
  std::exit(EXIT_FAILURE);
}

}  // namespace

void Initialize(StaticQueue* queue) { queue->last = EMPTY_LAST; }

void Queue(StaticQueue* queue, std::int32_t value) {
  if (queue->last == FULL_LAST) {
    Fail(QUEUE_FULL_MESSAGE);
  }
  ++queue->last;
  queue->elements[queue->last] = value;
}

std::int32_t Dequeue(StaticQueue* queue) {
  if (Empty(queue)) {
    Fail(DEQUEUE_EMPTY_MESSAGE);
  }
  const std::int32_t front = queue->elements[0];
  // The front stays in slot 0, so the others move one slot forward;
  // memmove is the overlap-safe copy at memory speed.
  const auto remaining = static_cast<std::size_t>(queue->last);
  std::memmove(&queue->elements[0], &queue->elements[1],
               remaining * sizeof queue->elements[0]);
  --queue->last;
  return front;
}

bool Empty(const StaticQueue* queue) { return queue->last == EMPTY_LAST; }

std::int32_t Front(const StaticQueue* queue) {
  if (Empty(queue)) {
    Fail(FRONT_EMPTY_MESSAGE);
  }
  return queue->elements[0];
}

std::int32_t Final(const StaticQueue* queue) {
  if (Empty(queue)) {
    Fail(FINAL_EMPTY_MESSAGE);
  }
  return queue->elements[queue->last];
}

std::int32_t Element(const StaticQueue* queue, std::int32_t position) {
  if (position < 1 || position > Size(queue)) {
    Fail(ELEMENT_MISSING_MESSAGE);
  }
  return queue->elements[position - 1];
}

void Destroy(StaticQueue* queue) { Initialize(queue); }

std::int32_t Size(const StaticQueue* queue) { return queue->last + 1; }
