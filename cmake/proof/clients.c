/* Proved clients of the queue: C functions that the proof alone reads, each
   named after a rule that the queue's header gives its callers, which it
   states in ACSL. WP proves them from the nine contracts alone, never from
   the operations' bodies, so a contract weakened in a way that a caller
   could see leaves a goal here unproved, even where the code still meets
   the weaker contract. The clients read the record as the header lays it
   out, and spell each failure's message again, apart from TADColaEst.acsl,
   as a caller expects it. */
#include <stdint.h>
#include <stdio.h>

#include "TADColaEst.hpp"

/*@ // A caller's record: not the stream that a failure writes to.
    predicate record(StaticQueue* queue) =
      \valid(queue) && \separated(queue, stdout);

    // A record that holds count elements, as the header's invariant has it.
    predicate holds(StaticQueue* queue, integer count) =
      record(queue) && queue->last == count - 1;

    // What a caller finds on stdout after it wrote s and then an operation
    // failed: what stdout held before, then s, then length characters more,
    // and nothing else.
    predicate wrote_then{L1, L2}(char* s, integer length) =
      \let before = \at(written(stdout), L1);
      \let after = \at(written(stdout), L2);
      \let n = \length(before); \let m = \at(strlen(s), L1);
      \length(after) == n + m + length &&
      (\forall integer i; 0 <= i < n ==> \nth(after, i) == \nth(before, i)) &&
      \forall integer i; n <= i < n + m ==>
        \nth(after, i) == \at(s[i - n], L1);

    // Each message as a caller expects it in t from index at on, character
    // by character.
    predicate full_message_at(\list<integer> t, integer at) =
      \nth(t, at) == '\n' && \nth(t, at + 1) == 'E' &&
      \nth(t, at + 2) == 'R' && \nth(t, at + 3) == 'R' &&
      \nth(t, at + 4) == 'O' && \nth(t, at + 5) == 'R' &&
      \nth(t, at + 6) == ':' && \nth(t, at + 7) == ' ' &&
      \nth(t, at + 8) == 'Q' && \nth(t, at + 9) == 'U' &&
      \nth(t, at + 10) == 'E' && \nth(t, at + 11) == 'U' &&
      \nth(t, at + 12) == 'E' && \nth(t, at + 13) == ' ' &&
      \nth(t, at + 14) == 'D' && \nth(t, at + 15) == 'E' &&
      \nth(t, at + 16) == 'S' && \nth(t, at + 17) == 'B' &&
      \nth(t, at + 18) == 'O' && \nth(t, at + 19) == 'R' &&
      \nth(t, at + 20) == 'D' && \nth(t, at + 21) == 'A' &&
      \nth(t, at + 22) == 'M' && \nth(t, at + 23) == 'I' &&
      \nth(t, at + 24) == 'E' && \nth(t, at + 25) == 'N' &&
      \nth(t, at + 26) == 'T' && \nth(t, at + 27) == 'O' &&
      \nth(t, at + 28) == ' ' && \nth(t, at + 29) == 'D' &&
      \nth(t, at + 30) == 'E' && \nth(t, at + 31) == ' ' &&
      \nth(t, at + 32) == 'C' && \nth(t, at + 33) == 'O' &&
      \nth(t, at + 34) == 'L' && \nth(t, at + 35) == 'A';

    predicate dequeue_message_at(\list<integer> t, integer at) =
      \nth(t, at) == '\n' && \nth(t, at + 1) == 'E' &&
      \nth(t, at + 2) == 'R' && \nth(t, at + 3) == 'R' &&
      \nth(t, at + 4) == 'O' && \nth(t, at + 5) == 'R' &&
      \nth(t, at + 6) == ':' && \nth(t, at + 7) == ' ' &&
      \nth(t, at + 8) == 'D' && \nth(t, at + 9) == 'E' &&
      \nth(t, at + 10) == 'Q' && \nth(t, at + 11) == 'U' &&
      \nth(t, at + 12) == 'E' && \nth(t, at + 13) == 'U' &&
      \nth(t, at + 14) == 'E' && \nth(t, at + 15) == ' ' &&
      \nth(t, at + 16) == 'S' && \nth(t, at + 17) == 'U' &&
      \nth(t, at + 18) == 'B' && \nth(t, at + 19) == 'D' &&
      \nth(t, at + 20) == 'E' && \nth(t, at + 21) == 'S' &&
      \nth(t, at + 22) == 'B' && \nth(t, at + 23) == 'O' &&
      \nth(t, at + 24) == 'R' && \nth(t, at + 25) == 'D' &&
      \nth(t, at + 26) == 'A' && \nth(t, at + 27) == 'M' &&
      \nth(t, at + 28) == 'I' && \nth(t, at + 29) == 'E' &&
      \nth(t, at + 30) == 'N' && \nth(t, at + 31) == 'T' &&
      \nth(t, at + 32) == 'O' && \nth(t, at + 33) == ' ' &&
      \nth(t, at + 34) == 'D' && \nth(t, at + 35) == 'E' &&
      \nth(t, at + 36) == ' ' && \nth(t, at + 37) == 'C' &&
      \nth(t, at + 38) == 'O' && \nth(t, at + 39) == 'L' &&
      \nth(t, at + 40) == 'A';

    predicate front_message_at(\list<integer> t, integer at) =
      \nth(t, at) == '\n' && \nth(t, at + 1) == 'E' &&
      \nth(t, at + 2) == 'R' && \nth(t, at + 3) == 'R' &&
      \nth(t, at + 4) == 'O' && \nth(t, at + 5) == 'R' &&
      \nth(t, at + 6) == ':' && \nth(t, at + 7) == ' ' &&
      \nth(t, at + 8) == 'F' && \nth(t, at + 9) == 'R' &&
      \nth(t, at + 10) == 'O' && \nth(t, at + 11) == 'N' &&
      \nth(t, at + 12) == 'T' && \nth(t, at + 13) == ' ' &&
      \nth(t, at + 14) == 'S' && \nth(t, at + 15) == 'U' &&
      \nth(t, at + 16) == 'B' && \nth(t, at + 17) == 'D' &&
      \nth(t, at + 18) == 'E' && \nth(t, at + 19) == 'S' &&
      \nth(t, at + 20) == 'B' && \nth(t, at + 21) == 'O' &&
      \nth(t, at + 22) == 'R' && \nth(t, at + 23) == 'D' &&
      \nth(t, at + 24) == 'A' && \nth(t, at + 25) == 'M' &&
      \nth(t, at + 26) == 'I' && \nth(t, at + 27) == 'E' &&
      \nth(t, at + 28) == 'N' && \nth(t, at + 29) == 'T' &&
      \nth(t, at + 30) == 'O' && \nth(t, at + 31) == ' ' &&
      \nth(t, at + 32) == 'D' && \nth(t, at + 33) == 'E' &&
      \nth(t, at + 34) == ' ' && \nth(t, at + 35) == 'C' &&
      \nth(t, at + 36) == 'O' && \nth(t, at + 37) == 'L' &&
      \nth(t, at + 38) == 'A';

    predicate final_message_at(\list<integer> t, integer at) =
      \nth(t, at) == '\n' && \nth(t, at + 1) == 'E' &&
      \nth(t, at + 2) == 'R' && \nth(t, at + 3) == 'R' &&
      \nth(t, at + 4) == 'O' && \nth(t, at + 5) == 'R' &&
      \nth(t, at + 6) == ':' && \nth(t, at + 7) == ' ' &&
      \nth(t, at + 8) == 'F' && \nth(t, at + 9) == 'I' &&
      \nth(t, at + 10) == 'N' && \nth(t, at + 11) == 'A' &&
      \nth(t, at + 12) == 'L' && \nth(t, at + 13) == ' ' &&
      \nth(t, at + 14) == 'S' && \nth(t, at + 15) == 'U' &&
      \nth(t, at + 16) == 'B' && \nth(t, at + 17) == 'D' &&
      \nth(t, at + 18) == 'E' && \nth(t, at + 19) == 'S' &&
      \nth(t, at + 20) == 'B' && \nth(t, at + 21) == 'O' &&
      \nth(t, at + 22) == 'R' && \nth(t, at + 23) == 'D' &&
      \nth(t, at + 24) == 'A' && \nth(t, at + 25) == 'M' &&
      \nth(t, at + 26) == 'I' && \nth(t, at + 27) == 'E' &&
      \nth(t, at + 28) == 'N' && \nth(t, at + 29) == 'T' &&
      \nth(t, at + 30) == 'O' && \nth(t, at + 31) == ' ' &&
      \nth(t, at + 32) == 'D' && \nth(t, at + 33) == 'E' &&
      \nth(t, at + 34) == ' ' && \nth(t, at + 35) == 'C' &&
      \nth(t, at + 36) == 'O' && \nth(t, at + 37) == 'L' &&
      \nth(t, at + 38) == 'A';

    predicate element_message_at(\list<integer> t, integer at) =
      \nth(t, at) == '\n' && \nth(t, at + 1) == ' ' &&
      \nth(t, at + 2) == 'E' && \nth(t, at + 3) == 'R' &&
      \nth(t, at + 4) == 'R' && \nth(t, at + 5) == 'O' &&
      \nth(t, at + 6) == 'R' && \nth(t, at + 7) == ':' &&
      \nth(t, at + 8) == 'E' && \nth(t, at + 9) == 'L' &&
      \nth(t, at + 10) == 'E' && \nth(t, at + 11) == 'M' &&
      \nth(t, at + 12) == 'E' && \nth(t, at + 13) == 'N' &&
      \nth(t, at + 14) == 'T' && \nth(t, at + 15) == ' ' &&
      \nth(t, at + 16) == 'S' && \nth(t, at + 17) == 'U' &&
      \nth(t, at + 18) == 'B' && \nth(t, at + 19) == 'D' &&
      \nth(t, at + 20) == 'E' && \nth(t, at + 21) == 'S' &&
      \nth(t, at + 22) == 'B' && \nth(t, at + 23) == 'O' &&
      \nth(t, at + 24) == 'R' && \nth(t, at + 25) == 'D' &&
      \nth(t, at + 26) == 'A' && \nth(t, at + 27) == 'M' &&
      \nth(t, at + 28) == 'I' && \nth(t, at + 29) == 'E' &&
      \nth(t, at + 30) == 'N' && \nth(t, at + 31) == 'T' &&
      \nth(t, at + 32) == 'O' && \nth(t, at + 33) == ' ' &&
      \nth(t, at + 34) == 'I' && \nth(t, at + 35) == 'N' &&
      \nth(t, at + 36) == 'T' && \nth(t, at + 37) == 'E' &&
      \nth(t, at + 38) == 'N' && \nth(t, at + 39) == 'T' &&
      \nth(t, at + 40) == 'A' && \nth(t, at + 41) == 'S' &&
      \nth(t, at + 42) == ' ' && \nth(t, at + 43) == 'A' &&
      \nth(t, at + 44) == 'C' && \nth(t, at + 45) == 'C' &&
      \nth(t, at + 46) == 'E' && \nth(t, at + 47) == 'D' &&
      \nth(t, at + 48) == 'E' && \nth(t, at + 49) == 'R' &&
      \nth(t, at + 50) == ' ' && \nth(t, at + 51) == 'A' &&
      \nth(t, at + 52) == ' ' && \nth(t, at + 53) == 'U' &&
      \nth(t, at + 54) == 'N' && \nth(t, at + 55) == 'A' &&
      \nth(t, at + 56) == ' ' && \nth(t, at + 57) == 'N' &&
      \nth(t, at + 58) == ' ' && \nth(t, at + 59) == 'I' &&
      \nth(t, at + 60) == 'N' && \nth(t, at + 61) == 'E' &&
      \nth(t, at + 62) == 'X' && \nth(t, at + 63) == 'I' &&
      \nth(t, at + 64) == 'S' && \nth(t, at + 65) == 'T' &&
      \nth(t, at + 66) == 'E' && \nth(t, at + 67) == 'N' &&
      \nth(t, at + 68) == 'T' && \nth(t, at + 69) == 'E' &&
      \nth(t, at + 70) == ' ';

*/

