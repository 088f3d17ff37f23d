#include "compound/code_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "shared/skip_reason.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"

namespace quad {
namespace {

TEST(ReadIntegers, FormattedExtractionUntilTheFirstFailure) {
  struct Case {
    std::string line;
    BouwkampCode code;
    bool fits = true;  // false: the reading stopped at a number beyond 32 bits
  };
  const Case cases[] = {
      {"9 33 32 18 15 7 8 14 4 10 1 9 * 9 : a title", {9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}},
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : a title",
       {9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9}},
      // No split at "*": a number glued to it is taken whole.
      {"4 2 2 1 1 1 1* 4", {4, 2, 2, 1, 1, 1, 1}},
      // A title without "*" gives its leading number and ends the code there.
      {"4 2 2 1 1 1 1 112A 5", {4, 2, 2, 1, 1, 1, 1, 112}},
      {"1.5 3", {1}},
      {"0x1A 3", {0}},
      // Each read starts where the last number ended.
      {"12-5 +7", {12, -5, 7}},
      {"00012 -0 +0", {12, 0, 0}},
      {"\t4\v2\f2\r", {4, 2, 2}},
      {"(((4 , 2)", {4, 2}},
      {"2147483647 -2147483648 5", {2147483647, -2147483647 - 1, 5}},
      {"000000000000002147483647", {2147483647}},
      // A number beyond 32 bits is not taken and stops the reading.
      {"5 2147483648 7", {5}, false},
      {"5 -2147483649 7", {5}, false},
      {"5 99999999999999999999999999 7", {5}, false},
      {"5 +2147483648", {5}, false},
      {"5 (2147483648,1)", {5}, false},
      {"5 3333333333A", {5}, false},
      {"99999999999 5", {}, false},
      // Only where the reading reaches it.
      {"5 A 99999999999", {5}},
      {"5 * 99999999999", {5}},
      {"- 5", {}},
      {"+", {}},
      {"-(5", {}},
      {"abc 5", {}},
      {"* 4 2 2 1 1 1 1", {}},
      {"", {}},
  };
  BouwkampCode code = {99};
  for (const Case& c : cases) {
    EXPECT_EQ(readIntegers(c.line, code), c.fits) << '"' << c.line << '"';
    EXPECT_EQ(code, c.code) << '"' << c.line << '"';
  }
}

// A code as a pass over the list gives it.
struct PassedCode {
  std::int64_t lineNumber;
  BouwkampCode code;
  std::vector<std::int32_t> corners;  // left and top of each element

  friend bool operator==(const PassedCode&, const PassedCode&) = default;
  friend std::ostream& operator<<(std::ostream& out, const PassedCode& c) {
    return out << "line " << c.lineNumber << ": " << ::testing::PrintToString(c.code);
  }
};

PassedCode passedCode(const CodeList::Cursor& cursor) {
  const PlacedCode& placed = cursor.code();
  PassedCode code;
  code.lineNumber = cursor.lineNumber();
  code.code.assign(placed.code.begin(), placed.code.end());
  for (const Corner& corner : placed.corners)
    code.corners.insert(code.corners.end(), {corner.left, corner.top});
  return code;
}

std::vector<PassedCode> pass(CodeList& codes) {
  std::vector<PassedCode> passed;
  CodeList::Cursor cursor = codes.cursor();
  while (cursor.next()) passed.push_back(passedCode(cursor));
  return passed;
}

// A pass of guests beside each host, as the compound programs make them: the
// guests give every code, the host's own (viewed in its copy) too, and the
// host stays where it is.
void expectGuestPasses(CodeList& codes, const std::vector<PassedCode>& expected) {
  CodeList::Cursor hosts = codes.cursor();
  CodeList::Cursor guests = codes.cursor();
  std::size_t h = 0;
  while (hosts.next()) {
    guests.rewind();
    std::vector<PassedCode> passed;
    while (guests.next(hosts)) passed.push_back(passedCode(guests));
    EXPECT_EQ(passed, expected) << "beside host " << h;
    ASSERT_LT(h, expected.size());
    EXPECT_EQ(passedCode(hosts), expected[h++]);
  }
  EXPECT_EQ(h, expected.size());
}

TEST(CodeList, KeepsUsableCodesWithTheirCornersInMemoryAndInTheScratchFile) {
  struct Line {
    std::string text;
    std::string_view skip;
  };
  const Line lines[] = {
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : 33x32", ""},
      {"abcdefgh", skip_reason::kFewerThanTwo},
      {"7       * 7 : x", skip_reason::kFewerThanTwo},
      {"4 0 2 1 1 1 1", skip_reason::kWidthZero},
      {"2 9 9 2000000000 2000000000", skip_reason::kBeyond32Bits},
      {"4 2 2 1 1 1 2147483648", skip_reason::kBeyond32Bits},
      {"9999999999", skip_reason::kBeyond32Bits},
      {"   2   3", ""},
      {"3 5 5", ""},
  };
  // Line numbers past 32 bits are kept as they are.
  const std::int64_t before = std::int64_t{1} << 32;
  const std::vector<PassedCode> expected = {
      {before + 1,
       {9, 33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9},
       {0, 0, 18, 0, 18, 15, 25, 15, 0, 18, 14, 18, 14, 22, 24, 22, 24, 23}},
      {before + 8, {2, 3}, {}},
      {before + 9, {3, 5, 5}, {}},
  };
  // All in memory; all in the file; room for the first code only (12
  // numbers and 9 corners, 120 bytes, and its entry), the others in the file.
  for (std::size_t memory : {kCodeListMemory, std::size_t{0}, std::size_t{150}}) {
    SCOPED_TRACE(::testing::Message() << "memory " << memory);
    testing::TempDir folder;
    CodeList codes(folder.path(), memory);
    for (std::size_t i = 0; i < std::size(lines); ++i) {
      EXPECT_EQ(codes.add(lines[i].text, before + static_cast<std::int64_t>(i) + 1), lines[i].skip)
          << lines[i].text;
    }
    EXPECT_EQ(codes.size(), 3);
    // Twice: a pass leaves the list as it was.
    EXPECT_EQ(pass(codes), expected);
    EXPECT_EQ(pass(codes), expected);
    expectGuestPasses(codes, expected);
    EXPECT_EQ(codes.fault(), CodeList::Fault::kNone);
    // The scratch file has no name in its folder.
    EXPECT_TRUE(folder.entries().empty());
  }
}

// Codes longer than the readers' blocks: guests beside a host pass over the
// host's bytes in the scratch file and still read every later code.
TEST(CodeList, GuestsPassOverALongHostInTheScratchFile) {
  std::string longCode = "300000 1 1";
  for (int i = 0; i < 300000; ++i) longCode += " 1";
  const std::string lines[] = {"4 2 2 1 1 1 1", longCode, "9 33 32 18 15 7 8 14 4 10 1 9", longCode,
                               "3 5 5"};
  testing::TempDir folder;
  CodeList inMemory(folder.path());
  CodeList inFile(folder.path(), 0);
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    inMemory.add(lines[i], static_cast<std::int64_t>(i) + 1);
    inFile.add(lines[i], static_cast<std::int64_t>(i) + 1);
  }
  const std::vector<PassedCode> expected = pass(inMemory);
  ASSERT_EQ(expected.size(), std::size(lines));
  EXPECT_EQ(pass(inFile), expected);
  expectGuestPasses(inFile, expected);
  EXPECT_EQ(inFile.fault(), CodeList::Fault::kNone);
}

