// The golden dialogue cases, dialogue/NAME.in and NAME.out, for the tests
// that feed them in other ways than CTest does. The build names the folder
// (DIALOGUE_DIR) and the cases (DIALOGUE_CASES, separated by commas).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <ios>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> DialogueCaseNames() {
  std::vector<std::string> names;
  std::istringstream list(DIALOGUE_CASES);
  for (std::string name; std::getline(list, name, ',');) {
    names.push_back(name);
  }
  return names;
}

// The bytes of the case's file with that extension, ".in" or ".out".
inline std::string DialogueCaseFile(const std::string& name,
                                    const char* extension) {
  const std::string path = std::string(DIALOGUE_DIR) + "/" + name + extension;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  return {std::istreambuf_iterator<char>(file),
          std::istreambuf_iterator<char>()};
}
