// Catalogue documents as text: layout words, entries, pages and assembly.
#include "postscript/catalogue_document.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "support/catalogue_document_model.h"
#include "support/catalogue_lines.h"
#include "support/text_source.h"

namespace quad {
namespace {

// The letters o, s, d and t choose 1, 6, 12 or 20 tilings a page, and case must match exactly.
// When several are present, the one latest in that order wins wherever it stands in the word: "so"
// gives 6 and "codes.txt" gives 20.
TEST(SelectPageLayout, LastLetterPresentWins) {
  struct Case {
    std::string_view word;
    int perPage;  // 0: no layout
  };
  const Case cases[] = {
      {"one", 1}, {"six", 6}, {"dozen", 12},     {"twenty", 20}, {"o", 1},   {"s", 6},
      {"d", 12},  {"t", 20},  {"Six", 0},        {"", 0},        {"xyz", 0}, {"OSDT", 0},
      {"so", 6},  {"ds", 12}, {"codes.txt", 20}, {"-s-", 6},
  };
  for (const Case& c : cases) {
    const PageLayout* layout = selectPageLayout(c.word);
    // A null layout counts as 0, so the words that select nothing compare against the zero cases.
    EXPECT_EQ(layout == nullptr ? 0 : layout->tilingsPerPage, c.perPage) << '"' << c.word << '"';
  }
}

struct EntryCase {
  std::string_view line;
  std::string_view entry;
};

// The title array comes from the order, width and height. The number string holds every number
// once, joined by single spaces. The brackets and commas of the bracketed notation, tabs, runs of
// blanks and a trailing carriage return all drop out.
TEST(FormatEntry, TitleArrayAndNumberString) {
  const EntryCase cases[] = {
      {"9 33 32 18 15 7 8 14 4 10 1 9",
       "[(9) (:) (33) (x) (32)]\n(9 33 32 18 15 7 8 14 4 10 1 9)\n"},
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9)",
       "[(9) (:) (33) (x) (32)]\n(9 33 32 18 15 7 8 14 4 10 1 9)\n"},
      {"9\t33  32 18 15 7 8 14 4 10 1 9\r",
       "[(9) (:) (33) (x) (32)]\n(9 33 32 18 15 7 8 14 4 10 1 9)\n"},
      // Starred titles: the tokens after the last free-standing star.
      {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 * 21 : 112A",
       "[(21) (:) (112A) ]\n"
       "(21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33)\n"},
      {"4 2 2 1 1 1 1 *", "[]\n(4 2 2 1 1 1 1)\n"},
      {"4 2 2 1 1 1 1 * first title * 4 : second", "[(4) (:) (second) ]\n(4 2 2 1 1 1 1)\n"},
      {"4 2 2 (1,1)(1,1) * 4 : (1,1)", "[(4) (:) (\\(1,1\\)) ]\n(4 2 2 1 1 1 1)\n"},
      // A star glued to the title is an ordinary token of the number string.
      {"4 2 2 1 1 1 1 *4 : 2A", "[(4) (:) (2) (x) (2)]\n(4 2 2 1 1 1 1 *4 : 2A)\n"},
      // A star glued to the last number keeps the number.
      {"4 2 2 1 1 1 1* 4 : 2A", "[(4) (:) (2A) ]\n(4 2 2 1 1 1 1)\n"},
      {"4 2 2 1 1 1 1*", "[]\n(4 2 2 1 1 1 1)\n"},
      // Escapes: a title holding parentheses or a backslash shows as typed.
      {"9 33 32 18 15 7 8 14 4 10 1 9 * 9 : (ia) a\\b",
       "[(9) (:) (\\(ia\\)) (a\\\\b) ]\n(9 33 32 18 15 7 8 14 4 10 1 9)\n"},
      {"4 2 2 1\\ 1", "[(4) (:) (2) (x) (2)]\n(4 2 2 1\\\\ 1)\n"},
      // Missing header tokens are empty.
      {"9 ", "[(9) (:) () (x) ()]\n(9)\n"},
      {"7 8", "[(7) (:) (8) (x) ()]\n(7 8)\n"},
  };
  for (const EntryCase& c : cases) {
    // Each case gets a fresh EntryWork; reuse across lines is checked in the next test.
    EntryWork work;
    EXPECT_TRUE(formatEntry(c.line, work)) << c.line;
    EXPECT_EQ(work.title + "\n" + work.numbers + "\n", c.entry) << c.line;
  }
}