/*@ requires valid: record(queue);
    terminates \true;
    assigns queue->last, queue->elements[0 .. 2];
    ensures two: holds(queue, 2);
*/
void first_in_first_out(StaticQueue* queue, int32_t a, int32_t b, int32_t c) {
  Initialize(queue);
  Queue(queue, a);
  Queue(queue, b);
  Queue(queue, c);
  const int32_t size = Size(queue);
  const int32_t front = Front(queue);
  const int32_t second = Element(queue, 2);
  const int32_t rear = Final(queue);
  //@ assert in_order: size == 3 && front == a && second == b && rear == c;
  const int32_t out = Dequeue(queue);
  const int32_t size_after = Size(queue);
  const int32_t front_after = Front(queue);
  const int32_t second_after = Element(queue, 2);
  const int32_t rear_after = Final(queue);
  //@ assert first_out: out == a && size_after == 2;
  //@ assert moved_up: front_after == b && second_after == c && rear_after == c;
}

/*@ requires invariant: record(queue) && -1 <= queue->last < QUEUE_CAPACITY;
    requires position: queue->last == -1 || 1 <= position <= queue->last + 1;
    terminates \true;
    assigns \nothing;
    ensures kept: queue->last == \old(queue->last) &&
      \forall integer i; 0 <= i < QUEUE_CAPACITY ==>
        queue->elements[i] == \old(queue->elements[i]);
*/
void reading_changes_nothing(const StaticQueue* queue, int32_t position) {
  const bool empty = Empty(queue);
  const int32_t size = Size(queue);
  //@ assert size: size == \at(queue->last, Pre) + 1;
  if (!empty) {
    const int32_t front = Front(queue);
    const int32_t rear = Final(queue);
    const int32_t element = Element(queue, position);
    //@ assert still: queue->last == \at(queue->last, Pre);
    //@ assert same_front: front == queue->elements[0];
    //@ assert same_rear: rear == queue->elements[queue->last];
    //@ assert same_element: element == queue->elements[position - 1];
  }
}

