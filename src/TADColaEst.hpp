// Bounded first-in-first-out queue of signed 32-bit integers, stored in a
// record that the caller owns. No operation allocates, and none keeps state
// between calls. An operation whose precondition fails writes its message on
// standard output and ends the process with status 1; it never returns.
//
// C as well as C++, so that C programs use it and Frama-C proves the
// contracts in ACSL at the end of this file (cmake/proof/). The lint checks
// named here argue only with what C needs: its headers, a typedef for the
// record's name, a macro for the capacity (an enum's type differs between
// the two languages) and built-in arrays.
// NOLINTBEGIN(modernize-deprecated-headers,modernize-use-using)
// NOLINTBEGIN(modernize-macro-to-enum,modernize-avoid-c-arrays)
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#define QUEUE_CAPACITY 100000

// Invariant: -1 <= last < QUEUE_CAPACITY. The queue holds last + 1
// elements, oldest first, in elements[0..last]; last is -1 when it is empty.
// Slots above last are never read. A record must pass through Initialize (or
// Destroy) before any other operation, which relies on last unchecked.
typedef struct StaticQueue {
  int32_t elements[QUEUE_CAPACITY];
  int32_t last;
} StaticQueue;

// What a failing operation writes on standard output, exactly: each message
// starts with a line feed and ends without one.
static const char QUEUE_FULL_MESSAGE[] =
    "\nERROR: QUEUE DESBORDAMIENTO DE COLA";
static const char DEQUEUE_EMPTY_MESSAGE[] =
    "\nERROR: DEQUEUE SUBDESBORDAMIENTO DE COLA";
static const char FRONT_EMPTY_MESSAGE[] =
    "\nERROR: FRONT SUBDESBORDAMIENTO DE COLA";
static const char FINAL_EMPTY_MESSAGE[] =
    "\nERROR: FINAL SUBDESBORDAMIENTO DE COLA";
static const char ELEMENT_MISSING_MESSAGE[] =
    "\n ERROR:ELEMENT SUBDESBORDAMIENTO INTENTAS ACCEDER A UNA N INEXISTENTE ";

// The nine operations' names are the interface's own, and they are plain C
// symbols, so that C programs link them as C++ ones do.
#ifdef __cplusplus
extern "C" {
#endif

// Makes the queue empty in constant time; the slots are left as they are.
void Initialize(StaticQueue* queue);

// Appends value at the rear. Requires fewer than QUEUE_CAPACITY elements,
// else fails with QUEUE_FULL_MESSAGE.
void Queue(StaticQueue* queue, int32_t value);

// Removes and returns the front element, moving the rest one slot forward,
// in time proportional to Size. Requires a non-empty queue, else fails with
// DEQUEUE_EMPTY_MESSAGE.
int32_t Dequeue(StaticQueue* queue);

// True exactly when the queue holds no element.
bool Empty(const StaticQueue* queue);

// Returns the front (oldest) element. Requires a non-empty queue, else fails
// with FRONT_EMPTY_MESSAGE.
int32_t Front(const StaticQueue* queue);

// Returns the rear (newest) element. Requires a non-empty queue, else fails
// with FINAL_EMPTY_MESSAGE.
int32_t Final(const StaticQueue* queue);

// Returns the element at position, counted from 1 at the front. Requires
// 1 <= position <= Size, else fails with ELEMENT_MISSING_MESSAGE.
int32_t Element(const StaticQueue* queue, int32_t position);

// Makes the queue empty, like Initialize; the record stays usable at once.
void Destroy(StaticQueue* queue);

// Returns the number of elements, from 0 to QUEUE_CAPACITY.
int32_t Size(const StaticQueue* queue);

#ifdef __cplusplus
}
#endif
// NOLINTEND(modernize-macro-to-enum,modernize-avoid-c-arrays)
// NOLINTEND(modernize-deprecated-headers,modernize-use-using)

