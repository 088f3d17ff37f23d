#include "analysis/isomer.h"

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace quad {
namespace {

BouwkampCode numbers(std::string_view text) {
  BouwkampCode row;
  parseCodeLine(text, Separators::kBlanked, row);
  return row;
}

TEST(IsIsomerPair, ComparesSetsFromTheHeightOnThenWidthAndHeight) {
  struct Case {
    const char* earlier;
    const char* later;
    bool isomers;
  };
  const Case cases[] = {
      // a 33 x 32 rectangle and its left-right mirror
      {"9 33 32 18 15 7 8 14 4 10 1 9", "9 33 32 15 18 8 7 4 14 1 10 9", true},
      // its transpose: widths differ, and so do the sets, which hold the height
      {"9 33 32 18 15 7 8 14 4 10 1 9", "9 32 33 18 14 4 10 15 7 1 9 8", false},
      {"9 33 32 18 15 7 8 14 4 10 1 9", "9 33 32 18 15 7 8 14 4 10 1 9", true},
      // sets, not multisets
      {"4 4 4 2 2 2 1", "4 4 4 2 2 1 1", true},
      // a size equal to the height in one row only
      {"3 5 4 4 1 2", "3 5 4 1 2 2", true},
      // the later row's length bounds the scan
      {"4 5 4 1 2 3 9", "3 5 4 1 2 3", true},
      {"3 5 4 1 2 3", "4 5 4 1 2 3 9", false},
      // an earlier row shorter than the later one: the entries it lacks add
      // nothing to its set
      {"3 5 4 1 2", "4 5 4 1 2 2", true},
      {"3 5 4 1 2", "4 5 4 1 2 3", false},
      // equal sets, other width or height
      {"2 5 4 1 4", "2 6 4 1 4", false},
      {"2 5 4 5 4", "2 5 5 4 5", false},
      // the order is never compared
      {"9 5 4 1 2", "1 5 4 2 1", true},
      // rows without a height are no isomers
      {"3 5", "3 5 4 1", false},
      {"3 5 4 1", "3 5", false},
      {"3 5 4", "7 5 4", true},
      // values beyond the later row's least and greatest, over a short span
      // and a wide one, negative ones too
      {"3 5 4 0 4", "3 5 4 4 4", false},
      {"3 5 4 9 4", "3 5 4 4 4", false},
      {"4 5 -4 -1 -4 -9", "4 5 -4 -9 -4 -1", true},
      {"4 5 4 1 2000000 9", "4 5 4 2000000 9 1", true},
      {"4 5 4 1 2000000 9", "4 5 4 2000000 9 4", false},
      {"4 5 4 -2147483648 2147483647", "4 5 4 2147483647 -2147483648", true},
  };
  IsomerSets sets;
  for (const Case& c : cases) {
    EXPECT_EQ(isIsomerPair(numbers(c.earlier), numbers(c.later), sets), c.isomers)
        << c.earlier << " / " << c.later;
  }
}

// What the scanner gave for a whole file: the isomer file's text, and every
// row written and every skipped line as the driver would print them.
struct ScanOutput {
  std::string file;
  std::vector<std::string> events;
};

ScanOutput scanAll(const std::vector<std::string>& lines) {
  IsomerScanner scanner;
  ScanOutput out;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const SkipReason skip = scanner.addLine(lines[n], static_cast<std::int64_t>(n) + 1);
    if (!skip.empty()) {
      out.events.push_back("skip " + std::to_string(n + 1) + " " + std::string(skip));
    }
    std::string rows;
    for (std::size_t i = 0; i < scanner.rowsToWrite(); ++i) {
      out.events.push_back("isomer " + std::string(scanner.rowText(i)));
      rows.append(scanner.rowText(i)).push_back('\n');
    }
    EXPECT_EQ(rows, scanner.record()) << lines[n];
    out.file += scanner.record();
  }
  return out;
}

// The straightforward reading: all rows first, then every neighbour pair
// compared with ordered sets, as the program's results are defined.
ScanOutput referenceScan(const std::vector<std::string>& lines) {
  std::vector<BouwkampCode> rows;
  ScanOutput out;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    rows.push_back(numbers(splitAtStar(lines[n]).codePart));
  }
  auto text = [](const BouwkampCode& row) {
    std::ostringstream s;
    for (std::size_t i = 0; i < row.size(); ++i) s << (i ? " " : "") << row[i];
    return s.str();
  };
  std::vector<std::vector<std::string>> eventsAt(rows.size());
  long lastWritten = -1;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].size() < 3) {
      eventsAt[k].push_back("skip " + std::to_string(k + 1) + " fewer than three numbers");
      continue;
    }
    if (k == 0 || rows[k - 1].size() < 3) continue;
    const BouwkampCode& a = rows[k - 1];
    const BouwkampCode& b = rows[k];
    std::set<std::int32_t> j, kset;
    for (std::size_t m = 2; m < b.size(); ++m) {
      if (m < a.size()) j.insert(a[m]);
      kset.insert(b[m]);
    }
    if (j != kset || a[1] != b[1] || a[2] != b[2]) continue;
    if (lastWritten + 1 != static_cast<long>(k)) {
      out.file += text(a) + "\n";
      eventsAt[k].push_back("isomer " + text(a));
    }
    out.file += text(b) + "\n";
    eventsAt[k].push_back("isomer " + text(b));
    lastWritten = static_cast<long>(k);
  }
  for (const auto& events : eventsAt) {
    out.events.insert(out.events.end(), events.begin(), events.end());
  }
  return out;
}