/*@ requires room: record(queue) && -1 <= queue->last < QUEUE_CAPACITY - 1;
    terminates \true;
    assigns queue->last, queue->elements[queue->last + 1];
    ensures one_more: queue->last == \old(queue->last) + 1;
    ensures kept: \forall integer i; 0 <= i <= \old(queue->last) ==>
                    queue->elements[i] == \old(queue->elements[i]);
    ensures at_rear: queue->elements[queue->last] == value;
*/
void queue_keeps_every_element(StaticQueue* queue, int32_t value) {
  Queue(queue, value);
  const int32_t rear = Final(queue);
  const int32_t size = Size(queue);
  //@ assert at_rear: rear == value && size == \at(queue->last, Pre) + 2;
}

/*@ requires not_empty: record(queue) && 0 <= queue->last < QUEUE_CAPACITY;
    terminates \true;
    assigns queue->last, queue->elements[0 .. queue->last - 1];
    ensures front: \result == \old(queue->elements[0]);
    ensures one_less: queue->last == \old(queue->last) - 1;
    ensures moved: \forall integer i; 0 <= i < \old(queue->last) ==>
                     queue->elements[i] == \old(queue->elements[i + 1]);
*/
int32_t dequeue_moves_every_element_forward(StaticQueue* queue) {
  const int32_t front = Dequeue(queue);
  if (!Empty(queue)) {
    const int32_t rear = Final(queue);
    //@ assert rear_moved: rear == \at(queue->elements[queue->last], Pre);
  }
  return front;
}

