// The documents quadplot and quadnest write for a small fixed input, compared
// byte for byte with the files kept in tests/postscript/golden/, so that every
// character of the catalogue prolog, the page templates, the filler cell, the
// header and trailer and the nested picture's text is pinned. Only the run's
// date, on a catalogue's creation-date line, is masked (as "DATE").
//
// The input, catalogue.txt, holds 23 tilings in Bouwkamp code and tablecode,
// most with titles: 23 pages of one, and a full page and a partial one made
// up with filler cells in each of the other layouts. nest.txt holds one
// squared square.
//
// After an intended change of these texts, write the files anew from the
// built programs, then read the difference before it is committed:
//
//   QUAD_GOLDEN_RECORD=1 build/NAME/tests/postscript/golden_document_test
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

std::string goldenPath(const std::string& name) {
  return sourcePath("tests/postscript/golden/" + name);
}

// True for a date of day, month and year in digits, without leading zeros:
// "5-4-2013", "31-12-2026".
bool isDate(std::string_view text) {
  const std::size_t fewest[3] = {1, 1, 4}, most[3] = {2, 2, 4};
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    if (field > 0 && (at == text.size() || text[at++] != '-')) return false;
    const std::size_t begin = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at - begin < fewest[field] || at - begin > most[field] || text[begin] == '0') return false;
  }
  return at == text.size();
}

// `document` with the date of its creation-date line, its third line, replaced
// by "DATE". Nothing is masked unless that line is the label and a date of
// the form day-month-year in digits, so any other change there shows.
std::string maskCreationDate(std::string document) {
  const std::string label = "\n%%CreationDate: ";
  const std::size_t at = document.find(label);
  if (at == std::string::npos || at != document.find('\n', document.find('\n') + 1)) {
    return document;
  }
  const std::size_t begin = at + label.size();
  const std::size_t end = document.find('\n', begin);
  if (end == std::string::npos) return document;
  if (!isDate(std::string_view(document).substr(begin, end - begin))) return document;
  return document.replace(begin, end - begin, "DATE");
}

// The first line in which `written` and `golden` differ, numbered from 1,
// with both versions; empty when the two are equal.
std::string firstDifferentLine(const std::string& written, const std::string& golden) {
  if (written == golden) return "";
  std::istringstream a(written), g(golden);
  std::string lineA, lineG;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreG = static_cast<bool>(std::getline(g, lineG));
    if (!moreA && !moreG) return "the documents differ in their last line end";
    if (moreA != moreG || lineA != lineG) {
      return "line " + std::to_string(n) + "\n  written: " + (moreA ? lineA : "(end)") +
             "\n  golden:  " + (moreG ? lineG : "(end)");
    }
  }
}

// Compares `written` with the golden file `name`; with QUAD_GOLDEN_RECORD set,
// writes it as the golden file first.
void expectGolden(const std::string& written, const std::string& name) {
  if (std::getenv("QUAD_GOLDEN_RECORD") != nullptr) {
    std::ofstream(goldenPath(name), std::ios::binary) << written;
  }
  const std::string golden = readFile(goldenPath(name));
  ASSERT_FALSE(golden.empty()) << "no golden file " << name << " (see the top of this test)";
  EXPECT_EQ(firstDifferentLine(written, golden), "") << name;
}

TEST(GoldenDocument, CatalogueInEveryLayout) {
  struct Layout {
    std::string word;
    std::string suffix;
    int pages;
    int perPage;
  };
  const Layout layouts[] = {
      {"o", "1pp.ps", 23, 1},
      {"s", "6pp.ps", 4, 6},
      {"d", "12pp.ps", 2, 12},
      {"t", "20pp.ps", 2, 20},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.word);
    TempDir dir;
    dir.write("catalogue.txt", readFile(goldenPath("catalogue.txt")));
    const RunResult r = run("quadplot", {layout.word, "catalogue.txt"}, dir.path());
    const std::string document = "catalogue.txt" + layout.suffix;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "// Processing catalogue.txt\n\n// Output file; " + document +
                         "\n23 bouwkamp files in a " + std::to_string(layout.pages) +
                         " page postscript document " + document + "\nwith " +
                         std::to_string(layout.perPage) + " tiling(s) per page.\n");
    ASSERT_EQ(dir.entries(), (std::vector<std::string>{"catalogue.txt", document}));
    expectGolden(maskCreationDate(dir.read(document)), document);
  }
}

TEST(GoldenDocument, NestedPicture) {
  TempDir dir;
  dir.write("nest.txt", readFile(goldenPath("nest.txt")));
  const RunResult r = run("quadnest", {"nest.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(maskRunTime(r.out),
            " Processing bouwkampcode for squared squares squared ...\n"
            " 1 bouwkampcode(s) from file nest.txt processed.\n"
            " This program has run for: T seconds.\n");
  const std::string picture = "nest.txt21-112-1.ps";
  ASSERT_EQ(dir.entries(), (std::vector<std::string>{"nest.txt", picture}));
  expectGolden(dir.read(picture), picture);
}

}  // namespace
}  // namespace quad::testing
