// The skip paths that this build has, as rows of the reader's parameterised
// tests, each named after its path. A row whose path this process may not
// take skips itself, so that the tests are the same wherever they run.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

#include "ByteRuns.hpp"

struct SkipPath {
  const char* name;
  const Skips* skips;
};

inline void PrintTo(const SkipPath& row, std::ostream* os) { *os << row.name; }

// Skips the test that runs it where this process may not take path.
#define SKIP_UNLESS_USABLE(path)                                          \
  if (!(path).skips->usable()) {                                          \
    GTEST_SKIP() << "skipped: this process may not take " << (path).name; \
  }

inline std::vector<SkipPath> BuiltSkipPaths() {
  const SkipPaths paths = BuiltSkips();
  std::vector<SkipPath> rows;
  rows.reserve(paths.count);
  for (std::size_t k = 0; k < paths.count; ++k) {
    rows.push_back(SkipPath{paths.built[k]->path, paths.built[k]});
  }
  return rows;
}