/*@ requires present: record(queue) && -1 <= queue->last < QUEUE_CAPACITY &&
                      1 <= position <= queue->last + 1;
    terminates \true;
    assigns \nothing;
    ensures at_position: \result == queue->elements[position - 1];
*/
int32_t every_position_up_to_size_is_present(const StaticQueue* queue,
                                             int32_t position) {
  if (position == Size(queue)) {
    const int32_t rear = Final(queue);
    const int32_t at_size = Element(queue, position);
    //@ assert rear: at_size == rear;
  }
  return Element(queue, position);
}

/*@ requires one_below: holds(queue, QUEUE_CAPACITY - 1);
    terminates \true;
    assigns queue->last, queue->elements[QUEUE_CAPACITY - 1];
    ensures full: holds(queue, QUEUE_CAPACITY);
*/
void one_below_capacity_takes_one_more(StaticQueue* queue, int32_t value) {
  Queue(queue, value);
  const int32_t size = Size(queue);
  const int32_t rear = Final(queue);
  //@ assert full: size == QUEUE_CAPACITY && rear == value;
}

// Each failure, from a caller that wrote s first: stdout keeps what it held
// and s, then holds the message and nothing more, delivered, and the process
// ends with status 1. The record is not touched, which the assigns clause
// says.

/*@ requires full: holds(queue, QUEUE_CAPACITY);
    requires wrote: valid_read_string(s) && strlen(s) > 0;
    requires narrow: orientation(stdout) <= 0;
    terminates \true;
    assigns *stdout, \exit_status;
    ensures \false;
    exits status: \exit_status == 1;
    exits message: wrote_then{Pre, Here}(s, 36) &&
      full_message_at(written(stdout),
        \length(\old(written(stdout))) + \old(strlen(s)));
    exits flushed: delivered(stdout);
*/
void full_queue_fails_after_output(StaticQueue* queue, const char* s) {
  fputs(s, stdout);
  Queue(queue, 0);
}

