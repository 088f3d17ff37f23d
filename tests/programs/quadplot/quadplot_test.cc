// quadplot end to end: the real program in a temporary folder.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "gtest/gtest.h"
#include "postscript/catalogue_document.h"
#include "shared/skip_reason.h"
#include "support/catalogue_document_model.h"
#include "support/catalogue_entry_model.h"
#include "support/catalogue_ghostscript.h"
#include "support/catalogue_lines.h"
#include "support/process_io.h"
#include "support/program_run.h"
#include "support/started_program.h"

namespace quad::testing {
namespace {

const std::string kUsage =
    " Enter enter the number of tilings per page; o (1), or s (6), or d (12) or t (20), and an "
    "input filename.\n";

std::string todayLine() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return std::to_string(local.tm_mday) + "-" + std::to_string(local.tm_mon + 1) + "-" +
         std::to_string(local.tm_year + 1900) + "\n";
}

// The document quadplot should write for `lines` (each a counted line that
// holds numbers), with the date line the document carries.
std::string expectedDocument(char letter, const std::vector<std::string>& lines,
                             const std::string& date) {
  CatalogueModel model(*selectPageLayout(std::string(1, letter)));
  for (const std::string& line : lines) EXPECT_TRUE(model.add(line)) << line;
  return model.document(date);
}

// The date line of a written document (its third line), checked to be the
// date of the run.
std::string dateOf(const std::string& document, const std::string& before) {
  std::size_t begin = document.find("%%CreationDate: ");
  if (begin == std::string::npos) return "";
  begin += 16;
  std::string date = document.substr(begin, document.find('\n', begin) + 1 - begin);
  const std::string after = todayLine();
  EXPECT_TRUE(date == before || date == after) << date;
  return date;
}

// Where two texts part, for a readable failure on long consoles.
std::string firstDifference(const std::string& actual, const std::string& expected) {
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  if (at == actual.size() && at == expected.size()) return "";
  const std::size_t lineStart = actual.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  return "actual:   " + actual.substr(from, 160) + "\nexpected: " + expected.substr(from, 160);
}

TEST(Quadplot, HelpBanner) {
  TempDir dir;
  RunResult r = run("quadplot", {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string banner =
      std::string(37, '/') + "\n" +
      "/ quadplot\n"
      "/\n"
      "/ Description:\n"
      "/ quadplot generates PostScript files that draw the tilings of a code file.\n"
      "/ Bouwkamp code is a concise notation that describes a tiling of a\n"
      "/ rectangle or a square by smaller squares, which may have different\n"
      "/ sizes, by listing the sizes of the squares in adjacent rows, each\n"
      "/ row from left to right and the rows from top to bottom. The order,\n"
      "/ the width and the height of the tiling stand at the head of every\n"
      "/ code, ahead of the sizes.\n"
      "/   \n"
      "/ A rectangle can be flipped onto itself in 4 different ways and a\n"
      "/ square in 8, so one tiling has several bouwkampcodes, one for each\n"
      "/ way of turning or flipping it.\n"
      "/ Canonical bouwkampcode is the particular bouwkampcode,\n"
      "/ considered as a string, which is numerically the highest\n"
      "/ Input data should be in canonical bouwkampcode order. \n"
      "/ Parentheses and commas can be dispensed with. \n"
      "/ The columns used in each row of bouwkampcode are;\n"
      "/ order width height e1 e2 e3 ... en * order : identifier author year\n"
      "/   \n"
      "/ The fields after * are optional, generally used for the titling\n"
      "/ of perfect squares.\n"
      "/ Explanation of columns in bouwkampcode;\n"
      "/ ///////////////////////////////////////\n"
      "/ -order: number of squares in the tiling, \n"
      "/ -e1 ... en: the integer sizes of the squares in the tiling; \n"
      "/ -identifier:  eg 112A or 175a (uppercase simples, lowercase compounds)\n"
      "/ -(side) - for squared squares, \n"
      "/ -(width x height)- for squared rectangles,\n"
      "/ -author: author/discoverer's initials; \n"
      "/ -year: year of discovery; \n"
      "/ \n"
      "/ The output is a numbered postscript document.\n"
      "/\n"
      "/ version 1.0, December 2026\n"
      "/ written by the quad suite developers\n"
      "/ contact: see README.md of the quad suite\n"
      "\n"
      "/ Instructions on input data;\n"
      "/ Enter enter the code letter for the number of tilings per page;\n"
      "/ o (one), or s (six) or d (dozen) or t (twenty), and an input filename.\n"
      "/ this version can be used for script and batch processing.\n" +
      std::string(70, '/') + "\n";
  EXPECT_EQ(r.out, banner);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 45);
  EXPECT_TRUE(dir.entries().empty());
}

TEST(Quadplot, UsageLineForWrongArguments) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n");
  const std::vector<std::vector<std::string>> cases = {
      {"s"}, {"s", "c.txt", "x"}, {"Six", "c.txt"}, {"", "c.txt"}, {"xyz", "c.txt"}};
  for (const auto& args : cases) {
    RunResult r = run("quadplot", args, dir.path());
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, kUsage);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"c.txt"});
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A document with its creation date left out, for comparing two runs.
std::string undated(std::string document) {
  const std::size_t begin = document.find("%%CreationDate: ");
  if (begin != std::string::npos) document.erase(begin, document.find('\n', begin) - begin);
  return document;
}

