// The skip paths that this build has and this process may take, as rows of
// the reader's parameterised tests, each named after its path.
#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

#include "ByteRuns.hpp"

struct SkipPath {
  const char* name;
  const Skips* skips;
};

inline void PrintTo(const SkipPath& row, std::ostream* os) { *os << row.name; }

inline std::vector<SkipPath> UsableSkipPaths() {
  const SkipPaths paths = UsableSkips();
  std::vector<SkipPath> rows;
  for (std::size_t k = 0; k < paths.count; ++k) {
    rows.push_back(SkipPath{paths.usable[k]->path, paths.usable[k]});
  }
  return rows;
}
