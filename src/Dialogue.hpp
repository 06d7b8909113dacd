// The program's fixed console dialogue over one queue: ten numbers read and
// appended, listed front to rear on one line, then dequeued one by one.
#pragma once

#include <cstdint>
#include <cstdio>

#include "NumberReader.hpp"
#include "TADColaEst.hpp"

constexpr std::int32_t READINGS = 10;

// Runs the whole dialogue on queue, reading with in and writing to out, and
// leaves queue destroyed. Each prompt is flushed before its reading, so that it
// is visible on a terminal and through a pipe. A reading that converts nothing
// appends the previous value again (0 before any reading succeeded). Returns
// true when all of the output was delivered. A prompt that cannot be
// delivered ends the dialogue at once, so that nobody is asked for numbers
// that nobody sees; a later write that fails shows in the result.
bool RunDialogue(StaticQueue* queue, NumberReader* in, std::FILE* out);