// The same contracts in ACSL, on redeclarations that Frama-C alone reads
// (it defines __FRAMAC__) and rejects where they differ from the ones above.
// A failure is stated by its bytes: standard output holds what it held
// before and then the message, character by character, and the process
// ends with status 1 through exit, which delivers it (written, delivered:
// cmake/proof/prelude.h). Queue and Dequeue ensure the invariant, which
// one_more and one_less imply today, so that a stronger invariant must be
// proved kept by each of them too.
#if defined(__FRAMAC__)
/*@ predicate queue_invariant(StaticQueue* queue) =
      \valid(queue) && -1 <= queue->last < QUEUE_CAPACITY;
*/

/*@ requires valid: \valid(queue);
    assigns queue->last;
    ensures empty: queue_invariant(queue) && queue->last == -1;
    exits \false;
*/
void Initialize(StaticQueue* queue);

/*@ requires invariant: queue_invariant(queue);
    behavior room:
      assumes queue->last < QUEUE_CAPACITY - 1;
      assigns queue->last, queue->elements[queue->last + 1];
      ensures invariant: queue_invariant(queue);
      ensures one_more: queue->last == \old(queue->last) + 1;
      ensures at_rear: queue->elements[queue->last] == value;
      exits \false;
    behavior full:
      assumes queue->last == QUEUE_CAPACITY - 1;
      assigns *stdout, \exit_status;
      ensures \false;
      exits status: \exit_status == 1;
      exits message: \let before = \old(written(stdout));
        \let after = written(stdout); \let n = \length(before);
        \length(after) == n + 36 &&
        (\forall integer i; 0 <= i < n ==> \nth(after, i) == \nth(before, i)) &&
        \nth(after, n) == '\n' && \nth(after, n + 1) == 'E' &&
        \nth(after, n + 2) == 'R' && \nth(after, n + 3) == 'R' &&
        \nth(after, n + 4) == 'O' && \nth(after, n + 5) == 'R' &&
        \nth(after, n + 6) == ':' && \nth(after, n + 7) == ' ' &&
        \nth(after, n + 8) == 'Q' && \nth(after, n + 9) == 'U' &&
        \nth(after, n + 10) == 'E' && \nth(after, n + 11) == 'U' &&
        \nth(after, n + 12) == 'E' && \nth(after, n + 13) == ' ' &&
        \nth(after, n + 14) == 'D' && \nth(after, n + 15) == 'E' &&
        \nth(after, n + 16) == 'S' && \nth(after, n + 17) == 'B' &&
        \nth(after, n + 18) == 'O' && \nth(after, n + 19) == 'R' &&
        \nth(after, n + 20) == 'D' && \nth(after, n + 21) == 'A' &&
        \nth(after, n + 22) == 'M' && \nth(after, n + 23) == 'I' &&
        \nth(after, n + 24) == 'E' && \nth(after, n + 25) == 'N' &&
        \nth(after, n + 26) == 'T' && \nth(after, n + 27) == 'O' &&
        \nth(after, n + 28) == ' ' && \nth(after, n + 29) == 'D' &&
        \nth(after, n + 30) == 'E' && \nth(after, n + 31) == ' ' &&
        \nth(after, n + 32) == 'C' && \nth(after, n + 33) == 'O' &&
        \nth(after, n + 34) == 'L' && \nth(after, n + 35) == 'A';
      exits flushed: delivered(stdout);
    complete behaviors;
    disjoint behaviors;
*/
void Queue(StaticQueue* queue, int32_t value);