// Read once, a pipe (the input's name a link to /dev/stdin) and a FIFO are
// inputs like a file: the console of the file's run under their names, and
// the same document but for its date. The input fills a pipe's buffer many
// times over and has lines to skip.
TEST(Quadplot, PipeAndFifoGiveTheDocumentOfTheFile) {
  const GeneratedCatalogue catalogue = generateCatalogue(15, 3000, true);
  TempDir dir;
  dir.write("file.txt", catalogue.text);
  const RunResult fromFile = run("quadplot", {"s", "file.txt"}, dir.path());
  ASSERT_EQ(fromFile.status, 0);
  ASSERT_NE(fromFile.out.find("skipped"), std::string::npos);
  const std::string document = undated(dir.read("file.txt6pp.ps"));

  ASSERT_EQ(::mkfifo(dir.file("fifo.txt").c_str(), 0600), 0);
  std::thread writer([&] { dir.write("fifo.txt", catalogue.text); });
  const RunResult fromFifo = run("quadplot", {"s", "fifo.txt"}, dir.path());
  writer.join();

  ASSERT_EQ(::symlink("/dev/stdin", dir.file("pipe.txt").c_str()), 0);
  StartedProgram piped("quadplot", {"s", "pipe.txt"}, dir.path());
  EXPECT_TRUE(piped.feed(catalogue.text));
  piped.closeInput();
  const StartedProgram::Ending fromPipe = piped.wait();

  for (const auto& [name, status, out, err] :
       {std::tuple(std::string("fifo.txt"), fromFifo.status, fromFifo.out, fromFifo.err),
        std::tuple(std::string("pipe.txt"), fromPipe.status, fromPipe.out, fromPipe.err)}) {
    EXPECT_EQ(status, 0) << name;
    EXPECT_EQ(err, "") << name;
    EXPECT_EQ(out, replaced(fromFile.out, "file.txt", name));
    EXPECT_EQ(firstDifference(undated(dir.read(name + "6pp.ps")), document), "") << name;
  }
  EXPECT_EQ(dir.entries(),
            (std::vector<std::string>{"fifo.txt", "fifo.txt6pp.ps", "file.txt", "file.txt6pp.ps",
                                      "pipe.txt", "pipe.txt6pp.ps"}));
}

// An input of `lines` lines, whose document on pages of one, 200 times as
// large, takes a good part of a second to write for 300,000 lines.
std::string largeInput(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "4 2 2 1 1 1 1 * 4 : " + std::to_string(i) + "\n";
  return text;
}

