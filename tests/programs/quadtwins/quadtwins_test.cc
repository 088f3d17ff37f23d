// quadtwins end to end: the real program in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

TEST(Quadtwins, WritesNeighbouringIsomersOnce) {
  TempDir dir;
  dir.write("X",
            "9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title\n"
            "9 33 32 15 18 8 7 4 14 1 10 9\n"
            "9 32 33 18 14 4 10 15 7 1 9 8\n"
            "4 4 4 2 2 2 1\n"
            "4 4 4 2 2 1 1\n"
            "4 4 4 1 2 2 2\n"
            "3 5 4 4 1 2\n"
            "3 5 4 1 2 2\n"
            "9 9\n"
            "4 5 4 1 2 3 9\n"
            "3 5 4 1 2 3\n"
            "3 5 4 1 2 3");  // identical to the line before; no final newline
  RunResult r = runCombined("quadtwins", {"X"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(maskRunTime(r.combined),
            "Processing bouwkampcode file X for isomers ...\n"
            " isomer 9 33 32 18 15 7 8 14 4 10 1 9\n"
            " isomer 9 33 32 15 18 8 7 4 14 1 10 9\n"
            " isomer 4 4 4 2 2 2 1\n"
            " isomer 4 4 4 2 2 1 1\n"
            " isomer 4 4 4 1 2 2 2\n"
            " isomer 3 5 4 4 1 2\n"
            " isomer 3 5 4 1 2 2\n"
            "line 9 of X skipped: fewer than three numbers\n"
            " isomer 4 5 4 1 2 3 9\n"
            " isomer 3 5 4 1 2 3\n"
            " isomer 3 5 4 1 2 3\n"
            "12 Bouwkampcodes from X processed;\n"
            "10 isomers saved to X.ism\n"
            "This program has run for: T seconds.\n");
  EXPECT_EQ(dir.read("X.ism"),
            "9 33 32 18 15 7 8 14 4 10 1 9\n"
            "9 33 32 15 18 8 7 4 14 1 10 9\n"
            "4 4 4 2 2 2 1\n"
            "4 4 4 2 2 1 1\n"
            "4 4 4 1 2 2 2\n"
            "3 5 4 4 1 2\n"
            "3 5 4 1 2 2\n"
            "4 5 4 1 2 3 9\n"
            "3 5 4 1 2 3\n"
            "3 5 4 1 2 3\n");
}

TEST(Quadtwins, InputsWithoutPairs) {
  struct Case {
    const char* content;
    const char* console;
  };
  const Case cases[] = {
      {"", "0 Bouwkampcodes from X processed;\n"},
      {"\n4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n", "0 Bouwkampcodes from X processed;\n"},
      {"9 33 32 18 15 7 8 14 4 10 1 9\n", "1 Bouwkampcodes from X processed;\n"},
      // the transpose; then a blank line ends the input before a pair
      {"9 33 32 18 15 7 8 14 4 10 1 9\n9 32 33 18 14 4 10 15 7 1 9 8\n\n"
       "9 32 33 18 14 4 10 15 7 1 9 8\n",
       "2 Bouwkampcodes from X processed;\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("X", c.content);
    RunResult r = run("quadtwins", {"X"}, dir.path());
    EXPECT_EQ(r.status, 0) << c.content;
    EXPECT_EQ(r.err, "") << c.content;
    EXPECT_EQ(maskRunTime(r.out), std::string("Processing bouwkampcode file X for isomers ...\n") +
                                      c.console + "This program has run for: T seconds.\n")
        << c.content;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"X"}) << c.content;
  }
}

TEST(Quadtwins, SecondRunAppends) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n");
  run("quadtwins", {"c.txt"}, dir.path());
  run("quadtwins", {"c.txt", "ignored"}, dir.path());
  EXPECT_EQ(dir.read("c.txt.ism"), "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n");
}

TEST(Quadtwins, HelpBannerAndLoadErrors) {
  TempDir dir;
  RunResult help = run("quadtwins", {}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out,
            "written by the quad suite developers\n"
            "version 1.0, December 2026\n"
            "contact: see README.md of the quad suite\n"
            "quadtwins is an application\n"
            "designed to detect isomers in a sorted bouwkampcode file.\n"
            "Isomers are square tilings of the same height and width, with all the same sized "
            "elements, but arranged differently.\n"
            "Usage; quadtwins  'input filename' \n"
            "Output; 'input filename'+'.ism' for isomers              - (if they exist in the "
            "input file) \n");
  RunResult missing = run("quadtwins", {"nothing.txt"}, dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "error; file nothing.txt failed to load exiting.\n");
  RunResult folder = run("quadtwins", {"."}, dir.path());
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.out, "error; file . failed to load exiting.\n");
  EXPECT_TRUE(dir.entries().empty());
}

TEST(Quadtwins, OutputThatCannotBeOpenedOrWritten) {
  TempDir dir;
  dir.write("c.txt", "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n3 5 4 4 1\n3 5 4 1 4\n");
  // A folder in the output's place: every pair reports, and nothing is saved.
  ASSERT_EQ(::mkdir(dir.file("c.txt.ism").c_str(), 0755), 0);
  RunResult r = runCombined("quadtwins", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(maskRunTime(r.combined),
            "Processing bouwkampcode file c.txt for isomers ...\n"
            "Cannot open isomer file c.txt.ism for output.\n"
            " isomer 4 2 2 1 1 1 1\n"
            " isomer 4 2 2 1 1 1 1\n"
            "Cannot open isomer file c.txt.ism for output.\n"
            " isomer 4 2 2 1 1 1 1\n"
            "Cannot open isomer file c.txt.ism for output.\n"
            " isomer 3 5 4 4 1\n"
            " isomer 3 5 4 1 4\n"
            "5 Bouwkampcodes from c.txt processed;\n"
            "This program has run for: T seconds.\n");
  ASSERT_EQ(::rmdir(dir.file("c.txt.ism").c_str()), 0);

  ASSERT_EQ(::symlink("/dev/full", dir.file("c.txt.ism").c_str()), 0);
  r = run("quadtwins", {"c.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot write file c.txt.ism.\n");
  EXPECT_EQ(maskRunTime(r.out),
            "Processing bouwkampcode file c.txt for isomers ...\n"
            " isomer 4 2 2 1 1 1 1\n"
            " isomer 4 2 2 1 1 1 1\n"
            " isomer 4 2 2 1 1 1 1\n"
            " isomer 3 5 4 4 1\n"
            " isomer 3 5 4 1 4\n"
            "5 Bouwkampcodes from c.txt processed;\n"
            "This program has run for: T seconds.\n");
}

}  // namespace
}  // namespace quad::testing