/*@ requires invariant: queue_invariant(queue);
    behavior not_empty:
      assumes queue->last != -1;
      assigns queue->last, queue->elements[0 .. queue->last - 1];
      ensures invariant: queue_invariant(queue);
      ensures front: \result == \old(queue->elements[0]);
      ensures one_less: queue->last == \old(queue->last) - 1;
      ensures moved: \forall integer i; 0 <= i <= queue->last ==>
                       queue->elements[i] == \old(queue->elements[i + 1]);
      exits \false;
    behavior empty:
      assumes queue->last == -1;
      assigns *stdout, \exit_status;
      ensures \false;
      exits status: \exit_status == 1;
      exits message: \let before = \old(written(stdout));
        \let after = written(stdout); \let n = \length(before);
        \length(after) == n + 41 &&
        (\forall integer i; 0 <= i < n ==> \nth(after, i) == \nth(before, i)) &&
        \nth(after, n) == '\n' && \nth(after, n + 1) == 'E' &&
        \nth(after, n + 2) == 'R' && \nth(after, n + 3) == 'R' &&
        \nth(after, n + 4) == 'O' && \nth(after, n + 5) == 'R' &&
        \nth(after, n + 6) == ':' && \nth(after, n + 7) == ' ' &&
        \nth(after, n + 8) == 'D' && \nth(after, n + 9) == 'E' &&
        \nth(after, n + 10) == 'Q' && \nth(after, n + 11) == 'U' &&
        \nth(after, n + 12) == 'E' && \nth(after, n + 13) == 'U' &&
        \nth(after, n + 14) == 'E' && \nth(after, n + 15) == ' ' &&
        \nth(after, n + 16) == 'S' && \nth(after, n + 17) == 'U' &&
        \nth(after, n + 18) == 'B' && \nth(after, n + 19) == 'D' &&
        \nth(after, n + 20) == 'E' && \nth(after, n + 21) == 'S' &&
        \nth(after, n + 22) == 'B' && \nth(after, n + 23) == 'O' &&
        \nth(after, n + 24) == 'R' && \nth(after, n + 25) == 'D' &&
        \nth(after, n + 26) == 'A' && \nth(after, n + 27) == 'M' &&
        \nth(after, n + 28) == 'I' && \nth(after, n + 29) == 'E' &&
        \nth(after, n + 30) == 'N' && \nth(after, n + 31) == 'T' &&
        \nth(after, n + 32) == 'O' && \nth(after, n + 33) == ' ' &&
        \nth(after, n + 34) == 'D' && \nth(after, n + 35) == 'E' &&
        \nth(after, n + 36) == ' ' && \nth(after, n + 37) == 'C' &&
        \nth(after, n + 38) == 'O' && \nth(after, n + 39) == 'L' &&
        \nth(after, n + 40) == 'A';
      exits flushed: delivered(stdout);
    complete behaviors;
    disjoint behaviors;
*/
int32_t Dequeue(StaticQueue* queue);

/*@ requires invariant: queue_invariant(queue);
    assigns \nothing;
    ensures empty: \result != 0 <==> queue->last == -1;
    exits \false;
*/
bool Empty(const StaticQueue* queue);

/*@ requires invariant: queue_invariant(queue);
    behavior not_empty:
      assumes queue->last != -1;
      assigns \nothing;
      ensures front: \result == queue->elements[0];
      exits \false;
    behavior empty:
      assumes queue->last == -1;
      assigns *stdout, \exit_status;
      ensures \false;
      exits status: \exit_status == 1;
      exits message: \let before = \old(written(stdout));
        \let after = written(stdout); \let n = \length(before);
        \length(after) == n + 39 &&
        (\forall integer i; 0 <= i < n ==> \nth(after, i) == \nth(before, i)) &&
        \nth(after, n) == '\n' && \nth(after, n + 1) == 'E' &&
        \nth(after, n + 2) == 'R' && \nth(after, n + 3) == 'R' &&
        \nth(after, n + 4) == 'O' && \nth(after, n + 5) == 'R' &&
        \nth(after, n + 6) == ':' && \nth(after, n + 7) == ' ' &&
        \nth(after, n + 8) == 'F' && \nth(after, n + 9) == 'R' &&
        \nth(after, n + 10) == 'O' && \nth(after, n + 11) == 'N' &&
        \nth(after, n + 12) == 'T' && \nth(after, n + 13) == ' ' &&
        \nth(after, n + 14) == 'S' && \nth(after, n + 15) == 'U' &&
        \nth(after, n + 16) == 'B' && \nth(after, n + 17) == 'D' &&
        \nth(after, n + 18) == 'E' && \nth(after, n + 19) == 'S' &&
        \nth(after, n + 20) == 'B' && \nth(after, n + 21) == 'O' &&
        \nth(after, n + 22) == 'R' && \nth(after, n + 23) == 'D' &&
        \nth(after, n + 24) == 'A' && \nth(after, n + 25) == 'M' &&
        \nth(after, n + 26) == 'I' && \nth(after, n + 27) == 'E' &&
        \nth(after, n + 28) == 'N' && \nth(after, n + 29) == 'T' &&
        \nth(after, n + 30) == 'O' && \nth(after, n + 31) == ' ' &&
        \nth(after, n + 32) == 'D' && \nth(after, n + 33) == 'E' &&
        \nth(after, n + 34) == ' ' && \nth(after, n + 35) == 'C' &&
        \nth(after, n + 36) == 'O' && \nth(after, n + 37) == 'L' &&
        \nth(after, n + 38) == 'A';
      exits flushed: delivered(stdout);
    complete behaviors;
    disjoint behaviors;
*/
int32_t Front(const StaticQueue* queue);