// Waits until the program reads back its pages, 1 MiB past the `inputSize`
// bytes of its input: its document is then being written. False when the
// program ended first.
bool awaitDocument(StartedProgram& program, std::size_t inputSize) {
  return awaitIo(program, [&](const ProcessIo& io) {
    return io.read > static_cast<std::int64_t>(inputSize) + (1 << 20);
  });
}

// Each signal that ends a run from outside, while quadplot reads a pipe and
// while it writes its document: the earlier document stays as it was, no
// file of the run is left behind, and the signal ends the run.
TEST(Quadplot, EndedBySignalLeavesTheEarlierDocumentAndNoOtherFile) {
  TempDir dir;
  const std::string input = largeInput(300000);
  dir.write("c.txt", input);
  ASSERT_EQ(::symlink("/dev/stdin", dir.file("pipe.txt").c_str()), 0);
  const std::vector<std::string> files = {"c.txt", "c.txt1pp.ps", "pipe.txt", "pipe.txt1pp.ps"};
  for (const std::string& name : files) {
    if (name.ends_with(".ps")) dir.write(name, "earlier document\n");
  }
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    {
      // Half the input is in, and the pipe stays open.
      StartedProgram reading("quadplot", {"o", "pipe.txt"}, dir.path());
      const std::string_view half(input.data(), input.size() / 2);
      ASSERT_TRUE(reading.feed(half));
      awaitIo(reading, [&](const ProcessIo& io) {
        return io.read >= static_cast<std::int64_t>(half.size());
      });
      reading.signal(signal);
      EXPECT_EQ(reading.wait().signal, signal);
    }
    // The document is written in a few tens of milliseconds: on a busy
    // machine the run may finish before the signal lands, and is tried again.
    for (int attempt = 1;; ++attempt) {
      StartedProgram writing("quadplot", {"o", "c.txt"}, dir.path());
      writing.closeInput();
      ASSERT_TRUE(awaitDocument(writing, input.size())) << "ended before its document";
      writing.signal(signal);
      const StartedProgram::Ending ending = writing.wait();
      if (ending.signal == signal) break;
      ASSERT_EQ(ending.status, 0) << ending.err;
      ASSERT_LT(attempt, 5) << "ended before the signal came, every time";
      dir.write("c.txt1pp.ps", "earlier document\n");
    }
    EXPECT_EQ(dir.entries(), files);
    EXPECT_EQ(dir.read("c.txt1pp.ps"), "earlier document\n");
    EXPECT_EQ(dir.read("pipe.txt1pp.ps"), "earlier document\n");
  }
}

// Read once, the input can change under the run, cut short and grown with
// other lines while the document is written, without touching the document:
// it holds the entries of the file as it was read, their number in its
// header and in the summary.
TEST(Quadplot, InputChangedDuringTheRunLeavesTheDocumentWhole) {
  TempDir dir;
  // Large enough that writing the document lasts long enough to be seen,
  // also on a busy machine.
  const std::string input = largeInput(300000);
  dir.write("c.txt", input);
  const std::string before = todayLine();
  std::string other = input.substr(0, input.find('\n') + 1);
  for (int i = 0; i < 200000; ++i) other += "9 33 32 18 15 7 8 14 4 10 1 9\n";
  StartedProgram plot("quadplot", {"o", "c.txt"}, dir.path());
  plot.closeInput();
  ASSERT_TRUE(awaitDocument(plot, input.size())) << "ended before its document";
  dir.write("c.txt", other);
  const StartedProgram::Ending ending = plot.wait();
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(ending.out,
            "// Processing c.txt\n"
            "\n"
            "// Output file; c.txt1pp.ps\n"
            "300000 bouwkamp files in a 300000 page postscript document c.txt1pp.ps\n"
            "with 1 tiling(s) per page.\n");
  CatalogueModel model(kPageLayouts[0]);
  for (std::size_t from = 0, end; (end = input.find('\n', from)) != std::string::npos;
       from = end + 1) {
    model.add(std::string_view(input).substr(from, end - from));
  }
  const std::string document = dir.read("c.txt1pp.ps");
  EXPECT_EQ(firstDifference(document, model.document(dateOf(document, before))), "");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.txt", "c.txt1pp.ps"}));
}