// Each of these lines is refused: the blank ones, the ones opening with a star, and ",,()", whose
// separators leave no number behind.
TEST(FormatEntry, LinesWithoutNumbersMakeNone) {
  EntryWork work;
  // A line that opens with a star, glued or not, is all title.
  for (std::string_view line : {"  ", " \t ", " * 4 : 2", "* 4 : 2", "*", ",,()", "*4 2 2"}) {
    EXPECT_FALSE(formatEntry(line, work)) << '"' << line << '"';
  }
  // The buffers carry nothing over from line to line.
  ASSERT_TRUE(formatEntry("4 2 2 1 1 1 1 * 4 : x", work));
  ASSERT_TRUE(formatEntry("4 2 2 1 1 1 1", work));
  EXPECT_EQ(work.title + "\n" + work.numbers + "\n", "[(4) (:) (2) (x) (2)]\n(4 2 2 1 1 1 1)\n");
}

TEST(CountPages, WorkedExamples) {
  struct Case {
    std::int64_t tilings;
    int perPage;
    std::int64_t full, remainder;
    bool partial;
    std::int64_t written;
  };
  // Full pages are the tilings divided by the number a page, the remainder fills one partial page,
  // and written counts both: 45 at 20 gives 2 full, 5 left over and 3 written. The last case needs
  // 64-bit counts.
  const Case cases[] = {
      {0, 6, 0, 0, false, 0},
      {7, 6, 1, 1, true, 2},
      {9, 6, 1, 3, true, 2},
      {12, 6, 2, 0, false, 2},
      {13, 6, 2, 1, true, 3},
      {3, 1, 3, 0, false, 3},
      {45, 20, 2, 5, true, 3},
      {0, 1, 0, 0, false, 0},
      {11, 12, 0, 11, true, 1},
      {20, 20, 1, 0, false, 1},
      {3000000000, 6, 500000000, 0, false, 500000000},
  };
  for (const Case& c : cases) {
    CataloguePages pages = countPages(c.tilings, c.perPage);
    SCOPED_TRACE(std::to_string(c.tilings) + " tilings, " + std::to_string(c.perPage));
    EXPECT_EQ(pages.full, c.full);
    EXPECT_EQ(pages.remainder, c.remainder);
    EXPECT_EQ(pages.partial, c.partial);
    EXPECT_EQ(pages.written, c.written);
  }
}

TEST(DateLine, DayMonthYearWithoutLeadingZeros) {
  // tm_mon counts from zero and tm_year from 1900, so each is shifted before printing: tm_mon 3
  // shows as month 4. Days and months below ten get no leading zero.
  std::tm date{};
  date.tm_mday = 5;
  date.tm_mon = 3;
  date.tm_year = 113;
  EXPECT_EQ(dateLine(date), "5-4-2013\n");
  date.tm_mday = 31;
  date.tm_mon = 11;
  date.tm_year = 126;
  EXPECT_EQ(dateLine(date), "31-12-2026\n");
}

// The pages and the skipped lines of `text` on pages of six.
struct PagesRun {
  // Layout index 1 is the six-a-page layout.
  PlotDocument document{&kPageLayouts[1], ""};
  std::string pages;
  std::string skipped;  // "N: REASON" a line
};
// writePages reports each skipped line through the callback with its line number, counted from 1,
// and a reason. The pages go to a string stream so their size can be checked against pageTextSize.
PagesRun runPages(testing::TextSource in) {
  PagesRun run;
  std::ostringstream pages;
  writePages(in, run.document, pages, [&run](std::int64_t line, std::string_view reason) {
    run.skipped += std::to_string(line) + ": ";
    run.skipped.append(reason) += '\n';
  });
  run.pages = pages.str();
  return run;
}

// One page of six holding `entries`, made up with filler cells.
std::string pageOfSix(const std::string& entries, int count) {
  // The page number appears twice, then come the layout's head, the entries, one filler code for
  // each empty cell, and the tail.
  std::string page = "%%Page:  1 1\n";
  page.append(kPageLayouts[1].pageHead).append(entries);
  for (int cell = count; cell < 6; ++cell) page.append(catalogue::kFillerCode);
  return page.append(kPageLayouts[1].pageTail);
}