/*@ requires invariant: queue_invariant(queue);
    behavior not_empty:
      assumes queue->last != -1;
      assigns \nothing;
      ensures rear: \result == queue->elements[queue->last];
      exits \false;
    behavior empty:
      assumes queue->last == -1;
      assigns *stdout, \exit_status;
      ensures \false;
      exits status: \exit_status == 1;
      exits message: \let before = \old(written(stdout));
        \let after = written(stdout); \let n = \length(before);
        \length(after) == n + 39 &&
        (\forall integer i; 0 <= i < n ==> \nth(after, i) == \nth(before, i)) &&
        \nth(after, n) == '\n' && \nth(after, n + 1) == 'E' &&
        \nth(after, n + 2) == 'R' && \nth(after, n + 3) == 'R' &&
        \nth(after, n + 4) == 'O' && \nth(after, n + 5) == 'R' &&
        \nth(after, n + 6) == ':' && \nth(after, n + 7) == ' ' &&
        \nth(after, n + 8) == 'F' && \nth(after, n + 9) == 'I' &&
        \nth(after, n + 10) == 'N' && \nth(after, n + 11) == 'A' &&
        \nth(after, n + 12) == 'L' && \nth(after, n + 13) == ' ' &&
        \nth(after, n + 14) == 'S' && \nth(after, n + 15) == 'U' &&
        \nth(after, n + 16) == 'B' && \nth(after, n + 17) == 'D' &&
        \nth(after, n + 18) == 'E' && \nth(after, n + 19) == 'S' &&
        \nth(after, n + 20) == 'B' && \nth(after, n + 21) == 'O' &&
        \nth(after, n + 22) == 'R' && \nth(after, n + 23) == 'D' &&
        \nth(after, n + 24) == 'A' && \nth(after, n + 25) == 'M' &&
        \nth(after, n + 26) == 'I' && \nth(after, n + 27) == 'E' &&
        \nth(after, n + 28) == 'N' && \nth(after, n + 29) == 'T' &&
        \nth(after, n + 30) == 'O' && \nth(after, n + 31) == ' ' &&
        \nth(after, n + 32) == 'D' && \nth(after, n + 33) == 'E' &&
        \nth(after, n + 34) == ' ' && \nth(after, n + 35) == 'C' &&
        \nth(after, n + 36) == 'O' && \nth(after, n + 37) == 'L' &&
        \nth(after, n + 38) == 'A';
      exits flushed: delivered(stdout);
    complete behaviors;
    disjoint behaviors;
*/
int32_t Final(const StaticQueue* queue);

