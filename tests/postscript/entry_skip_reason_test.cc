// quadplot asks entrySkipReason, as it reads each line, whether the document
// can draw the line's entry; it must name the first limit the entry breaks.
#include <random>
#include <string>
#include <string_view>

#include "gtest/gtest.h"
#include "postscript/catalogue_document.h"
#include "shared/skip_reason.h"
#include "support/catalogue_entry_model.h"
#include "support/catalogue_lines.h"

namespace quad {
namespace {

const PageLayout& kOne = kPageLayouts[0];
const PageLayout& kSix = kPageLayouts[1];

// Each reason, and the one before it where a line breaks two limits.
TEST(EntrySkipReason, FirstLimitTheEntryBreaks) {
  using namespace skip_reason;
  const std::string e29(29, 'e'), e30(30, 'e'), e31(31, 'e'), e255(255, 'e'), e256(256, 'e');
  struct Case {
    std::string line;
    std::string_view one;  // on a page of 1
    std::string_view six;  // on the other layouts
  };
  const Case cases[] = {
      {"9 33 32 18 15 7 8 14 4 10 1 9", "", ""},
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : 33x32 (ia)", "", ""},
      {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 * 021 : 112A", "", ""},
      {"0 5 5", "", ""},
      {"1 1 0 1", "", ""},  // a height of 0 divides nothing
      {"1 2147483647 2147483647 2147483647", "", ""},
      {"4 2 2 1 1 1 1 * 4 " + e30, "", ""},
      // 1: no numbers
      {"   ", kNoNumbers, kNoNumbers},
      {",,()", kNoNumbers, kNoNumbers},
      {" * 4 : 2", kNoNumbers, kNoNumbers},
      {"* 4 : 2", kNoNumbers, kNoNumbers},
      {"*4 2 2 1 1 1 1", kNoNumbers, kNoNumbers},  // all title
      {"*", kNoNumbers, kNoNumbers},
      // 2: a token that is not a number, before any other count
      {"4 2 2 1 1 1 1A", kNotANumber, kNotANumber},
      {"4 2 2 1 1 1 -1", kNotANumber, kNotANumber},
      {"4 2 2 1 1 1 +1", kNotANumber, kNotANumber},
      {"4 2 2 1 1 1 1.0", kNotANumber, kNotANumber},
      {"4 2 2 1 1 1 1 *4 : 2", kNotANumber, kNotANumber},  // a glued star is a token
      {"4 2 2 1 1 1 1\\", kNotANumber, kNotANumber},
      {"x", kNotANumber, kNotANumber},
      // 3: fewer than three numbers
      {"9 33", kFewerThanThree, kFewerThanThree},
      {"0 0 * 0", kFewerThanThree, kFewerThanThree},
      // 4: order and sizes differ
      {"8 33 32 18 15 7 8 14 4 10 1 9", kOrderAndSizesDiffer, kOrderAndSizesDiffer},
      {"4 2 2 1 1 1 1 1", kOrderAndSizesDiffer, kOrderAndSizesDiffer},
      {"99999999999999999999999 2 2 1", kOrderAndSizesDiffer, kOrderAndSizesDiffer},
      {"1 0 0", kOrderAndSizesDiffer, kOrderAndSizesDiffer},
      // 5: a width or size of 0
      {"1 0 1 1", kWidthOrSizeZero, kWidthOrSizeZero},
      {"2 2 1 1 000", kWidthOrSizeZero, kWidthOrSizeZero},
      {"0 0 5", kWidthOrSizeZero, kWidthOrSizeZero},
      // 6: title does not begin with the order (leading zeros are fine)
      {"4 2 2 1 1 1 1 *", kTitleWithoutOrder, kTitleWithoutOrder},
      {"4 2 2 1 1 1 1 * Moron 1925", kTitleWithoutOrder, kTitleWithoutOrder},
      {"4 2 2 1 1 1 1 * 5 : 2", kTitleWithoutOrder, kTitleWithoutOrder},
      {"4 2 2 1 1 1 1 * 4A : 2", kTitleWithoutOrder, kTitleWithoutOrder},
      {"4 2 2 1 1 1 1 * 4 : 2 * x 4", kTitleWithoutOrder, kTitleWithoutOrder},
      {"4 2 2 1 1 1 1 * 4 : 2 *", kTitleWithoutOrder, kTitleWithoutOrder},  // a last title empty
      {"04 2 2 1 1 1 1 * 0004 " + e31, kTitleElementTooLong, ""},
      // 7: title element too long: 30 on a page of 1, 255 on the others
      {"4 2 2 1 1 1 1 * 4 " + e31, kTitleElementTooLong, ""},
      {"4 2 2 1 1 1 1 * 4 " + e29 + " " + e255, kTitleElementTooLong, ""},
      {"4 2 2 1 1 1 1 * 4 " + e256, kTitleElementTooLong, kTitleElementTooLong},
      {"1 " + std::string(30, '0') + "2 2 2", kTitleElementTooLong, ""},  // width in the title
      // 8: sizes beyond 32 bits, after the title
      {"1 1 1 2147483648", kBeyond32Bits, kBeyond32Bits},
      {"1 99999999999999999999 1 1", kBeyond32Bits, kBeyond32Bits},
      {"1 1 2147483648 1", kBeyond32Bits, kBeyond32Bits},
      {"1 1 1 2147483648 * x", kTitleWithoutOrder, kTitleWithoutOrder},
      {"1 1 1 000000000000002147483647", "", ""},
      // 9: number too long, for Ghostscript's cvi
      {"1 1 1 " + std::string(1022, '0') + "1", "", ""},
      {"1 1 1 " + std::string(1023, '0') + "1", kNumberTooLong, kNumberTooLong},
      {"1 1 " + std::string(1024, '0') + " 1 * 1", kNumberTooLong, kNumberTooLong},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(entrySkipReason(c.line, kOne), c.one) << '"' << c.line << '"';
    for (int layout = 1; layout < 4; ++layout) {
      EXPECT_EQ(entrySkipReason(c.line, kPageLayouts[layout]), c.six) << '"' << c.line << '"';
    }
  }
}

// The number string and the title each fit a string of 2^24 characters, the
// title with a blank before each element and the fill behind them; the
// title's elements number 250,000 at most.
TEST(EntrySkipReason, StringAndElementLimits) {
  constexpr std::size_t kLongest = std::size_t{1} << 24;
  // 16383 sizes of 1023 digits after an order padded with zeros: with a
  // blank after each number, the last one appended when drawn, 2^24
  // characters for an order of 1019 digits.
  auto numberString = [](std::size_t orderDigits) {
    std::string line = std::string(orderDigits - 5, '0') + "16383 1 1";
    const std::string size = " " + std::string(1022, '0') + "1";
    for (int k = 0; k < 16383; ++k) line += size;
    return line + " * 16383";
  };
  EXPECT_EQ(entrySkipReason(numberString(1019), kSix), "");
  EXPECT_EQ(entrySkipReason(numberString(1020), kSix), skip_reason::kNumberStringTooLong);

  // "1", k elements of 255 and one of `rest`, each after a blank, and the
  // fill: 2 + 256 k + 1 + rest + 255 characters.
  std::string title = "1 1 1 1 * 1";
  const std::string element = std::string(" ").append(255, 'e');
  const std::size_t elements = (kLongest - 258) / 256;
  for (std::size_t k = 0; k < elements; ++k) title += element;
  title.append(" ").append(kLongest - 258 - 256 * elements, 'e');
  EXPECT_EQ(entrySkipReason(title, kSix), "");
  title.push_back('e');
  EXPECT_EQ(entrySkipReason(title, kSix), skip_reason::kTitleTooLong);
  // A page of 1 has 30 fill characters only, but elements of 30 at most.
  EXPECT_EQ(entrySkipReason(title, kOne), skip_reason::kTitleElementTooLong);

  std::string many = "1 1 1 1 * 1";
  for (int k = 1; k < 250000; ++k) many += " e";
  EXPECT_EQ(entrySkipReason(many, kOne), "");
  EXPECT_EQ(entrySkipReason(many + " e", kOne), skip_reason::kTitleTooLong);
}

// On random text: "no numbers" exactly when formatEntry makes no entry, and
// otherwise what the model reads from the entry formatEntry makes.
TEST(EntrySkipReason, AgreesWithTheEntryOnRandomLines) {
  std::mt19937 rng(37);
  const std::string alphabet = "0123 ,()*\t*x -+.";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 14);
  EntryWork work;
  int entries = 0;
  int drawn = 0;
  for (int i = 0; i < 60000; ++i) {
    std::string line;
    for (int n = length(rng); n > 0; --n) line.push_back(alphabet[letter(rng)]);
    const PageLayout& layout = kPageLayouts[i % 4];
    const std::string_view reason = entrySkipReason(line, layout);
    const bool isEntry = formatEntry(line, work);
    entries += isEntry;
    drawn += reason.empty();
    ASSERT_EQ(reason == skip_reason::kNoNumbers, !isEntry) << '"' << line << '"';
    if (isEntry) {
      ASSERT_EQ(reason, testing::modelSkipReason(work.title, work.numbers, layout.titleString))
          << '"' << line << '"';
    }
  }
  EXPECT_GT(entries, 10000);
  EXPECT_GT(drawn, 20);
}

// makeEntry reads a line of plain numbers in one pass and leaves every other
// line to entrySkipReason and formatEntry: on lines near the plain ones
// (numbers of 1 to 11 digits, some with leading zeros, every separator,
// titles with stars, brackets and backslashes) and on generated catalogues
// it must give their reason and their entry.
TEST(MakeEntry, AgreesWithTheGeneralReading) {
  std::mt19937 rng(41);
  auto pick = [&rng](int below) { return static_cast<int>(rng() % static_cast<unsigned>(below)); };
  const std::string separators[] = {" ", ",", ")(", " (", "\t", " ,", "", "\r"};
  const std::string elements[] = {"*",    ":", "(ia)", "a\\b",
                                  "112A", "x", "*21",  std::string(31, 'e')};
  std::vector<std::string> lines;
  for (int i = 0; i < 40000; ++i) {
    const int sizes = pick(6);
    const int order = pick(4) == 0 ? pick(9) : sizes;
    std::string line = pick(8) == 0 ? " " : "";
    if (pick(20) == 0) line.push_back('0');
    line.append(std::to_string(order));
    for (int k = 0; k < sizes + 2; ++k) {
      line += separators[k == 0 ? 0 : pick(8)];
      if (pick(30) == 0) line += "0";
      for (int digits = pick(30) == 0 ? 10 + pick(2) : 1 + pick(3); digits > 0; --digits) {
        line.push_back(static_cast<char>('0' + pick(10)));
      }
      if (line.back() == '0' && pick(2) == 0) line.back() = '7';
    }
    if (pick(10) == 0) line += separators[pick(8)];
    if (pick(20) == 0) line += "A";
    if (pick(2) == 0) {
      line += pick(6) == 0 ? "*" : " * ";
      line += pick(5) == 0 ? "" : std::to_string(order);
      for (int k = pick(5); k > 0; --k) line += " " + elements[pick(8)];
      if (pick(8) == 0) line += " ";
    }
    lines.push_back(line);
  }
  for (const std::string& line : testing::generateCatalogue(43, 3000, false).lines) {
    lines.push_back(line);
  }
  EntryWork general;
  EntryWork work;
  int drawn = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const PageLayout& layout = kPageLayouts[i % 4];
    const std::string_view reason = entrySkipReason(line, layout);
    ASSERT_EQ(makeEntry(line, layout, work), reason) << '"' << line << '"';
    if (!reason.empty()) continue;
    ++drawn;
    formatEntry(line, general);
    ASSERT_EQ(work.title, general.title) << '"' << line << '"';
    ASSERT_EQ(work.numbers, general.numbers) << '"' << line << '"';
  }
  EXPECT_GT(drawn, 10000);
}

}  // namespace
}  // namespace quad
