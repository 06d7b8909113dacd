// The input shapes that the reader's speed depends on, each about 70 MB by
// default: long runs of digits, of mixed blanks, of blanks between numbers,
// and of spaces. The same bytes for every program that reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Shape {
  const char* name;
  const char* what;
  std::string (*make)(std::size_t size);
};

namespace shapes {

constexpr std::size_t DEFAULT_SIZE = 70000000;
constexpr int NUMBERS = 10;

// Every blank in a fixed pseudo-random mix, so that no branch predictor
// learns it: a linear congruential generator, the same on every machine.
inline std::string MixedBlanks(std::size_t size) {
  const char blanks[] = {' ', '\t', '\n', '\r', '\v', '\f'};
  std::string text(size, ' ');
  std::uint32_t state = 1;
  for (char& c : text) {
    state = state * 1664525U + 1013904223U;
    c = blanks[(state >> 16) % sizeof blanks];
  }
  return text;
}

inline std::string Numbers(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) {
    text += ' ' + std::to_string((k * 1111) - 5000);
  }
  return text;
}

inline std::string DigitRun(std::size_t size) {
  const std::string nine = Numbers(NUMBERS - 1) + ' ';
  return nine + std::string(size - nine.size(), '7');
}

inline std::string BlanksThenNumbers(std::size_t size) {
  const std::string ten = Numbers(NUMBERS);
  return MixedBlanks(size - ten.size()) + ten;
}

inline std::string BlanksBetweenNumbers(std::size_t size) {
  const std::string number = Numbers(1);
  std::string text;
  const std::size_t gap = (size / NUMBERS) - number.size();
  for (int k = 0; k < NUMBERS; ++k) {
    text += MixedBlanks(gap) + number;
  }
  return text;
}

inline std::string SpacesThenNumbers(std::size_t size) {
  const std::string ten = Numbers(NUMBERS);
  return std::string(size - ten.size(), ' ') + ten;
}

}  // namespace shapes

inline const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> all = {
      {"digit-run", "nine numbers, then one number of all the other digits",
       shapes::DigitRun},
      {"mixed-blanks",
       "mixed blanks (space, tab, LF, CR, VT, FF), then ten "
       "numbers",
       shapes::BlanksThenNumbers},
      {"blanks-between", "ten numbers, each after a tenth of mixed blanks",
       shapes::BlanksBetweenNumbers},
      {"spaces", "spaces, then ten numbers", shapes::SpacesThenNumbers},
  };
  return all;
}
