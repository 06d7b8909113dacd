// C11, whichever language its users are written in: compiled as C, the
// queue needs the C library alone, and so do the C programs linked to it.
#include "TADColaEst.hpp"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

enum { EMPTY_LAST = -1, FULL_LAST = QUEUE_CAPACITY - 1 };

// Whether a client has made standard output wide, where fputs fails. On
// Windows that is the descriptor's Unicode mode (_setmode), which fwide does
// not report.
/*@ terminates \true;
    assigns \result \from *stdout;
    ensures wide: \result != 0 <==> orientation(stdout) > 0;
    exits \false;
*/
static bool WideOutput(void) {
#if defined(_WIN32)
  fflush(stdout);
  const int descriptor = _fileno(stdout);
  const int mode = _setmode(descriptor, _O_TEXT);
  if (mode != -1) {
    _setmode(descriptor, mode);
  }
  return mode == _O_U16TEXT || mode == _O_U8TEXT || mode == _O_WTEXT;
#else
  return fwide(stdout, 0) > 0;
#endif
}

// On a wide stream the message goes out as wide characters, which the stream
// turns back into the same text. The messages are plain ASCII, whose
// characters have the same codes wide as narrow. exit rather than _Exit: it
// flushes stdio, so the message and all output written before it reach the
// user.
/*@ requires message: valid_read_string(message);
    terminates \true;
    assigns *stdout, \exit_status;
    ensures \false;
    exits status: \exit_status == 1;
    exits message: \let before = \old(written(stdout));
      \let after = written(stdout); \let n = \length(before);
      \length(after) == n + strlen(message) &&
      (\forall integer i; 0 <= i < n ==> \nth(after, i) == \nth(before, i)) &&
      \forall integer i; n <= i < n + strlen(message) ==>
        \nth(after, i) == message[i - n];
    exits flushed: delivered(stdout);
*/
_Noreturn static void Fail(const char* message) {
  if (WideOutput()) {
    const size_t length = strlen(message);
    /*@ loop invariant 0 <= k <= length;
        loop invariant wide: orientation(stdout) > 0;
        loop invariant text: \let before = \at(written(stdout), Pre);
          \let after = written(stdout); \let n = \length(before);
          \length(after) == n + k &&
          (\forall integer i; 0 <= i < n ==>
             \nth(after, i) == \nth(before, i)) &&
          \forall integer i; n <= i < n + k ==>
            \nth(after, i) == message[i - n];
        loop assigns k, *stdout;
        loop variant length - k;
    */
    for (size_t k = 0; k < length; ++k) {
      fputwc((wchar_t)message[k], stdout);
    }
  } else {
    fputs(message, stdout);
  }
  exit(EXIT_FAILURE);
}

// What one operation needs of another, as functions of this file alone: in
// a shared library too, a call between operations stays inside the queue,
// whatever a program, or a library loaded before the queue, defines under
// the operations' names.

/*@ requires valid: \valid(queue);
    terminates \true;
    assigns queue->last;
    ensures empty: queue_invariant(queue) && queue->last == -1;
    exits \false;
*/
static void MakeEmpty(StaticQueue* queue) { queue->last = EMPTY_LAST; }

/*@ requires invariant: queue_invariant(queue);
    terminates \true;
    assigns \nothing;
    ensures empty: \result != 0 <==> queue->last == -1;
    exits \false;
*/
static bool IsEmpty(const StaticQueue* queue) {
  return queue->last == EMPTY_LAST;
}

/*@ requires invariant: queue_invariant(queue);
    terminates \true;
    assigns \nothing;
    ensures count: \result == queue->last + 1;
    exits \false;
*/
static int32_t Count(const StaticQueue* queue) { return queue->last + 1; }

void Initialize(StaticQueue* queue) { MakeEmpty(queue); }

void Queue(StaticQueue* queue, int32_t value) {
  if (queue->last == FULL_LAST) {
    Fail(QUEUE_FULL_MESSAGE);
  }
  ++queue->last;
  queue->elements[queue->last] = value;
}

int32_t Dequeue(StaticQueue* queue) {
  if (IsEmpty(queue)) {
    Fail(DEQUEUE_EMPTY_MESSAGE);
  }
  const int32_t front = queue->elements[0];
  // The front stays in slot 0, so the others move one slot forward, each
  // read before it is overwritten. With the bound in a local, which no store
  // can change, GCC and clang both make the loop a memmove.
  const int32_t last = queue->last;
  /*@ loop invariant queue->last == last;
      loop invariant 0 <= i <= last;
      loop invariant \forall integer k; 0 <= k < i ==>
                       queue->elements[k] == \at(queue->elements[k + 1], Pre);
      loop invariant \forall integer k; i <= k <= last ==>
                       queue->elements[k] == \at(queue->elements[k], Pre);
      loop assigns i, queue->elements[0 .. last - 1];
      loop variant last - i;
  */
  for (int32_t i = 0; i < last; ++i) {
    queue->elements[i] = queue->elements[i + 1];
  }
  --queue->last;
  return front;
}

bool Empty(const StaticQueue* queue) { return IsEmpty(queue); }

int32_t Front(const StaticQueue* queue) {
  if (IsEmpty(queue)) {
    Fail(FRONT_EMPTY_MESSAGE);
  }
  return queue->elements[0];
}

int32_t Final(const StaticQueue* queue) {
  if (IsEmpty(queue)) {
    Fail(FINAL_EMPTY_MESSAGE);
  }
  return queue->elements[queue->last];
}

int32_t Element(const StaticQueue* queue, int32_t position) {
  if (position < 1 || position > Count(queue)) {
    Fail(ELEMENT_MISSING_MESSAGE);
  }
  return queue->elements[position - 1];
}

void Destroy(StaticQueue* queue) { MakeEmpty(queue); }

int32_t Size(const StaticQueue* queue) { return Count(queue); }
