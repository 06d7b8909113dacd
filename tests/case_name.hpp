// Names each case of a parameterised test after its row: the row's name
// field, the row itself where it is a name, or the names of a pair of rows.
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

template <typename One, typename Other>
std::string PairName(
    const testing::TestParamInfo<std::tuple<One, Other>>& row) {
  return std::string(std::get<0>(row.param).name) + "_" +
         std::get<1>(row.param).name;
}
