// The program's texts, its dialogue's and its error lines, spelled here and
// nowhere else: the program takes them from here, and so do the C baseline
// of the benchmarks, the fuzzer's model of the output and the tests. A
// change of a text is an edit here, then the refresh of the golden cases
// (doc/HACKING.md). The queue's own messages are in TADColaEst.hpp.
//
// C as well as C++, for the baseline. Each is a string literal, so that the
// printf formats among them stay literals that the compiler checks against
// their arguments; each conversion takes an int32_t. The others are written
// as they are.
// NOLINTBEGIN(modernize-deprecated-headers)
#pragma once

#include <inttypes.h>

// Before each reading, with the reading's number, from 1; flushed, since
// the reading waits for its answer.
#define DIALOGUE_PROMPT "\nDame el %" PRId32 " numero entero: "
// After the last reading: the listing, front to rear, each element followed
// by its separator.
#define DIALOGUE_LISTING_START "\n"
#define DIALOGUE_LISTED "%" PRId32 "\t"
#define DIALOGUE_LISTING_END "\n"
// Each value dequeued, front first; the last ends the output, with no line
// feed after it.
#define DIALOGUE_DEQUEUED "\nValor desencolado: %" PRId32

// On standard error, one line for each stream that failed the run.
#define DIALOGUE_READ_ERROR "PruebaBasica: error al leer la entrada estandar\n"
#define DIALOGUE_GIVE_BACK_ERROR \
  "PruebaBasica: error al devolver a la entrada estandar lo leido de mas\n"
#define DIALOGUE_WRITE_ERROR \
  "PruebaBasica: error al escribir en la salida estandar\n"
// main's, before the dialogue, when the stack cannot hold the queue.
#define PROGRAM_STACK_ERROR "PruebaBasica: la pila no alcanza para la cola\n"

// NOLINTEND(modernize-deprecated-headers)
