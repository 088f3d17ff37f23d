#include "shared/code_file.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"
#include "support/text_source.h"

namespace quad {
namespace {

using testing::TextSource;
using Lines = std::vector<std::string>;

// What a reader delivers: every line, "<too long>" for a line not held.
struct Reading {
  Lines lines;
  bool readFailed = false;
};

Reading readAll(ByteSource& source, std::size_t shortest, std::int64_t linesBefore = 0) {
  CodeFileReader reader(source, shortest, linesBefore);
  Reading reading;
  while (reader.next()) {
    reading.lines.push_back(reader.tooLong() ? "<too long>" : std::string(reader.line()));
    EXPECT_TRUE(!reader.tooLong() || reader.line().empty());
    EXPECT_EQ(reader.lineNumber(), linesBefore + static_cast<std::int64_t>(reading.lines.size()));
  }
  EXPECT_FALSE(reader.next());
  reading.readFailed = reader.readFailed();
  return reading;
}

// Every text is read whole, and handed out a byte at a time and seven at a
// time, as a pipe may deliver it.
Lines readInPieces(const std::string& text, std::size_t shortest) {
  TextSource whole(text);
  const Lines lines = readAll(whole, shortest).lines;
  for (std::size_t piece : {1, 7}) {
    TextSource source(text, piece);
    EXPECT_EQ(readAll(source, shortest).lines, lines) << "pieces of " << piece;
  }
  return lines;
}

TEST(CodeFileReader, WhereTheInputEnds) {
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
  for (const Case& c : cases) EXPECT_EQ(readInPieces(c.text, c.shortest), c.lines) << c.text;
}

TEST(CodeFileReader, ByteOrderMarkAtTheStartIsNoData) {
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "4 2 2 1 1 1 1\nab\n",
       {"4 2 2 1 1 1 1", "ab"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\nab\n", {}},  // the first line is empty
      {"\xEF\xBB\xBF"
       "a\n",
       {}},  // and this one has one character
      // Anywhere else, or cut short, the bytes are characters of a line.
      {"ab\n\xEF\xBB\xBF"
       "cd\n",
       {"ab",
        "\xEF\xBB\xBF"
        "cd"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "ab\n",
       {"\xEF\xBB\xBF"
        "ab"}},
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xEF\xBB"
       "ab\n",
       {"\xEF\xBB"
        "ab"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readInPieces(c.text, 2), c.lines) << c.text;
}

TEST(CodeFileReader, LinesAcrossBlockBoundaries) {
  std::string text;
  Lines expected;
  for (int i = 0; i < 30000; ++i) {
    expected.push_back(std::to_string(i) + " 33 32 18 15 7 8 14 4 10 1 9");
    text += expected.back() + "\n";
  }
  expected.push_back(std::string(200000, '7'));  // longer than one block
  text += expected.back();
  TextSource source(text);
  EXPECT_EQ(readAll(source, 2).lines, expected);
}

// A file of `head`, then `length` zero bytes (a hole: nothing is stored),
// then `tail`.
std::string sparseFile(const testing::TempDir& dir, const std::string& head, std::size_t length,
                       const std::string& tail) {
  const std::string name = dir.file("sparse.txt");
  std::FILE* file = std::fopen(name.c_str(), "wb");
  std::fwrite(head.data(), 1, head.size(), file);
  std::fseek(file, static_cast<long>(head.size() + length), SEEK_SET);
  std::fwrite(tail.data(), 1, tail.size(), file);
  std::fclose(file);
  if (tail.empty()) std::filesystem::resize_file(name, head.size() + length);
  return name;
}

TEST(CodeFileReader, LineLongerThan64MiBIsReadPastWithoutBeingHeld) {
  struct Case {
    std::string head;
    std::size_t length;
    std::string tail;
    Lines lines;  // a line of zero bytes given by its length
  };
  const std::string longest = std::to_string(kLongestCodeLine);
  const Case cases[] = {
      {"", kLongestCodeLine, "\nab\n", {longest, "ab"}},
      {"", kLongestCodeLine + 1, "\nab\n", {"<too long>", "ab"}},
      {"ab\n", 3 * kLongestCodeLine, "\n\ncd\n", {"ab", "<too long>"}},  // the blank line ends it
      {"ab\n", 2 * kLongestCodeLine, "", {"ab", "<too long>"}},
      {"\xEF\xBB\xBF", kLongestCodeLine, "\nab", {longest, "ab"}},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    InputFile in;
    ASSERT_TRUE(in.open(sparseFile(dir, c.head, c.length, c.tail).c_str()));
    CodeFileReader reader(in, 2);
    Lines lines;
    while (reader.next()) {
      const std::string_view line = reader.line();
      if (reader.tooLong()) {
        lines.push_back("<too long>");
      } else if (line.size() > 100) {
        EXPECT_EQ(line.find_first_not_of('\0'), std::string_view::npos);
        lines.push_back(std::to_string(line.size()));
      } else {
        lines.push_back(std::string(line));
      }
    }
    EXPECT_FALSE(reader.readFailed());
    EXPECT_EQ(lines, c.lines) << c.head << " and " << c.length << " bytes";
  }
}

TEST(CodeFileReader, ReadErrorEndsTheInputAfterTheWholeLines) {
  const std::string text = "4 2 2 1 1 1 1\nab\ncd\n";
  struct Case {
    std::size_t failAfter;
    Lines lines;
  };
  const Case cases[] = {
      {0, {}},
      {5, {}},  // the first line, cut short, is not delivered
      {14, {"4 2 2 1 1 1 1"}},
      {16, {"4 2 2 1 1 1 1"}},
      {17, {"4 2 2 1 1 1 1", "ab"}},
      {text.size(), {"4 2 2 1 1 1 1", "ab", "cd"}},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {std::size_t{1}, TextSource::kNever}) {
      TextSource source(text, piece, c.failAfter);
      const Reading reading = readAll(source, 2);
      EXPECT_EQ(reading.lines, c.lines) << c.failAfter;
      EXPECT_TRUE(reading.readFailed) << c.failAfter;
    }
  }
  // The end of the input is no error.
  TextSource whole(text);
  EXPECT_FALSE(readAll(whole, 2).readFailed);
}

TEST(CodeFileReader, LineNumbersGoOnPast32Bits) {
  TextSource source("ab\ncd\nef\n");
  EXPECT_EQ(readAll(source, 2, (std::int64_t{1} << 31) - 2).lines, (Lines{"ab", "cd", "ef"}));
}

}  // namespace
}  // namespace quad
