// Bounded first-in-first-out queue of signed 32-bit integers, stored in a
// record that the caller owns. No operation allocates, and none keeps state
// between calls. An operation whose precondition fails writes its message on
// standard output and ends the process with status 1; it never returns.
//
// C as well as C++, so that C programs use it and Frama-C proves its
// contracts, which TADColaEst.acsl states in ACSL (cmake/proof/). The lint
// checks named here argue only with what C needs: its headers, a typedef for
// the record's name, a macro for the capacity (an enum's type differs
// between the two languages) and built-in arrays.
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
// (it defines __FRAMAC__): TADColaEst.acsl, installed beside this header.
#if defined(__FRAMAC__)
#include "TADColaEst.acsl"
#endif