TEST(WritePages, ShortLinesArePassedOverAndTheOthersSkippedInOrder) {
  const std::string text =
      "4 2 2 1 1 1 1\n\nx\n  \n9 33\r\n\n12\n* 4 : 2\n4 2 2 1 1 1 0\n4 2 2 1 1 1 1 * 4 : b";
  const std::string pages =
      pageOfSix("[(4) (:) (2) (x) (2)]\n(4 2 2 1 1 1 1)\n[(4) (:) (b) ]\n(4 2 2 1 1 1 1)\n", 2);
  const std::string skipped =
      "4: no numbers\n5: fewer than three numbers\n7: fewer than three numbers\n"
      "8: no numbers\n9: a width or size of 0\n";
  // Whole, a byte a read as from a pipe, and behind a byte-order mark.
  for (testing::TextSource in : {testing::TextSource(text), testing::TextSource(text, 1),
                                 testing::TextSource("\xEF\xBB\xBF" + text, 2)}) {
    const PagesRun run = runPages(in);
    EXPECT_EQ(run.document.tilingCount, 2);
    EXPECT_EQ(run.pages, pages);
    // pageTextSize counts exactly the bytes written; assembleDocument is later given this size
    // together with the page text.
    EXPECT_EQ(run.document.pageTextSize, static_cast<std::int64_t>(pages.size()));
    EXPECT_EQ(run.skipped, skipped);
  }
  // With no input no page is opened at all, not even an empty one.
  const PagesRun empty = runPages(testing::TextSource(""));
  EXPECT_EQ(empty.document.tilingCount, 0);
  EXPECT_EQ(empty.document.pageTextSize, 0);
  EXPECT_EQ(empty.pages, "");
}

TEST(WritePages, ReadErrorEndsTheInputWithTheLinesWhole) {
  // The error comes inside the third line: it is neither an entry nor skipped.
  const std::string text = "4 2 2 1 1 1 1\n9 33\n4 2 2 1 1 1 1 * 4 : b\n";
  // Read four bytes at a time, the source fails before the last three bytes. The third line is cut
  // short, so it is dropped instead of being counted or reported.
  const PagesRun run = runPages(testing::TextSource(text, 4, text.size() - 3));
  EXPECT_EQ(run.document.tilingCount, 1);
  EXPECT_EQ(run.pages, pageOfSix("[(4) (:) (2) (x) (2)]\n(4 2 2 1 1 1 1)\n", 1));
  EXPECT_EQ(run.skipped, "2: fewer than three numbers\n");
}

// The document's pieces, joined the way every document starts.
std::string documentOpening(const PageLayout& layout, std::string_view pages) {
  // Every document opens with the header, the creation date line, the title, the page count and
  // the prolog, into which the layout's own title procedure is set.
  std::string text(catalogue::kHeaderOpening);
  text.append(catalogue::kCreationDateLabel).append("5-4-2013\n");
  text.append(catalogue::kHeaderTitle).append("\n");
  text.append("%%Pages:  ").append(pages).append("\n");
  text.append(catalogue::kPrologBody).append(layout.titleProcedure).append(catalogue::kPrologEnd);
  return text;
}

std::string assemble(char letter, const std::vector<std::string>& lines) {
  std::string problems;
  // A one-letter word selects the layout by that letter.
  std::string document = testing::writtenCatalogue(*selectPageLayout(std::string(1, letter)),
                                                   "5-4-2013\n", lines, problems);
  EXPECT_EQ(problems, "");
  return document;
}

// Each line carries a starred title, so its entry can be told apart from the others by the number.
std::string tilingLine(int i) { return "4 2 2 1 1 1 1 * 4 : " + std::to_string(i); }
std::string entryOf(int i) { return "[(4) (:) (" + std::to_string(i) + ") ]\n(4 2 2 1 1 1 1)\n"; }
std::string fillers(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.append(catalogue::kFillerCode);
  return text;
}

// With nothing to draw, the page count is 0 and the trailer follows the prolog directly.
TEST(AssembleDocument, NoTilingsGivesThePrologAlone) {
  for (const PageLayout& layout : kPageLayouts) {
    EXPECT_EQ(assemble(layout.letter, {}), documentOpening(layout, "0") + "%%Trailer\n%%EOF\n");
  }
}

TEST(AssembleDocument, FullAndPartialPagesOfSix) {
  std::vector<std::string> lines;
  // Seven tilings at six a page give one full page, then a page with one entry and five fillers.
  for (int i = 1; i <= 7; ++i) lines.push_back(tilingLine(i));
  const PageLayout& six = kPageLayouts[1];
  std::string expected = documentOpening(six, "2");
  expected.append("%%Page:  1 1\npagebegin\n /SixBk [\n");
  for (int i = 1; i <= 6; ++i) expected.append(entryOf(i));
  expected.append(six.pageTail);
  expected.append("%%Page:  2 2\npagebegin\n /SixBk [\n");
  expected.append(entryOf(7)).append(fillers(5)).append(six.pageTail);
  expected.append("%%Trailer\n%%EOF\n");
  EXPECT_EQ(assemble('s', lines), expected);
}

