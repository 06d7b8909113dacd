// Death tests see only the child's standard error, so a test of what the
// queue writes on standard output sends that there first.
#pragma once

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>

// Reopening stdout also clears the orientation that the test runner's own
// printing gave it in the parent, so that the client's first output decides
// it.
inline void SendStdoutToStderr() {
#if defined(_WIN32)
  _dup2(_fileno(stderr), _fileno(stdout));
#else
  dup2(STDERR_FILENO, STDOUT_FILENO);
  ASSERT_NE(std::freopen(nullptr, "w", stdout), nullptr);
#endif
}
