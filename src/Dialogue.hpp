// The program's fixed console dialogue over one queue: ten numbers read and
// appended, listed front to rear on one line, then dequeued one by one.
#pragma once

#include <cstdint>
#include <cstdio>

#include "NumberReader.hpp"
#include "TADColaEst.hpp"

constexpr std::int32_t READINGS = 10;

// Runs the whole dialogue on queue, reading with in and writing to out, and
// leaves queue destroyed; then gives the unread rest of the input back to
// its source. Each prompt is flushed before its reading, so that it is
// visible on a terminal and through a pipe. A reading that converts nothing
// appends the previous value again (0 before any reading succeeded). A
// prompt that cannot be delivered ends the dialogue at once, so that nobody
// is asked for numbers that nobody sees. Returns the exit status: 0, or 1
// when a read failed, the rest could not be given back or any output was
// lost, each of which gets its own line on err.
int RunDialogue(StaticQueue* queue, NumberReader* in, std::FILE* out,
                std::FILE* err);