TEST(CodeList, ScratchFileThatCannotBeWrittenLeavesTheCodesInMemory) {
  const std::string_view first = "4 2 2 1 1 1 1";
  const std::string_view second = "2 5 5 5";
  testing::TempDir dir;
  {
    SCOPED_TRACE("a folder that does not exist");
    CodeList codes(dir.file("missing"), 100);
    EXPECT_EQ(codes.add(first, 1), "");
    EXPECT_EQ(codes.add(second, 2), "");
    EXPECT_EQ(codes.fault(), CodeList::Fault::kCannotWrite);
    EXPECT_EQ(codes.folder(), dir.file("missing"));
    // Later lines are still looked at, but not kept.
    EXPECT_EQ(codes.add("4 0 2 1 1 1 1", 3), skip_reason::kWidthZero);
    EXPECT_EQ(codes.add(first, 4), "");
    EXPECT_EQ(codes.size(), 1);
    const std::vector<PassedCode> inMemory = {{1, {4, 2, 2, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 1, 1, 1}}};
    EXPECT_EQ(pass(codes), inMemory);
  }
  {
    SCOPED_TRACE("a file that cannot grow");
    CodeList codes(dir.path(), 0);
    EXPECT_EQ(codes.add(first, 1), "");
    EXPECT_EQ(codes.add(second, 2), "");
    // Buffered until the pass begins.
    EXPECT_EQ(codes.fault(), CodeList::Fault::kNone);
    EXPECT_EQ(codes.size(), 2);
    testing::FileSizeLimit limit(16);
    EXPECT_EQ(pass(codes), std::vector<PassedCode>{});
    EXPECT_EQ(codes.fault(), CodeList::Fault::kCannotWrite);
    EXPECT_EQ(codes.size(), 0);
  }
  EXPECT_TRUE(dir.entries().empty());
}

// The descriptor of this process that names a deleted file in `folder`: the
// scratch file, made there and unlinked at once. -1 when there is none.
int deletedFileIn(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.starts_with(folder + "/") && target.ends_with(" (deleted)")) {
      return std::stoi(entry.path().filename().string());
    }
  }
  return -1;
}

// Reading the scratch file back fails (its descriptor is made to name a
// folder, which cannot be read): the pass ends there, every later pass ends
// at once, and the list tells.
TEST(CodeList, ScratchFileThatCannotBeReadEndsEveryPass) {
  testing::TempDir dir;
  CodeList codes(dir.path(), 150);  // room for the first code only
  EXPECT_EQ(codes.add("9 33 32 18 15 7 8 14 4 10 1 9", 1), "");
  EXPECT_EQ(codes.add("4 2 2 1 1 1 1", 2), "");
  EXPECT_EQ(codes.add("3 5 5", 3), "");
  // Making the cursor writes out the codes of the file.
  CodeList::Cursor cursor = codes.cursor();
  const int scratch = deletedFileIn(dir.path());
  ASSERT_GE(scratch, 0);
  const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(::dup2(folder, scratch), scratch);
  ::close(folder);

  ASSERT_TRUE(cursor.next());
  EXPECT_EQ(cursor.lineNumber(), 1);
  EXPECT_FALSE(cursor.next());
  EXPECT_EQ(codes.fault(), CodeList::Fault::kCannotRead);
  EXPECT_EQ(pass(codes), std::vector<PassedCode>{});
}

}  // namespace
}  // namespace quad