TEST(Quadplot, DrawsEveryLineOfTheFileAndReportsTheOthers) {
  TempDir dir;
  dir.write("codes.txt",
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : 33x32 (ia)\n"
            "\n"
            "x\n"
            "   \n"
            "4 2 2 1 1 1 1*4 : 2\n"
            "* 4 : 2\n"
            "\n"
            "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 * a * 21 : 112A\n"
            "4 2 2 1 1 1 1");
  const std::string before = todayLine();
  RunResult r = runCombined("quadplot", {"dozen", "codes.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.combined,
            "// Processing codes.txt\n"
            "// line 4 of codes.txt skipped: no numbers\n"
            "// line 5 of codes.txt skipped: a token that is not a number\n"
            "// line 6 of codes.txt skipped: no numbers\n"
            "\n"
            "// Output file; codes.txt12pp.ps\n"
            "3 bouwkamp files in a 1 page postscript document codes.txt12pp.ps\n"
            "with 12 tiling(s) per page.\n");
  const std::string document = dir.read("codes.txt12pp.ps");
  EXPECT_EQ(document, expectedDocument('d',
                                       {"9 33 32 18 15 7 8 14 4 10 1 9 * 9 : 33x32 (ia)",
                                        "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 "
                                        "18 16 42 4 37 33 * 21 : 112A",
                                        "4 2 2 1 1 1 1"},
                                       dateOf(document, before)));
  EXPECT_NE(document.find("[(9) (:) (33x32) (\\(ia\\)) ]\n(9 33 32 18 15 7 8 14 4 10 1 9)\n"),
            std::string::npos);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"codes.txt", "codes.txt12pp.ps"}));
}