TEST(AssembleDocument, OneAPageClosesTheArrayOnTheNumberLine) {
  // On one-a-page pages the array is closed on the entry's own number line, followed by the
  // drawing call for that cell. No filler appears, since with one a page no page is partial.
  std::string expected = documentOpening(kPageLayouts[0], "3");
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    expected.append("%%Page:  " + n + " " + n + "\npagebegin\n /SingleBk [\n");
    expected.append("[(4) (:) (" + n + ") ]\n(4 2 2 1 1 1 1)] def\n");
    expected.append(
        "\t/THIStitle SingleBk 0 get def\n"
        "\t/THISarray SingleBk 1 get def\n"
        "\t.02 1 320 75 THISarray THIStitle BouwkampRender\n"
        "page-end\n");
  }
  expected.append("%%Trailer\n%%EOF\n");
  EXPECT_EQ(assemble('o', {tilingLine(1), tilingLine(2), tilingLine(3)}), expected);
}

TEST(AssembleDocument, FortyFiveTilingsTwentyAPage) {
  std::vector<std::string> lines;
  // 45 tilings at 20 a page give two full pages, then one with five entries and fifteen fillers,
  // so the page count is 3.
  for (int i = 1; i <= 45; ++i) lines.push_back(tilingLine(i));
  const PageLayout& twenty = kPageLayouts[3];
  std::string expected = documentOpening(twenty, "3");
  for (int page = 0; page < 2; ++page) {
    std::string n = std::to_string(page + 1);
    expected.append("%%Page:  " + n + " " + n + "\npagebegin\n /TwentyBk [\n");
    for (int i = 1; i <= 20; ++i) expected.append(entryOf(page * 20 + i));
    expected.append(twenty.pageTail);
  }
  expected.append("%%Page:  3 3\npagebegin\n /TwentyBk [\n");
  for (int i = 41; i <= 45; ++i) expected.append(entryOf(i));
  expected.append(fillers(15)).append(twenty.pageTail).append("%%Trailer\n%%EOF\n");
  EXPECT_EQ(assemble('t', lines), expected);
}

TEST(AssembleDocument, PagesEndingEarlyLeaveTheDocumentUnfinished) {
  const std::string pages = "%%Page:  1 1\n" + entryOf(1) + entryOf(2);
  std::istringstream pageText(pages);
  std::ostringstream out;
  // The document claims one byte more page text than the stream holds, so assembleDocument returns
  // false and no trailer reaches the output.
  PlotDocument document{&kPageLayouts[1], "5-4-2013\n", 3};
  document.pageTextSize = static_cast<std::int64_t>(pages.size()) + 1;
  EXPECT_FALSE(assembleDocument(document, pageText, out));
  EXPECT_EQ(out.str().find("%%Trailer"), std::string::npos);
}

// Generated lines, among them number strings longer than the blocks the
// pages are written and read back in, through the pages on every layout: the
// document of the model that holds every entry in memory, every line it
// cannot draw skipped.
TEST(AssembleDocument, EqualsTheDocumentAssembledInMemory) {
  testing::GeneratedCatalogue catalogue = testing::generateCatalogue(15, 600, true);
  // Each inserted line stacks `order` unit squares in a column one wide, so its number string runs
  // up to about 280000 characters. Orders 30000, 40000 and 140000 are multiples of 500 and go in
  // at index 0; order 25 goes in at index 25.
  for (int order : {30000, 40000, 140000, 25}) {
    std::string line = std::to_string(order) + " 1 " + std::to_string(order);
    for (int i = 0; i < order; ++i) line += " 1";
    catalogue.lines.insert(catalogue.lines.begin() + order % 500, line);
  }
  for (const PageLayout& layout : kPageLayouts) {
    testing::CatalogueModel model(layout);
    std::vector<std::string> drawn;
    for (const std::string& line : catalogue.lines) {
      // The model gets only the lines of two or more characters that entrySkipReason accepts for
      // this layout; the set is built afresh for each layout.
      if (line.size() >= 2 && entrySkipReason(line, layout).empty()) drawn.push_back(line);
    }
    for (const std::string& line : drawn) ASSERT_TRUE(model.add(line));
    EXPECT_GE(model.tilingCount(), 150);
    std::string problems;
    const std::string written =
        testing::writtenCatalogue(layout, "5-4-2013\n", catalogue.lines, problems);
    EXPECT_EQ(written, model.document("5-4-2013\n")) << layout.letter;
    // Every other line of two or more characters must be reported exactly once, and each report
    // ends in one newline.
    EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'),
              std::count_if(catalogue.lines.begin(), catalogue.lines.end(),
                            [](const std::string& line) { return line.size() >= 2; }) -
                  model.tilingCount());
  }
}

}  // namespace
}  // namespace quad
