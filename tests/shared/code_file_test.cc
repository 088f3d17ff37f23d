#include "shared/code_file.h"

#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace quad {
namespace {

std::vector<std::string> readAll(const std::string& text, std::size_t shortest) {
  std::istringstream in(text);
  CodeFileReader reader(in, shortest);
  std::vector<std::string> lines;
  while (reader.next()) {
    lines.push_back(reader.line());
    EXPECT_EQ(reader.lineNumber(), static_cast<int>(lines.size()));
  }
  EXPECT_FALSE(reader.next());
  return lines;
}

TEST(CodeFileReader, WhereTheInputEnds) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    std::size_t shortest;
    Lines lines;
  };
  const Case cases[] = {
      {"", 2, {}},
      {"\n", 2, {}},
      {"4 2 2 1 1 1 1\n3 5 5", 2, {"4 2 2 1 1 1 1", "3 5 5"}},  // last line without newline
      {"ab\ncd\n\nef\n", 2, {"ab", "cd"}},                      // a blank line ends the input
      {"ab\n \nef\n", 2, {"ab"}},                               // so does one character
      {"ab\r\n\r\ncd\n", 2, {"ab\r"}},                          // a carriage return is a character
      {"1234567\n12345678\n", 8, {}},
      {"12345678\n1234567\n12345678\n", 8, {"12345678"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readAll(c.text, c.shortest), c.lines) << c.text;
}

TEST(CodeFileReader, LinesAcrossBlockBoundaries) {
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 30000; ++i) {
    expected.push_back(std::to_string(i) + " 33 32 18 15 7 8 14 4 10 1 9");
    text += expected.back() + "\n";
  }
  expected.push_back(std::string(200000, '7'));  // longer than one block
  text += expected.back();
  EXPECT_EQ(readAll(text, 2), expected);
}

}  // namespace
}  // namespace quad