// One line for each limit of the drawing, reported in the order of the
// file with the first limit it breaks; a title element of 31 characters is
// too long on a page of 1 only. The documents draw in Ghostscript.
TEST(Quadplot, SkipsEveryEntryItsDocumentCouldNotDraw) {
  const std::string e31(31, 'e');
  struct Case {
    std::string line;
    std::string one;  // the reason on a page of 1, "" when drawn
    std::string six;  // on pages of 6
  };
  const std::vector<Case> cases = {
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : 33x32", "", ""},
      {"* 4 : 2", "no numbers", "no numbers"},
      {"*4 2 2 1 1 1 1", "no numbers", "no numbers"},
      {"9 33 32 18 15 7 8 14 4 10 1 9 abc", "a token that is not a number",
       "a token that is not a number"},
      {"4 2 2 1 1 1 -1", "a token that is not a number", "a token that is not a number"},
      {"4 2 2 1 1 1 1.0", "a token that is not a number", "a token that is not a number"},
      {"9 33", "fewer than three numbers", "fewer than three numbers"},
      {"9 33 32 18 15 7 8 14 4 10 1", "order and sizes differ", "order and sizes differ"},
      {"4 2 2 1 1 1 0", "a width or size of 0", "a width or size of 0"},
      {"4 2 2 1 1 1 1 * Moron 1925", "title does not begin with the order",
       "title does not begin with the order"},
      {"4 2 2 1 1 1 1 *", "title does not begin with the order",
       "title does not begin with the order"},
      {"4 2 2 1 1 1 1 * 004 " + e31, "title element too long", ""},
      {"4 2 2 1 1 1 1 * 4 " + std::string(256, 'e'), "title element too long",
       "title element too long"},
      {"1 1 1 2147483648", "sizes beyond 32 bits", "sizes beyond 32 bits"},
      {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33 * 21 : 112A", "", ""},
  };
  TempDir dir;
  std::string input;
  for (const Case& c : cases) input += c.line + "\n";
  dir.write("c.txt", input);
  std::vector<std::string> documents;
  for (const char* word : {"o", "s"}) {
    const bool one = word == std::string("o");
    std::string console = "// Processing c.txt\n";
    std::vector<std::string> drawn;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::string& reason = one ? cases[i].one : cases[i].six;
      if (reason.empty()) {
        drawn.push_back(cases[i].line);
      } else {
        console += "// line " + std::to_string(i + 1) + " of c.txt skipped: " + reason + "\n";
      }
    }
    const std::string name = one ? "c.txt1pp.ps" : "c.txt6pp.ps";
    const std::string pages = one ? std::to_string(drawn.size()) : "1";
    console += "\n// Output file; " + name + "\n" + std::to_string(drawn.size()) +
               " bouwkamp files in a " + pages + " page postscript document " + name + "\nwith " +
               (one ? "1" : "6") + " tiling(s) per page.\n";
    const std::string before = todayLine();
    RunResult r = run("quadplot", {word, "c.txt"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, console);
    const std::string document = dir.read(name);
    EXPECT_EQ(document, expectedDocument(word[0], drawn, dateOf(document, before)));
    documents.push_back(dir.file(name));
  }
  EXPECT_TRUE(ghostscriptInstalled()) << "this test needs Ghostscript (gs)";
  GhostscriptRun gs = runGhostscript(documents);
  EXPECT_EQ(gs.status, 0) << gs.err;
  EXPECT_EQ(gs.other, "");
  EXPECT_EQ(gs.pages, 2 + 1);
}

TEST(Quadplot, OneAPageAndASecondRunReplacingTheDocument) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n9 33 32 18 15 7 8 14 4 10 1 9\n");
  dir.write("c.txt1pp.ps", std::string(50000, 'x'));
  const std::string before = todayLine();
  for (int round = 0; round < 2; ++round) {
    RunResult r = run("quadplot", {"one", "c.txt"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "// Processing c.txt\n"
              "\n"
              "// Output file; c.txt1pp.ps\n"
              "2 bouwkamp files in a 2 page postscript document c.txt1pp.ps\n"
              "with 1 tiling(s) per page.\n");
    const std::string document = dir.read("c.txt1pp.ps");
    EXPECT_EQ(document, expectedDocument('o', {"4 2 2 1 1 1 1", "9 33 32 18 15 7 8 14 4 10 1 9"},
                                         dateOf(document, before)));
    EXPECT_NE(document.find("%%Page:  2 2\npagebegin\n /SingleBk [\n[(9) (:) (33) (x) (32)]\n"
                            "(9 33 32 18 15 7 8 14 4 10 1 9)] def\n"),
              std::string::npos);
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.txt", "c.txt1pp.ps"}));
}

TEST(Quadplot, EmptyInputGivesADocumentWithoutPages) {
  TempDir dir;
  dir.write("empty.txt", "\nx\n\n");
  const std::string before = todayLine();
  RunResult r = run("quadplot", {"s", "empty.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "// Processing empty.txt\n"
            "\n"
            "// Output file; empty.txt6pp.ps\n"
            "0 bouwkamp files in a 0 page postscript document empty.txt6pp.ps\n"
            "with 6 tiling(s) per page.\n");
  const std::string document = dir.read("empty.txt6pp.ps");
  EXPECT_EQ(document, expectedDocument('s', {}, dateOf(document, before)));
}

TEST(Quadplot, ExampleFilesInGhostscriptForEveryLayout) {
  TempDir dir;
  std::string codes = readFile(sourcePath("examples/tablecode.txt"));
  codes += readFile(sourcePath("examples/bouwkamp.txt"));
  dir.write("examples.txt", codes);
  std::vector<std::string> documents;
  int pages = 0;
  for (std::string word : {"o", "s", "d", "t"}) {
    RunResult r = run("quadplot", {word, "examples.txt"}, dir.path());
    ASSERT_EQ(r.status, 0);
    // "N bouwkamp files in a P page postscript document NAME"
    std::size_t at = r.out.find(" bouwkamp files in a ");
    ASSERT_NE(at, std::string::npos) << r.out;
    pages += std::stoi(r.out.substr(at + 21));
    std::string suffix = word == "o"   ? "1pp.ps"
                         : word == "s" ? "6pp.ps"
                         : word == "d" ? "12pp.ps"
                                       : "20pp.ps";
    documents.push_back(dir.file("examples.txt" + suffix));
  }
  EXPECT_EQ(pages, 11 + 2 + 1 + 1);
  EXPECT_TRUE(ghostscriptInstalled()) << "this test needs Ghostscript (gs)";
  GhostscriptRun gs = runGhostscript(documents);
  EXPECT_EQ(gs.status, 0) << gs.err;
  EXPECT_EQ(gs.other, "");
  EXPECT_EQ(gs.pages, pages);
}

// The document with every cell counted as BouwkampRender finishes it: each
// page's pagebegin defines BouwkampRender anew, and the wrapper goes around
// it there. The count and the operand stack's depth are printed at the end.
std::string countingCells(std::string document) {
  const std::string prologEnd = "%%EndProlog\n";
  const std::size_t at = document.find(prologEnd);
  EXPECT_NE(at, std::string::npos);
  document.insert(at + prologEnd.size(),
                  "/cells 0 def\n"
                  "/realpagebegin /pagebegin load def\n"
                  "/pagebegin {\n"
                  "  realpagebegin\n"
                  "  /realrender /BouwkampRender load def\n"
                  "  /BouwkampRender { realrender /cells cells 1 add def } def\n"
                  "} def\n");
  document.append("(cells ) print cells =only ( ) print count =\n");
  return document;
}

class CatalogueDraws : public ::testing::TestWithParam<char> {};

// Ten thousand generated lines, true tilings with titles of every shape among
// lines that break each limit of the drawing: the console names every line
// left out with the first limit it breaks, the document holds the other
// entries byte for byte, and Ghostscript draws all of them and the filler
// cells, on pages rendered at a low resolution.
TEST_P(CatalogueDraws, EveryEntryWrittenIsDrawn) {
  ASSERT_TRUE(ghostscriptInstalled()) << "this test needs Ghostscript (gs)";
  const PageLayout& layout = *selectPageLayout(std::string(1, GetParam()));
  const GeneratedCatalogue catalogue = generateCatalogue(2026, 10000, true);
  TempDir dir;
  dir.write("codes.txt", catalogue.text);
  const std::string document = "codes.txt" + std::string(layout.outputSuffix);

  CatalogueModel expectedEntries(layout);
  EntryWork work;
  std::string console = "// Processing codes.txt\n";
  std::map<std::string, int> reasons;
  for (std::size_t i = 0; i < catalogue.lines.size(); ++i) {
    const std::string& line = catalogue.lines[i];
    if (line.size() < 2) continue;
    const std::string_view reason =
        formatEntry(line, work) ? modelSkipReason(work.title, work.numbers, layout.titleString)
                                : skip_reason::kNoNumbers;
    ++reasons[std::string(reason)];
    if (reason.empty()) {
      expectedEntries.add(line);
    } else {
      console += "// line " + std::to_string(i + 1) +
                 " of codes.txt skipped: " + std::string(reason) + "\n";
    }
  }
  const CataloguePages pages = countPages(expectedEntries.tilingCount(), layout.tilingsPerPage);
  console += "\n// Output file; " + document + "\n" +
             std::to_string(expectedEntries.tilingCount()) + " bouwkamp files in a " +
             std::to_string(pages.written) + " page postscript document " + document + "\nwith " +
             std::to_string(layout.tilingsPerPage) + " tiling(s) per page.\n";
  // The generator reaches every limit but the lengths of whole strings.
  EXPECT_GE(reasons[""], 2500);
  for (std::string_view reason :
       {skip_reason::kNoNumbers, skip_reason::kNotANumber, skip_reason::kFewerThanThree,
        skip_reason::kOrderAndSizesDiffer, skip_reason::kWidthOrSizeZero,
        skip_reason::kTitleWithoutOrder, skip_reason::kTitleElementTooLong,
        skip_reason::kBeyond32Bits, skip_reason::kNumberTooLong}) {
    EXPECT_GE(reasons[std::string(reason)], 20) << reason;
  }

  RunResult r = run("quadplot", {std::string(1, layout.letter), "codes.txt"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(firstDifference(r.out, console), "");

  const std::string written = dir.read(document);
  const std::size_t dateAt = written.find("%%CreationDate: ") + 16;
  const std::string date = written.substr(dateAt, written.find('\n', dateAt) + 1 - dateAt);
  EXPECT_EQ(firstDifference(written, expectedEntries.document(date)), "");

  dir.write("counted.ps", countingCells(written));
  GhostscriptRun gs = runGhostscript({dir.file("counted.ps")}, "pgmraw", "-r36 -o /dev/null");
  EXPECT_EQ(gs.status, 0) << gs.err.substr(0, 2000);
  EXPECT_EQ(gs.err, "");
  const std::int64_t cells = layout.tilingsPerPage == 1 ? expectedEntries.tilingCount()
                                                        : pages.written * layout.tilingsPerPage;
  EXPECT_EQ(gs.out, "cells " + std::to_string(cells) + " 0\n");
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, CatalogueDraws, ::testing::Values('o', 's', 'd', 't'));

// quadplot with the size of the files it writes limited: the document's
// writes fail halfway, as on a full disk.
RunResult runWithFileSizeLimit(const std::vector<std::string>& args, const std::string& dir,
                               rlim_t bytes) {
  struct rlimit old;
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit limited = old;
  limited.rlim_cur = bytes;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limited);
  RunResult r = run("quadplot", args, dir);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  return r;
}

TEST(Quadplot, DocumentThatCannotBeWritten) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n");
  const std::string console =
      "// Processing c.txt\n"
      "\n"
      "// Output file; c.txt6pp.ps\n";

  dir.write("c.txt6pp.ps", "earlier document\n");
  RunResult r = runWithFileSizeLimit({"s", "c.txt"}, dir.path(), 2000);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, console);
  EXPECT_EQ(r.err, "Cannot open file c.txt6pp.ps for output.\n");
  EXPECT_EQ(dir.read("c.txt6pp.ps"), "earlier document\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.txt", "c.txt6pp.ps"}));

  std::filesystem::remove(dir.file("c.txt6pp.ps"));
  ASSERT_EQ(::symlink("/dev/full", dir.file("c.txt6pp.ps").c_str()), 0);
  r = run("quadplot", {"s", "c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, console);
  EXPECT_EQ(r.err, "Cannot open file c.txt6pp.ps for output.\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("c.txt6pp.ps")));

  std::filesystem::remove(dir.file("c.txt6pp.ps"));
  std::filesystem::create_directory(dir.file("c.txt6pp.ps"));
  r = runCombined("quadplot", {"s", "c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.combined, console + "Cannot open file c.txt6pp.ps for output.\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.txt", "c.txt6pp.ps"}));

  // The document's name leads to the input: the input is never replaced.
  for (auto linkToInput : {::symlink, ::link}) {
    std::filesystem::remove_all(dir.file("c.txt6pp.ps"));
    ASSERT_EQ(linkToInput(dir.file("c.txt").c_str(), dir.file("c.txt6pp.ps").c_str()), 0);
    r = run("quadplot", {"s", "c.txt"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, console);
    EXPECT_EQ(r.err, "Cannot open file c.txt6pp.ps for output.\n");
    EXPECT_EQ(dir.read("c.txt"), "4 2 2 1 1 1 1\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.txt", "c.txt6pp.ps"}));
  }
}

}  // namespace
}  // namespace quad::testing
