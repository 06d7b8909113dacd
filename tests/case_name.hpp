// Names each case of a parameterised test after its row: the row's name
// field, the row itself where it is a name, or the names of a tuple of rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

inline std::string OwnName(const testing::TestParamInfo<std::string>& row) {
  return row.param;
}

template <typename... Rows>
std::string RowNames(const testing::TestParamInfo<std::tuple<Rows...>>& row) {
  std::string names;
  std::apply(
      [&names](const Rows&... rows) {
        ((names += names.empty() ? "" : "_", names += rows.name), ...);
      },
      row.param);
  return names;
}
