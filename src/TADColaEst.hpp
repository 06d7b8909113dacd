// Bounded first-in-first-out queue of signed 32-bit integers, stored in a
// record that the caller owns. No operation allocates, and none keeps state
// between calls. An operation whose precondition fails writes its message on
// standard output and ends the process with status 1; it never returns.
#pragma once

#include <cstdint>

constexpr std::int32_t QUEUE_CAPACITY = 100000;

// What a failing operation writes on standard output, exactly: each message
// starts with a line feed and ends without one.
inline constexpr const char* QUEUE_FULL_MESSAGE =
    "\nERROR: QUEUE DESBORDAMIENTO DE COLA";
inline constexpr const char* DEQUEUE_EMPTY_MESSAGE =
    "\nERROR: DEQUEUE SUBDESBORDAMIENTO DE COLA";
inline constexpr const char* FRONT_EMPTY_MESSAGE =
    "\nERROR: FRONT SUBDESBORDAMIENTO DE COLA";
inline constexpr const char* FINAL_EMPTY_MESSAGE =
    "\nERROR: FINAL SUBDESBORDAMIENTO DE COLA";
inline constexpr const char* ELEMENT_MISSING_MESSAGE =
    "\n ERROR:ELEMENT SUBDESBORDAMIENTO INTENTAS ACCEDER A UNA N INEXISTENTE ";

// Invariant: -1 <= last < QUEUE_CAPACITY. The queue holds last + 1 elements,
// oldest first, in elements[0..last]; last is -1 when it is empty. Slots above
// last are never read. A record must pass through Initialize (or Destroy)
// before any other operation, which relies on last without checking it.
struct StaticQueue {
  // A built-in array keeps the record plain: no wrapper, no hidden state.
  std::int32_t elements[QUEUE_CAPACITY];  // NOLINT(modernize-avoid-c-arrays)
  std::int32_t last;
};

// Makes the queue empty in constant time; the slots are left as they are.
void Initialize(StaticQueue* queue);

// Appends value at the rear. Requires fewer than QUEUE_CAPACITY elements, else
// fails with QUEUE_FULL_MESSAGE.
void Queue(StaticQueue* queue, std::int32_t value);

// Removes and returns the front element, moving the rest one slot forward, in
// time proportional to Size. Requires a non-empty queue, else fails with
// DEQUEUE_EMPTY_MESSAGE.
std::int32_t Dequeue(StaticQueue* queue);

// True exactly when the queue holds no element.
bool Empty(const StaticQueue* queue);

// Returns the front (oldest) element. Requires a non-empty queue, else fails
// with FRONT_EMPTY_MESSAGE.
std::int32_t Front(const StaticQueue* queue);

// Returns the rear (newest) element. Requires a non-empty queue, else fails
// with FINAL_EMPTY_MESSAGE.
std::int32_t Final(const StaticQueue* queue);

// Returns the element at position, counted from 1 at the front. Requires
// 1 <= position <= Size, else fails with ELEMENT_MISSING_MESSAGE.
std::int32_t Element(const StaticQueue* queue, std::int32_t position);

// Makes the queue empty, like Initialize; the record stays usable at once.
void Destroy(StaticQueue* queue);

// Returns the number of elements, from 0 to QUEUE_CAPACITY.
std::int32_t Size(const StaticQueue* queue);
