// Reading of signed decimal integers from a stdio stream, with one character
// of lookahead, so that whatever follows a number stays for the next reading.
#pragma once

#include <cstdint>
#include <cstdio>

// Skips white space (space, \t, \n, \v, \f, \r), then reads an optional + or -
// and decimal digits, leaving in the stream the first character that cannot
// continue the number. When a digit was read, stores the value in *value,
// saturated to the int32 range, and returns true. Otherwise returns false and
// leaves *value unchanged: a lone sign is consumed, any other character stays.
// Every digit is consumed, however many, without buffering them. The end of
// input and a read error end it for good: once the stream's end-of-file or
// error flag is set, returns false without reading.
bool ReadInt32(std::FILE* in, std::int32_t* value);