/*@ requires empty: holds(queue, 0);
    requires wrote: valid_read_string(s) && strlen(s) > 0;
    requires narrow: orientation(stdout) <= 0;
    terminates \true;
    assigns *stdout, \exit_status;
    ensures \false;
    exits status: \exit_status == 1;
    exits message: wrote_then{Pre, Here}(s, 41) &&
      dequeue_message_at(written(stdout),
        \length(\old(written(stdout))) + \old(strlen(s)));
    exits flushed: delivered(stdout);
*/
void dequeue_of_empty_fails_after_output(StaticQueue* queue, const char* s) {
  fputs(s, stdout);
  Dequeue(queue);
}

/*@ requires empty: holds(queue, 0);
    requires wrote: valid_read_string(s) && strlen(s) > 0;
    requires narrow: orientation(stdout) <= 0;
    terminates \true;
    assigns *stdout, \exit_status;
    ensures \false;
    exits status: \exit_status == 1;
    exits message: wrote_then{Pre, Here}(s, 39) &&
      front_message_at(written(stdout),
        \length(\old(written(stdout))) + \old(strlen(s)));
    exits flushed: delivered(stdout);
*/
void front_of_empty_fails_after_output(const StaticQueue* queue,
                                       const char* s) {
  fputs(s, stdout);
  Front(queue);
}

/*@ requires empty: holds(queue, 0);
    requires wrote: valid_read_string(s) && strlen(s) > 0;
    requires narrow: orientation(stdout) <= 0;
    terminates \true;
    assigns *stdout, \exit_status;
    ensures \false;
    exits status: \exit_status == 1;
    exits message: wrote_then{Pre, Here}(s, 39) &&
      final_message_at(written(stdout),
        \length(\old(written(stdout))) + \old(strlen(s)));
    exits flushed: delivered(stdout);
*/
void final_of_empty_fails_after_output(const StaticQueue* queue,
                                       const char* s) {
  fputs(s, stdout);
  Final(queue);
}

/*@ requires any: record(queue) && -1 <= queue->last < QUEUE_CAPACITY;
    requires wrote: valid_read_string(s) && strlen(s) > 0;
    requires narrow: orientation(stdout) <= 0;
    terminates \true;
    assigns *stdout, \exit_status;
    ensures \false;
    exits status: \exit_status == 1;
    exits message: wrote_then{Pre, Here}(s, 71) &&
      element_message_at(written(stdout),
        \length(\old(written(stdout))) + \old(strlen(s)));
    exits flushed: delivered(stdout);
*/
void position_zero_fails_after_output(const StaticQueue* queue, const char* s) {
  fputs(s, stdout);
  Element(queue, 0);
}

/*@ requires any: record(queue) && -1 <= queue->last < QUEUE_CAPACITY;
    requires negative: position < 0;
    requires wrote: valid_read_string(s) && strlen(s) > 0;
    requires narrow: orientation(stdout) <= 0;
    terminates \true;
    assigns *stdout, \exit_status;
    ensures \false;
    exits status: \exit_status == 1;
    exits message: wrote_then{Pre, Here}(s, 71) &&
      element_message_at(written(stdout),
        \length(\old(written(stdout))) + \old(strlen(s)));
    exits flushed: delivered(stdout);
*/
void negative_position_fails_after_output(const StaticQueue* queue,
                                          int32_t position, const char* s) {
  fputs(s, stdout);
  Element(queue, position);
}

/*@ requires any: record(queue) && -1 <= queue->last < QUEUE_CAPACITY;
    requires wrote: valid_read_string(s) && strlen(s) > 0;
    requires narrow: orientation(stdout) <= 0;
    terminates \true;
    assigns *stdout, \exit_status;
    ensures \false;
    exits status: \exit_status == 1;
    exits message: wrote_then{Pre, Here}(s, 71) &&
      element_message_at(written(stdout),
        \length(\old(written(stdout))) + \old(strlen(s)));
    exits flushed: delivered(stdout);
*/
void position_past_size_fails_after_output(const StaticQueue* queue,
                                           const char* s) {
  fputs(s, stdout);
  Element(queue, Size(queue) + 1);
}