/*@ requires invariant: queue_invariant(queue);
    behavior present:
      assumes 1 <= position <= queue->last + 1;
      assigns \nothing;
      ensures at_position: \result == queue->elements[position - 1];
      exits \false;
    behavior missing:
      assumes position < 1 || position > queue->last + 1;
      assigns *stdout, \exit_status;
      ensures \false;
      exits status: \exit_status == 1;
      exits message: \let before = \old(written(stdout));
        \let after = written(stdout); \let n = \length(before);
        \length(after) == n + 71 &&
        (\forall integer i; 0 <= i < n ==> \nth(after, i) == \nth(before, i)) &&
        \nth(after, n) == '\n' && \nth(after, n + 1) == ' ' &&
        \nth(after, n + 2) == 'E' && \nth(after, n + 3) == 'R' &&
        \nth(after, n + 4) == 'R' && \nth(after, n + 5) == 'O' &&
        \nth(after, n + 6) == 'R' && \nth(after, n + 7) == ':' &&
        \nth(after, n + 8) == 'E' && \nth(after, n + 9) == 'L' &&
        \nth(after, n + 10) == 'E' && \nth(after, n + 11) == 'M' &&
        \nth(after, n + 12) == 'E' && \nth(after, n + 13) == 'N' &&
        \nth(after, n + 14) == 'T' && \nth(after, n + 15) == ' ' &&
        \nth(after, n + 16) == 'S' && \nth(after, n + 17) == 'U' &&
        \nth(after, n + 18) == 'B' && \nth(after, n + 19) == 'D' &&
        \nth(after, n + 20) == 'E' && \nth(after, n + 21) == 'S' &&
        \nth(after, n + 22) == 'B' && \nth(after, n + 23) == 'O' &&
        \nth(after, n + 24) == 'R' && \nth(after, n + 25) == 'D' &&
        \nth(after, n + 26) == 'A' && \nth(after, n + 27) == 'M' &&
        \nth(after, n + 28) == 'I' && \nth(after, n + 29) == 'E' &&
        \nth(after, n + 30) == 'N' && \nth(after, n + 31) == 'T' &&
        \nth(after, n + 32) == 'O' && \nth(after, n + 33) == ' ' &&
        \nth(after, n + 34) == 'I' && \nth(after, n + 35) == 'N' &&
        \nth(after, n + 36) == 'T' && \nth(after, n + 37) == 'E' &&
        \nth(after, n + 38) == 'N' && \nth(after, n + 39) == 'T' &&
        \nth(after, n + 40) == 'A' && \nth(after, n + 41) == 'S' &&
        \nth(after, n + 42) == ' ' && \nth(after, n + 43) == 'A' &&
        \nth(after, n + 44) == 'C' && \nth(after, n + 45) == 'C' &&
        \nth(after, n + 46) == 'E' && \nth(after, n + 47) == 'D' &&
        \nth(after, n + 48) == 'E' && \nth(after, n + 49) == 'R' &&
        \nth(after, n + 50) == ' ' && \nth(after, n + 51) == 'A' &&
        \nth(after, n + 52) == ' ' && \nth(after, n + 53) == 'U' &&
        \nth(after, n + 54) == 'N' && \nth(after, n + 55) == 'A' &&
        \nth(after, n + 56) == ' ' && \nth(after, n + 57) == 'N' &&
        \nth(after, n + 58) == ' ' && \nth(after, n + 59) == 'I' &&
        \nth(after, n + 60) == 'N' && \nth(after, n + 61) == 'E' &&
        \nth(after, n + 62) == 'X' && \nth(after, n + 63) == 'I' &&
        \nth(after, n + 64) == 'S' && \nth(after, n + 65) == 'T' &&
        \nth(after, n + 66) == 'E' && \nth(after, n + 67) == 'N' &&
        \nth(after, n + 68) == 'T' && \nth(after, n + 69) == 'E' &&
        \nth(after, n + 70) == ' ';
      exits flushed: delivered(stdout);
    complete behaviors;
    disjoint behaviors;
*/
int32_t Element(const StaticQueue* queue, int32_t position);

/*@ requires valid: \valid(queue);
    assigns queue->last;
    ensures empty: queue_invariant(queue) && queue->last == -1;
    exits \false;
*/
void Destroy(StaticQueue* queue);

/*@ requires invariant: queue_invariant(queue);
    assigns \nothing;
    ensures count: \result == queue->last + 1;
    exits \false;
*/
int32_t Size(const StaticQueue* queue);
#endif