TEST(IsomerScanner, WritesEachRowOnceInFileOrder) {
  const std::vector<std::string> lines = {
      "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title",
      "9 33 32 15 18 8 7 4 14 1 10 9",
      "9 32 33 18 14 4 10 15 7 1 9 8",
      "4 4 4 2 2 2 1",  // A, B, C: a run of three
      "4 4 4 2 2 1 1",
      "4 4 4 1 2 2 2",
      "3 5 4 4 1 2",  // D, E: a separate pair right after
      "3 5 4 1 2 2",
      "3 5 4 1 2 2 * skipped next",
      "3 5",  // skipped: takes part in no pair
      "3 5 4 1 2 2",
  };
  ScanOutput out = scanAll(lines);
  EXPECT_EQ(out.file,
            "9 33 32 18 15 7 8 14 4 10 1 9\n"
            "9 33 32 15 18 8 7 4 14 1 10 9\n"
            "4 4 4 2 2 2 1\n"
            "4 4 4 2 2 1 1\n"
            "4 4 4 1 2 2 2\n"
            "3 5 4 4 1 2\n"
            "3 5 4 1 2 2\n"
            "3 5 4 1 2 2\n");
  EXPECT_EQ(out.events.size(), 9u);
  EXPECT_EQ(out.events[8], "skip 10 fewer than three numbers");
}

TEST(IsomerScanner, LinesWithALineBetweenThemAreNoNeighbours) {
  // The line in between (2, or 2^31) was never handed over: read past, as a
  // line too long to hold is.
  for (std::int64_t gap : {std::int64_t{2}, std::int64_t{1} << 31}) {
    IsomerScanner scanner;
    scanner.addLine("3 5 4 4 1", 1);
    EXPECT_EQ(scanner.rowsToWrite(), 0u);
    scanner.addLine("3 5 4 1 4", gap + 1);
    EXPECT_EQ(scanner.rowsToWrite(), 0u) << gap;
    scanner.addLine("3 5 4 4 1", gap + 2);
    EXPECT_EQ(scanner.rowsToWrite(), 2u) << gap;
    EXPECT_EQ(scanner.record(), "3 5 4 1 4\n3 5 4 4 1\n");
    scanner.addLine("3 5 4 1 4", gap + 3);
    EXPECT_EQ(scanner.rowsToWrite(), 1u) << gap;
  }
}

// Streaming over two rows gives what comparing the whole file at once gives.
TEST(IsomerScanner, EqualsTheAllRowsReadingOnRandomFiles) {
  std::mt19937 rng(11);
  auto pick = [&rng](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> lines;
    BouwkampCode last;
    const int count = pick(0, 12);
    for (int n = 0; n < count; ++n) {
      BouwkampCode row;
      const int kind = pick(0, 9);
      if (kind == 0) {
        for (int i = pick(0, 2); i > 0; --i) row.push_back(pick(1, 3));  // short row
      } else if (kind <= 3 && last.size() >= 3) {
        row = last;  // the row before, shuffled, trimmed or grown
        std::shuffle(row.begin() + 2, row.end(), rng);
        if (pick(0, 3) == 0 && row.size() > 3) row.pop_back();
        if (pick(0, 3) == 0) row.push_back(pick(1, 3));
      } else {
        row = {pick(1, 5), pick(2, 3), pick(2, 3)};
        for (int i = pick(0, 5); i > 0; --i) row.push_back(pick(1, 3));
      }
      std::string line;
      if (kind == 0 && row.empty()) {
        line = "  ";
      } else {
        for (std::size_t i = 0; i < row.size(); ++i) {
          line += (i == 0 ? "" : i == 3 && pick(0, 1) ? " (" : pick(0, 4) ? " " : ",");
          line += std::to_string(row[i]);
        }
        if (pick(0, 3) == 0) line += " * 7 : title";
      }
      lines.push_back(line);
      last = row;
    }
    ScanOutput streamed = scanAll(lines);
    ScanOutput reference = referenceScan(lines);
    std::string file;
    for (const std::string& line : lines) file += line + "\n";
    ASSERT_EQ(streamed.file, reference.file) << file;
    ASSERT_EQ(streamed.events, reference.events) << file;
  }
}

}  // namespace
}  // namespace quad
