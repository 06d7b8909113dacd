// A client whose standard output is wide-oriented, then misuses the queue:
// the failure message must still reach standard output, the same bytes,
// after the client's own text.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <cwchar>
#include <functional>
#include <iostream>
#include <string>

#include "TADColaEst.hpp"
#include "case_name.hpp"
#include "stdout_to_stderr.hpp"

namespace {

struct WideClient {
  const char* name;
  std::function<void(const wchar_t*)> write;  // the client's own text
};

void PrintTo(const WideClient& row, std::ostream* os) { *os << row.name; }

const WideClient WIDE_CLIENTS[] = {
    {"WideCoutUsedFirst", [](const wchar_t* text) { std::wcout << text; }},
    {"WideByFwide",
     [](const wchar_t* text) {
       std::fwide(stdout, 1);
       std::fputws(text, stdout);
     }},
};

#if defined(_WIN32)
// Windows makes a stream wide through its descriptor's mode; the bytes are
// then UTF-16, little-endian, with each line feed in text mode's CR LF.
std::string Utf16(const std::string& text) {
  std::string bytes;
  for (const char c : text) {
    if (c == '\n') {
      bytes += std::string("\r\0", 2);
    }
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

TEST(QueueUnicodeModeDeathTest, WritesItsMessageInTheStreamsUnicodeMode) {
  static StaticQueue queue;
  Initialize(&queue);
  EXPECT_EXIT(
      {
        SendStdoutToStderr();
        _setmode(_fileno(stdout), _O_U16TEXT);
        std::fputws(L"salida previa\t42", stdout);
        Dequeue(&queue);
      },
      testing::ExitedWithCode(1),
      testing::Eq(
          Utf16(std::string("salida previa\t42") + DEQUEUE_EMPTY_MESSAGE)));
}
#endif

class QueueWideDeathTest : public testing::TestWithParam<WideClient> {};

TEST_P(QueueWideDeathTest, WritesItsMessageOnAWideStandardOutput) {
  static StaticQueue queue;
  Initialize(&queue);
  EXPECT_EXIT(
      {
        SendStdoutToStderr();
        GetParam().write(L"salida previa\t42");
        Dequeue(&queue);
      },
      testing::ExitedWithCode(1),
      testing::Eq(std::string("salida previa\t42") + DEQUEUE_EMPTY_MESSAGE));
}

INSTANTIATE_TEST_SUITE_P(, QueueWideDeathTest, testing::ValuesIn(WIDE_CLIENTS),
                         CaseName<WideClient>);

}  // namespace
