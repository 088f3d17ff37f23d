// What every program does alike, end to end, one row a program: the help
// banner of a run without arguments, the line for an input that cannot be
// loaded, a second run that appends to the first one's files, and output
// files that cannot be opened or written.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad::testing {
namespace {

// What stands in the place of an output file.
enum class Blocker {
  // A folder can stand in an output file's place because treeOf lists it as "(folder)", so the
  // BlockedOutput test can check that a run leaves it exactly as it was.
  kFolder,   // a folder: the file cannot be opened
  // The link is made with ::symlink in BlockedOutput, and treeOf shows it as "(link to /dev/full)"
  // without following it, so the folder's tree before and after a run compares equal as long as
  // the link is left in place.
  kDevFull,  // a link to /dev/full: the file opens, and every write fails
};

// A run whose output files cannot be opened or written.
struct FailedRun {
  // Joined to the program's name with "_" to form the test's name, and printed by PrintTo, so it
  // needs letters, digits and underscores only, and must be unique among one program's failures.
  std::string what;  // the case, in the test's name
  // The input's path in the run's folder (its folder is made first) and its
  // content.
  std::string input;
  // Written to the input before the blockers are made, so a blocker never takes the input's own
  // place.
  std::string content;
  // Each entry is made after the input, as a folder for kFolder and as a symbolic link for
  // kDevFull. An empty list blocks nothing, as in the missing_folder rows, where the output cannot
  // be opened because its folder part does not exist.
  std::vector<std::pair<std::string, Blocker>> blocked = {};  // by output name
  // Standard output and error on one descriptor, run time masked, and the
  // lines of it that go to standard error.
  std::string console;
  // Must appear within `console` as whole lines and in the same order, since withoutLines takes
  // them out of `console` to get the expected standard output of the run with separate streams.
  std::string err;
};

// Two runs on c.txt, the second with one more argument, which is ignored.
struct Rerun {
  // Written once to c.txt before the first run. The expected tree keeps c.txt with this content,
  // so a run that changed its input would fail.
  std::string content;
  // Both runs are compared against this same text, so nothing printed may depend on whether output
  // files exist already.
  std::string console;  // standard output of each run, run time masked; standard error stays empty
  // After run k, each file is expected to hold its content k times; for quadbracket, c.txt.qgroup
  // holds "4 2 2 (1,1)(1,1)\n" twice after the second run.
  std::map<std::string, std::string> files;  // every file one run writes, by name
};

// One program's texts and files where every program is run alike.
struct Program {
  // Passed to run and runCombined as the program to start, and used as the suffix of every test
  // name, so it must be unique among the rows of kEveryProgram.
  std::string name;
  // argsFor puts these words before the arguments of the load-error, second-run and failure runs,
  // but the Help test runs with no arguments at all, so they are left out there.
  std::vector<std::string> layout = {};  // quadplot's layout word, before the input
  // The console of a run without arguments, run time masked, and its number
  // of lines; empty where the program's own tests check it.
  std::string help = "";
  // Compared with the count of '\n' in the unmasked standard output, a second check next to the
  // masked text. It stays 0 where help is empty, since such rows are never run by Help.
  long helpLines = 0;
  // The line on standard output for an input X that cannot be loaded: first
  // + X + second.
  std::pair<std::string, std::string> loadError;
  // SecondRun dereferences this with no check, which holds because only rows where it has a value
  // are instantiated there.
  std::optional<Rerun> rerun = std::nullopt;  // none where the program's own tests check it
  // Each entry becomes its own BlockedOutput case through everyFailedRun; an empty list gives the
  // program no such case.
  std::vector<FailedRun> failures = {};
};

// Every text in a row is compared character for character with the program's output, so leading
// and trailing blanks and the exact spelling must match. Here the expected console shows one
// "Cannot open" line for each of the two input codes, and with a blocked output the "saved to"
// line does not appear.
const Program kBracket{
    .name = "quadbracket",
    .help =
        "quadbracket changes tablecodes into bouwkampcodes.\n"
        "The format for running the program is;\n"
        "usage: quadbracket filename  \n"
        "output is ;  filename+'.qgroup'\n"
        "written by the quad suite developers; contact: see README.md of the quad suite\n"
        "version 1.0, December 2026\n",
    .helpLines = 6,
    .loadError = {"error; file ", " failed to load\n"},
    .rerun = Rerun{.content = "4 2 2 1 1 1 1\n",
                   .console = "Processing tablecode into bouwkampcode ...\n"
                              "1 tablecodes from c.txt processed;\n"
                              "1 bouwkampcodes saved to c.txt.qgroup\n"
                              "This program has run for: T seconds.\n",
                   .files = {{"c.txt.qgroup", "4 2 2 (1,1)(1,1)\n"}}},
    .failures = {{.what = "folder_in_place",
                  .input = "c.txt",
                  .content = "4 2 2 1 1 1 1\n3 5 5\n",
                  .blocked = {{"c.txt.qgroup", Blocker::kFolder}},
                  .console = "Processing tablecode into bouwkampcode ...\n"
                             "Cannot open file c.txt.qgroup for output.\n"
                             "Cannot open file c.txt.qgroup for output.\n"
                             "2 tablecodes from c.txt processed;\n"
                             "This program has run for: T seconds.\n",
                  .err = "Cannot open file c.txt.qgroup for output.\n"
                         "Cannot open file c.txt.qgroup for output.\n"},
                 {.what = "dev_full",
                  .input = "c.txt",
                  .content = "4 2 2 1 1 1 1\n3 5 5\n",
                  .blocked = {{"c.txt.qgroup", Blocker::kDevFull}},
                  .console = "Processing tablecode into bouwkampcode ...\n"
                             "Cannot write file c.txt.qgroup.\n"
                             "2 tablecodes from c.txt processed;\n"
                             "This program has run for: T seconds.\n",
                  .err = "Cannot write file c.txt.qgroup.\n"}}};

// The rerun echoes each code as written to qnorm-c.txt, each number followed by a blank: "5 3 7"
// comes back as "5 7 3 ", with width and height swapped. The file receives the same three lines,
// once per run.
const Program kNorm{
    .name = "quadnorm",
    .help =
        " Bouwkamp code is named after C. J. Bouwkamp, who introduced it\n"
        " The purpose of bouwkampcode is to provide a concise notation for dissections\n"
        " of rectangles (and squares) into squares. \n"
        " quadnorm is an application\n"
        " designed to read a squared rectangle or squared square bouwkampcode\n"
        " and produce the canonical code of that tiling, in tablecode.\n"
        " tablecode is bouwkampcode without parentheses and commas.\n"
        " The parenthesis around a group of numbers in bouwkampcode means squares, with sizes "
        "given "
        "by the numbers, \n"
        " have their tops at the same height and are contiguous from left to right.\n"
        " tablecode consists of a string of numbers, firstly the number of squares in the "
        "dissection,\n"
        " called the order, then the width and height of the dissection, then the sizes of the "
        "squares, \n"
        " called the elements, in order from the top left to the right, then filling the remaining "
        "gaps, \n"
        " from left to right until the bottom of the dissection is reached and the dissection is "
        "tiled. \n"
        " A squared square or squared rectangle can be rotated and reflected in 8 ways\n"
        " each of the 8 ways has a different bouwkampcode. One of those 8 codes is the canonical "
        "code of that tiling.\n"
        " For perfect squarings it is the code with the largest corner element in the top left "
        "square, and the larger \n"
        " of the 2 elements adjacent to it on it's right.  For imperfect squarings the same rule "
        "applies but further \n"
        " elements of the 8 codes may need to be compared, element by element, the canonical code "
        "is "
        "the largest code\n"
        " lexicographically speaking, based on numerical comparison of corresponding elements in "
        "the "
        "canonical code. \n"
        " Bouwkampcode can be converted to tablecode by replacing the commas and parentheses with "
        "spaces.\n"
        " Tablecode can be converted to bouwkampcode by using the quadbracket program.\n"
        " quadbracket, quadnorm and the other programs of the quad suite are built from its source "
        "tree\n"
        " quadnorm usage; quadnorm filename\n"
        " written by the quad suite developers\n"
        " version 1.0, December 2026\n"
        " contact: see README.md of the quad suite\n",
    .helpLines = 26,
    .loadError = {" error; file ", " failed to load\n"},
    .rerun = Rerun{.content = "4 2 2 1 1 1 1\n5 3 7\n9 32 33 18 14 4 10 15 7 1 9 8\n",
                   .console = " Processing bouwkampcodes...\n"
                              "4 2 2 1 1 1 1 \n"
                              "5 7 3 \n"
                              "9 33 32 18 15 7 8 14 4 10 1 9 \n"
                              " 3 bouwkampcodes from file c.txt processed.\n"
                              " 3 bouwkampcodes saved to qnorm-c.txt\n"
                              " This program has run for: T seconds.\n",
                   .files = {{"qnorm-c.txt",
                              "4 2 2 1 1 1 1 \n5 7 3 \n9 33 32 18 15 7 8 14 4 10 1 9 \n"}}},
    // The prefix lands in front of the folder part: qnorm-data/sq.txt cannot
    // be made while no folder qnorm-data exists. Every line is still echoed
    // and processed, none is saved.
    .failures = {{.what = "missing_folder",
                  .input = "data/sq.txt",
                  .content = "4 2 2 1 1 1 1\n5 3 7\n",
                  .console = " Processing bouwkampcodes...\n"
                             " Cannot open file qnorm-data/sq.txt for output.\n"
                             "4 2 2 1 1 1 1 \n"
                             " Cannot open file qnorm-data/sq.txt for output.\n"
                             "5 7 3 \n"
                             " 2 bouwkampcodes from file data/sq.txt processed.\n"
                             " 0 bouwkampcodes saved to qnorm-data/sq.txt\n"
                             " This program has run for: T seconds.\n",
                  .err = " Cannot open file qnorm-data/sq.txt for output.\n"
                         " Cannot open file qnorm-data/sq.txt for output.\n"},
                 {.what = "dev_full",
                  .input = "c.txt",
                  .content = "4 2 2 1 1 1 1\n5 3 7\n",
                  .blocked = {{"qnorm-c.txt", Blocker::kDevFull}},
                  .console = " Processing bouwkampcodes...\n"
                             "4 2 2 1 1 1 1 \n"
                             "5 7 3 \n"
                             " Cannot write file qnorm-c.txt.\n"
                             " 2 bouwkampcodes from file c.txt processed.\n"
                             " 0 bouwkampcodes saved to qnorm-c.txt\n"
                             " This program has run for: T seconds.\n",
                  .err = " Cannot write file qnorm-c.txt.\n"}}};

// The eight orientation codes of "5 3 7" and the empty line after them.
const std::string kHeaderBlock =
    "5 7 3 \n5 7 3 \n5 7 3 \n5 7 3 \n5 3 7 \n5 3 7 \n5 3 7 \n5 3 7 \n\n";

// Its own tests run it twice on one file.
const Program kOrbit{
    .name = "quadorbit",
    .help =
        " quadorbit is an application\n"
        " designed to read a single bouwkampcode of a squared rectangle\n"
        " or squared square and produce all the rotations and reflections.\n"
        " of that tiling, also in bouwkampcode\n"
        " usage; quadorbit filename\n"
        " written by the quad suite developers\n"
        " version 1.0, December 2026\n"
        " contact: see README.md of the quad suite\n",
    .helpLines = 8,
    .loadError = {" error; file ", " failed to load\n"},
    .failures = {{.what = "missing_folder",
                  .input = "dir/codes.txt",
                  .content = "5 7 3\n",
                  .console = " Processing bouwkampcodes...\n"
                             " Cannot open file qorbit-dir/codes.txt for output.\n" +
                             kHeaderBlock +
                             " 1 bouwkampcodes from file dir/codes.txt processed.\n"
                             " 0 bouwkampcodes saved to qorbit-dir/codes.txt\n"
                             " This program has run for: T seconds.\n",
                  .err = " Cannot open file qorbit-dir/codes.txt for output.\n"},
                 {.what = "dev_full",
                  .input = "c.txt",
                  .content = "5 7 3\n",
                  .blocked = {{"qorbit-c.txt", Blocker::kDevFull}},
                  .console = " Processing bouwkampcodes...\n" + kHeaderBlock +
                             " Cannot write file qorbit-c.txt.\n"
                             " 1 bouwkampcodes from file c.txt processed.\n"
                             " 0 bouwkampcodes saved to qorbit-c.txt\n"
                             " This program has run for: T seconds.\n",
                  .err = " Cannot write file qorbit-c.txt.\n"}}};

// The rerun input holds simple codes only, so c.txt-smp.txt is the only file in `files`, and the
// expected tree shows that no c.txt-cmp.txt is made. In the failure row both outputs are blocked,
// one by each kind of blocker, so the console mixes two open failures, with their " -compound"
// echoes, and a single write failure.
const Program kSieve{
    .name = "quadsieve",
    .help =
        "quadsieve is an application\n"
        "designed to detect compound rectangles in a bouwkampcode file.\n"
        "Bouwkampcode encodes a tiling with squares as a string of numbers.\n"
        "each line in a bouwkampcode file is of the form;\n"
        "order(n) width height e[1] e[2] ... e[n]\n"
        "where the elements e[1] to e[n] are the sizes of the squares,\n"
        "the order is the number of squares and height and width are \n"
        "the dimensions of the squared rectangle or squared square.\n"
        "\n"
        "Bouwkampcode has two forms;\n"
        "1/ With parentheses and commas, here called bouwkampcode. \n"
        "2/ Without parentheses and commas, here called tablecode. \n"
        "Both forms describe the same tiling of the rectangle by squares.\n"
        "The form with parentheses and commas says more: it also records\n"
        "the graph that generated the tiling.\n"
        "Each group in parentheses stands for one vertex of that graph,\n"
        "and the elements of a group, separated by commas, are the edges\n"
        "that leave the vertex, in their cyclic order.\n"
        "\n"
        "A tablecode gives the tiling alone, and several different graphs\n"
        "can generate one and the same tiling.\n"
        "A canonical graph can still be built from a tablecode:\n"
        "each row of adjacent squares whose tops lie at one height\n"
        "becomes a vertex, and the elements of that row are its edges.\n"
        "Adjacent vertices at the same height are merged in this way,\n"
        "so the graph has the fewest vertices possible.\n"
        "That graph can be tested: either it shows a rectangle\n"
        "inside the tiling, and the tiling is compound,\n"
        "or it is 3-connected, and the tiling is simple.\n"
        "But the merging does not always give a 2-connected graph,\n"
        "and it fails for imperfect tilings,\n"
        "those in which two squares of the same size\n"
        "are adjacent to each other.\n"
        "\n"
        "\n"
        "An algorithm which captures all cases can be based on the definition of a compound;\n"
        "- A compound squared rectangle or compound squared square contains at least one "
        "rectangle\n"
        "- and or dissected square in the dissection, smaller than the entire dissected square or "
        "rectangle.\n"
        "The algorithm must detect a smaller rectangle, or dissected sub-square in the "
        "bouwkampcode\n"
        "for a square tiled rectangle or square.\n"
        "An analysis of all possible cases suggests an algorithm based on counting total squares "
        "and "
        "rectangles\n"
        " in the dissection.\n"
        "The algorithm must distinguish the following cases where n is the order;\n"
        "Compound simple identification based on counts of total squares, counts of rectangles, "
        "sizes of rectangles\n"
        "n is order, s is count of squares, r is count of rectangles, wh is the width height of "
        "the "
        "dissected rectangle\n"
        "r1 is first rectangle, r2 second rectangle, if it exists etc\n"
        "(ia) is (imperfects adjacent - imperfect square tilings with squares the same size "
        "adjacent "
        "to each other)\n"
        "(ina) is (imperfects non adjacent)\n"
        " - adjacent squares in an imperfect square tiling (ia) produce a 2x1 rectangle inclusion\n"
        " - as a result imperfect squared squares or imperfect squared rectangles with adjacent "
        "squares \n"
        " - the same size, will always be compound\n"
        " (s) is a compound dissected by sub-square(s)\n"
        " (r) is a compound dissected by rectangle(s)\n"
        " (rs) is a compound dissected by rectangle(s) and sub-square(s)\n"
        "spsr is simple perfect squared rectangle\n"
        "sisr is simple imperfect squared rectangle\n"
        "spss is simple perfect squared square\n"
        "siss is simple imperfect squared square\n"
        "cpsr is compound perfect squared rectangle\n"
        "cisr is  compound imperfect squared rectangle\n"
        "cpss is compound perfect squared square\n"
        "ciss is  compound imperfect squared square\n"
        "\n"
        "Dissection Types       s = f(n)         Rectangle counts,        Inequalities   \n"
        "============----======-----========================\n"
        "spsr, sisr(ina)\t\t\t\ts == n\t\t\tr == 1\t\tr1 = wh\t\t\t\t\t\t\t\t\n"
        "spss, siss(ina)\t\t\t\ts == n+1\t\tr == 0\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
        "cpsr(r), cisr(ia)\t\t\t\ts == n\t\t\tr >= 2   \tr1 = wh, r2 < wh, .. rj <wh\t\n"
        "cpsr(s), cisr(s)(ia)\t\ts >= n+1\t\tr == 1  \tr1 = wh\t\t\t\t\t\t\t\t\n"
        "cpsr(rs), cisr(rs)(ia)\t\ts >= n+1\t\tr >= 2  \tr1 = wh, r2 < wh, .. rj <wh\t\n"
        "cpss(r), ciss(r)(ia)\t\ts == n+1\t\tr >= 1  \tr1 < wh, r2 < wh, .. rj <wh\t\n"
        "cpss(s),ciss(s)(ia)\t\ts >= n+2\t\tr == 0\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
        "cpss(rs), ciss(rs)(ia)\t\ts >= n+2\t\tr >= 1\t\tr1 < wh, r2 < wh, .. rj <wh\t\n"
        "==============================================\n"
        "Analysis of the above table shows only the first two lines are needed to distinguish "
        "simples and compounds\n"
        "\n"
        "quadsieve separates tablecodes into compound and simple files\n"
        "The format for running the program is;\n"
        "quadsieve 'inputfilename'  \n"
        "output is 2 files ;\n"
        "inputfile-cmp.txt are compound tablecodes from inputfile\n"
        "inputfile-smp.txt are simple tablecodes from inputfile\n"
        "\n"
        "\n"
        "written by the quad suite developers; contact: see README.md of the quad suite\n"
        "version 1.0, December 2026\n",
    .helpLines = 86,
    .loadError = {"error; file ", " failed to load\n"},
    // Simples alone: no compound file is made.
    .rerun = Rerun{.content = "2 2 1 1 1\n9 33 32 18 15 7 8 14 4 10 1 9 * a\n",
                   .console = "Processing bouwkampcode into compound and simple ...\n"
                              "2 Bouwkampcodes from c.txt processed;\n"
                              "2 Simples saved to c.txt-smp.txt\n"
                              "This program has run for: T seconds.\n",
                   .files = {{"c.txt-smp.txt", "2 2 1 1 1\n9 33 32 18 15 7 8 14 4 10 1 9 * a\n"}}},
    // The compound file cannot be opened; the simple file opens, but
    // writing it fails.
    .failures = {
        {.what = "folder_and_dev_full",
         .input = "c.txt",
         .content = "4 2 2 1 1 1 1\n2 2 1 1 1\n3 5 5\n",
         .blocked = {{"c.txt-cmp.txt", Blocker::kFolder}, {"c.txt-smp.txt", Blocker::kDevFull}},
         .console = "Processing bouwkampcode into compound and simple ...\n"
                    "Cannot open file c.txt-cmp.txt for output.\n"
                    " -compound 4 2 2 1 1 1 1\n"
                    "Cannot open file c.txt-cmp.txt for output.\n"
                    " -compound 3 5 5\n"
                    "Cannot write file c.txt-smp.txt.\n"
                    "3 Bouwkampcodes from c.txt processed;\n"
                    "This program has run for: T seconds.\n",
         .err = "Cannot open file c.txt-cmp.txt for output.\n"
                "Cannot open file c.txt-cmp.txt for output.\n"
                "Cannot write file c.txt-smp.txt.\n"}}};

// Its load-error line ends in " failed to load exiting.\n", unlike those of the other rows. In
// folder_in_place the open failure is printed once before each of the three groups of isomers,
// two, one and two lines, not once per line.
const Program kTwins{
    .name = "quadtwins",
    .help =
        "written by the quad suite developers\n"
        "version 1.0, December 2026\n"
        "contact: see README.md of the quad suite\n"
        "quadtwins is an application\n"
        "designed to detect isomers in a sorted bouwkampcode file.\n"
        "Isomers are square tilings of the same height and width, with all the same sized "
        "elements, but arranged differently.\n"
        "Usage; quadtwins  'input filename' \n"
        "Output; 'input filename'+'.ism' for isomers              - (if they exist in the "
        "input file) \n",
    .helpLines = 8,
    .loadError = {"error; file ", " failed to load exiting.\n"},
    .rerun = Rerun{.content = "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n",
                   .console = "Processing bouwkampcode file c.txt for isomers ...\n"
                              " isomer 4 2 2 1 1 1 1\n"
                              " isomer 4 2 2 1 1 1 1\n"
                              "2 Bouwkampcodes from c.txt processed;\n"
                              "2 isomers saved to c.txt.ism\n"
                              "This program has run for: T seconds.\n",
                   .files = {{"c.txt.ism", "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n"}}},
    // Every pair reports the file it cannot open, and nothing is saved.
    .failures = {{.what = "folder_in_place",
                  .input = "c.txt",
                  .content = "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n3 5 4 4 1\n3 5 4 1 4\n",
                  .blocked = {{"c.txt.ism", Blocker::kFolder}},
                  .console = "Processing bouwkampcode file c.txt for isomers ...\n"
                             "Cannot open isomer file c.txt.ism for output.\n"
                             " isomer 4 2 2 1 1 1 1\n"
                             " isomer 4 2 2 1 1 1 1\n"
                             "Cannot open isomer file c.txt.ism for output.\n"
                             " isomer 4 2 2 1 1 1 1\n"
                             "Cannot open isomer file c.txt.ism for output.\n"
                             " isomer 3 5 4 4 1\n"
                             " isomer 3 5 4 1 4\n"
                             "5 Bouwkampcodes from c.txt processed;\n"
                             "This program has run for: T seconds.\n",
                  .err = "Cannot open isomer file c.txt.ism for output.\n"
                         "Cannot open isomer file c.txt.ism for output.\n"
                         "Cannot open isomer file c.txt.ism for output.\n"},
                 {.what = "dev_full",
                  .input = "c.txt",
                  .content = "4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n4 2 2 1 1 1 1\n3 5 4 4 1\n3 5 4 1 4\n",
                  .blocked = {{"c.txt.ism", Blocker::kDevFull}},
                  .console = "Processing bouwkampcode file c.txt for isomers ...\n"
                             " isomer 4 2 2 1 1 1 1\n"
                             " isomer 4 2 2 1 1 1 1\n"
                             " isomer 4 2 2 1 1 1 1\n"
                             " isomer 3 5 4 4 1\n"
                             " isomer 3 5 4 1 4\n"
                             "Cannot write file c.txt.ism.\n"
                             "5 Bouwkampcodes from c.txt processed;\n"
                             "This program has run for: T seconds.\n",
                  .err = "Cannot write file c.txt.ism.\n"}}};

// The input line "2 2 4 2 2" is processed but not echoed as crossed, so three codes are counted as
// processed while two "crossed" lines appear, and with a blocked output the count saved stays 0.
const Program kMeet{.name = "quadmeet",
                    .help =
                        " quadmeet is an application\n"
                        " designed to detect crosses in a bouwkampcode file.\n"
                        " usage; quadmeet filename\n"
                        " written by the quad suite developers\n"
                        " version 1.0, December 2026\n"
                        " contact: see README.md of the quad suite\n",
                    .helpLines = 6,
                    .loadError = {" error; file ", " failed to load\n"},
                    .rerun = Rerun{.content = "4 2 2 1 1 1 1 * t\n",
                                   .console = " Processing bouwkampcode for crosses...\n"
                                              " crossed 4 2 2 1 1 1 1 * t\n"
                                              " 1 bouwkampcode(s from file c.txt processed.\n"
                                              " 1 tilings with cross(es) saved to c.txt.qmeet\n"
                                              " This program has run for: T seconds.\n",
                                   .files = {{"c.txt.qmeet", "4 2 2 1 1 1 1 * t\n"}}},
                    // Found and echoed, but not saved: the summary still speaks of the
                    // tilings found with a cross, and counts none as saved.
                    .failures = {{.what = "folder_in_place",
                                  .input = "c.txt",
                                  .content = "4 2 2 1 1 1 1\n2 2 4 2 2\n8 2 4 1 1 1 1 1 1 1 1\n",
                                  .blocked = {{"c.txt.qmeet", Blocker::kFolder}},
                                  .console = " Processing bouwkampcode for crosses...\n"
                                             " Cannot open file c.txt.qmeet for output.\n"
                                             " crossed 4 2 2 1 1 1 1\n"
                                             " Cannot open file c.txt.qmeet for output.\n"
                                             " crossed 8 2 4 1 1 1 1 1 1 1 1\n"
                                             " 3 bouwkampcode(s from file c.txt processed.\n"
                                             " 0 tilings with cross(es) saved to c.txt.qmeet\n"
                                             " This program has run for: T seconds.\n",
                                  .err = " Cannot open file c.txt.qmeet for output.\n"
                                         " Cannot open file c.txt.qmeet for output.\n"},
                                 {.what = "dev_full",
                                  .input = "c.txt",
                                  .content = "4 2 2 1 1 1 1\n2 2 4 2 2\n8 2 4 1 1 1 1 1 1 1 1\n",
                                  .blocked = {{"c.txt.qmeet", Blocker::kDevFull}},
                                  .console = " Processing bouwkampcode for crosses...\n"
                                             " crossed 4 2 2 1 1 1 1\n"
                                             " crossed 8 2 4 1 1 1 1 1 1 1 1\n"
                                             " Cannot write file c.txt.qmeet.\n"
                                             " 3 bouwkampcode(s from file c.txt processed.\n"
                                             " 0 tilings with cross(es) saved to c.txt.qmeet\n"
                                             " This program has run for: T seconds.\n",
                                  .err = " Cannot write file c.txt.qmeet.\n"}}};

// Without an argument it prints two lines and goes on as on an empty input.
const Program kRim{
    .name = "quadrim",
    .help =
        "quadrim is an application\n"
        "designed to detect largest elements not on boundary in a bouwkampcode file.\n"
        "Processing bouwkampcode  ...\n"
        "0 tilings saved with largest element not on boundary \n"
        "This program has run for: T seconds.\n",
    .helpLines = 5,
    .loadError = {"error; file ", " failed to load\n"},
    .rerun = Rerun{.content = "18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n",
                   .console = "Processing bouwkampcode  ...\n"
                              "2 not on boundary 18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n"
                              "1 tilings saved with largest element not on boundary \n"
                              "This program has run for: T seconds.\n",
                   .files = {{"c.txt.enb", "18 6 4 2 1 1 1 1 1 2 1 1 1 1 1 1 1 1 1 1 1\n"}}},
    // Two largest squares off the rim: the line is tried twice.
    .failures = {{.what = "folder_in_place",
                  .input = "c.txt",
                  .content = "18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n",
                  .blocked = {{"c.txt.enb", Blocker::kFolder}},
                  .console = "Processing bouwkampcode  ...\n"
                             "Cannot open file c.txt.enb for output.\n"
                             "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
                             "Cannot open file c.txt.enb for output.\n"
                             "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
                             "0 tilings saved with largest element not on boundary \n"
                             "This program has run for: T seconds.\n",
                  .err = "Cannot open file c.txt.enb for output.\n"
                         "Cannot open file c.txt.enb for output.\n"},
                 {.what = "dev_full",
                  .input = "c.txt",
                  .content = "18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n",
                  .blocked = {{"c.txt.enb", Blocker::kDevFull}},
                  .console = "Processing bouwkampcode  ...\n"
                             "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
                             "2 not on boundary 18 6 4 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 1\n"
                             "Cannot write file c.txt.enb.\n"
                             "0 tilings saved with largest element not on boundary \n"
                             "This program has run for: T seconds.\n",
                  .err = "Cannot write file c.txt.enb.\n"}}};

// Its smallest perfect compound is a line of 41 sizes: its own tests check
// what it writes against the model of compounds.
const Program kInlay{
    .name = "quadinlay",
    .help =
        " quadinlay is an application\n"
        " designed to substitute a squared square inside each element \n"
        " of another squared square to produce compound perfect squared squares (CPSSs).\n"
        " input is squared square bouwkampcode (or tablecode) and output files are tablecode\n"
        " usage; quadinlay filename\n"
        " written by the quad suite developers\n"
        " version 1.0, December 2026\n"
        " contact: see README.md of the quad suite\n",
    .helpLines = 8,
    .loadError = {" error; file ", " failed to load\n"},
    // The 112 square in itself: perfect compounds to write.
    .failures = {
        {.what = "dev_full",
         .input = "c.txt",
         .content = "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33\n",
         .blocked = {{"cpss-c.txt", Blocker::kDevFull}},
         .console = " Processing bouwkampcodes to create compound perfect squared "
                    "squares (CPSSs) ...\n"
                    " Cannot write file cpss-c.txt.\n"
                    " 0 bouwkampcodes saved to cpss-c.txt\n"
                    " This program has run for: T seconds.\n",
         .err = " Cannot write file cpss-c.txt.\n"}}};

// One input code gives four output codes, so with no folder css-sub the open failure is told four
// times, once per code. The failure consoles have no "processed" line, unlike the second run's
// console.
const Program kInset{
    .name = "quadinset",
    .help =
        " quadinset is an application\n"
        " designed to substitute a squared square inside each element \n"
        " of another squared square to produce compound squared squares (CSSs).\n"
        " input is squared square bouwkampcode (or tablecode) and output files are tablecode\n"
        " usage; quadinset filename\n"
        " written by the quad suite developers\n"
        " version 1.0, December 2026\n"
        " contact: see README.md of the quad suite\n",
    .helpLines = 8,
    .loadError = {" error; file ", " failed to load\n"},
    .rerun = Rerun{.content = "4 2 2 1 1 1 1\n",
                   .console = " Processing bouwkampcodes to create compound squared squares, "
                              "CSSs ...\n"
                              " 1 bouwkampcodes from file c.txt processed.\n"
                              " 4 bouwkampcodes saved to css-c.txt\n"
                              " This program has run for: T seconds.\n",
                   .files = {{"css-c.txt",
                              "7 4 4 1 1 2 1 1 2 2 \n"
                              "7 4 4 2 1 1 1 1 2 2 \n"
                              "7 4 4 2 2 1 1 2 1 1 \n"
                              "7 4 4 2 2 2 1 1 1 1 \n"}}},
    // The prefix lands in front of the folder part: css-sub/ does not exist.
    .failures = {{.what = "missing_folder",
                  .input = "sub/c.txt",
                  .content = "4 2 2 1 1 1 1\n",
                  .console = " Processing bouwkampcodes to create compound squared squares, "
                             "CSSs ...\n"
                             " Cannot open file css-sub/c.txt for output.\n"
                             " Cannot open file css-sub/c.txt for output.\n"
                             " Cannot open file css-sub/c.txt for output.\n"
                             " Cannot open file css-sub/c.txt for output.\n"
                             " 0 bouwkampcodes saved to css-sub/c.txt\n"
                             " This program has run for: T seconds.\n",
                  .err = " Cannot open file css-sub/c.txt for output.\n"
                         " Cannot open file css-sub/c.txt for output.\n"
                         " Cannot open file css-sub/c.txt for output.\n"
                         " Cannot open file css-sub/c.txt for output.\n"},
                 {.what = "dev_full",
                  .input = "c.txt",
                  .content = "4 2 2 1 1 1 1\n",
                  .blocked = {{"css-c.txt", Blocker::kDevFull}},
                  .console = " Processing bouwkampcodes to create compound squared squares, "
                             "CSSs ...\n"
                             " Cannot write file css-c.txt.\n"
                             " 0 bouwkampcodes saved to css-c.txt\n"
                             " This program has run for: T seconds.\n",
                  .err = " Cannot write file css-c.txt.\n"}}};

// A second run and failing outputs: its own tests, which follow every
// picture file and run it through Ghostscript.
const Program kNest{.name = "quadnest",
                    .help =
                        " quadnest is an application\n"
                        " designed to take a squared square bouwkampcode file \n"
                        " and produce 'fractal' squared squares\n"
                        " drawing procedures: the quad suite's nested-square PostScript\n"
                        " web: see README.md of the quad suite\n"
                        " usage; quadnest filename\n"
                        " written by the quad suite developers\n"
                        " version 1.0, December 2026\n"
                        " contact: see README.md of the quad suite\n",
                    .helpLines = 9,
                    .loadError = {" error; file ", " failed to load\n"}};

// It replaces its document on every run; its own tests check the banner,
// the document and a document that cannot be written.
const Program kPlot{
    .name = "quadplot", .layout = {"s"}, .loadError = {"could not open file ", "\n"}};

// The order of this list is the order of the instances in each suite. The rows have static
// lifetime, so the pointers here, and the FailedRun pointers made by everyFailedRun, stay valid
// for the whole test run.
const Program* const kEveryProgram[] = {&kBracket, &kNorm,  &kOrbit, &kSieve, &kTwins, &kMeet,
                                        &kRim,     &kInlay, &kInset, &kNest,  &kPlot};

// The programs whose row `has` a part.
std::vector<const Program*> programsWith(bool (*has)(const Program&)) {
  // Keeps the order of kEveryProgram, so the instance order is stable from run to run.
  std::vector<const Program*> programs;
  for (const Program* program : kEveryProgram) {
    // `has` is a plain function pointer, so only lambdas without captures can be passed, as at
    // both call sites.
    if (has(*program)) programs.push_back(program);
  }
  return programs;
}

// googletest finds this overload for the const Program* parameter and prints the program's name in
// failure messages in place of a pointer value.
void PrintTo(const Program* program, std::ostream* os) { *os << program->name; }

std::string programName(const ::testing::TestParamInfo<const Program*>& info) {
  // Becomes the last part of each test's name, for instance
  // AllPrograms/Help.IsPrintedAndNothingIsWritten/quadbracket, so each name must be unique and
  // valid as an identifier.
  return info.param->name;
}

// The arguments of a run of `program`: its layout word, then `args`.
std::vector<std::string> argsFor(const Program& program, const std::vector<std::string>& args) {
  // Copies the layout, so the row stays unchanged; for quadplot and {"c.txt"} the result is {"s",
  // "c.txt"}, and for the other rows it is `args` alone.
  std::vector<std::string> all = program.layout;
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

// Every entry below `dir` by its path relative to it: a regular file's
// content, "(folder)" for a folder, "(link to T)" for a symbolic link, which
// is not followed.
std::map<std::string, std::string> treeOf(const TempDir& dir) {
  namespace fs = std::filesystem;
  // A std::map keeps its keys sorted, so two trees compare equal whatever order the directory
  // iterator walks in.
  std::map<std::string, std::string> tree;
  // The recursive iterator does not go into linked folders by default, so a link is listed once
  // and never walked through.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path())) {
    // Keys are relative paths, such as "data/sq.txt", so an expected tree can be written without
    // knowing the temporary folder's location.
    const std::string path = fs::relative(entry.path(), dir.path()).string();
    // Tested before is_directory and before reading, because both of those follow the link: a link
    // to /dev/full would otherwise be read as a file.
    if (entry.is_symlink()) {
      tree[path] = "(link to " + fs::read_symlink(entry.path()).string() + ")";
    } else if (entry.is_directory()) {
      tree[path] = "(folder)";
    } else {
      // Only regular files and other entries that are neither folders nor links get here; their
      // whole content becomes the value, so an appended line shows up as a changed string.
      tree[path] = readFile(entry.path().string());
    }
  }
  return tree;
}

// `console` without the lines of `err`, taken out in their order: what
// standard output alone shows of a run whose two streams `console` shows.
std::string withoutLines(const std::string& console, const std::string& err) {
  // The lines of standard output, kept in the order they stand in `console`.
  std::string out;
  // Only grows by the lengths of matched lines, so it never goes past err.size(), and the compare
  // below is always given a valid position.
  std::size_t found = 0;  // the length of `err` found so far
  for (std::size_t begin = 0; begin < console.size();) {
    // A last line with no '\n' makes find return npos, and the min with size() - 1 ends it at the
    // text's end; for "A\nB", the second line runs from 2 to 3.
    const std::size_t end = std::min(console.find('\n', begin), console.size() - 1) + 1;
    const std::string_view line(console.data() + begin, end - begin);
    // A line is taken as standard error only when it equals the next unmatched part of `err`. For
    // console "A\nE\nB\n" and err "E\n": "A\n" stays, "E\n" matches and found becomes 2, and "B\n"
    // stays, since comparing from position 2 gives an empty string. The result is "A\nB\n".
    if (err.compare(found, line.size(), line) == 0) {
      found += line.size();
    } else {
      out.append(line);
    }
    // Moves to the character after the line's '\n', so every character of `console` ends in
    // exactly one line.
    begin = end;
  }
  // Any part of `err` left unmatched means the row's err lines are not all in its console, in
  // their order. The failure is reported here, and the remaining text is still returned.
  EXPECT_EQ(err.substr(found), "") << "standard error lines missing from the console";
  return out;
}

// ---------------------------------------------------------------------------
// A run without arguments.

class Help : public ::testing::TestWithParam<const Program*> {};

// A run with no arguments in an empty folder must exit with status 0, print its banner on standard
// output alone, and create nothing.
TEST_P(Help, IsPrintedAndNothingIsWritten) {
  const Program& program = *GetParam();
  TempDir dir;
  // The empty list bypasses argsFor, so no layout word is passed either.
  const RunResult r = run(program.name, {}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // maskRunTime is applied to the output, so a row's help text can hold the masked run time as T,
  // as quadrim's does.
  EXPECT_EQ(maskRunTime(r.out), program.help);
  // Counted on the unmasked output, so the count does not depend on what masking changes.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), program.helpLines);
  // An empty tree shows that a run without arguments writes no file and no folder.
  EXPECT_TRUE(treeOf(dir).empty());
}

// Rows with an empty help are left out; quadplot is the only one in kEveryProgram.
INSTANTIATE_TEST_SUITE_P(AllPrograms, Help,
                         ::testing::ValuesIn(programsWith([](const Program& program) {
                           return !program.help.empty();
                         })),
                         programName);

// ---------------------------------------------------------------------------
// An input that cannot be loaded: a missing file, the current folder, a
// folder by name.

class LoadError : public ::testing::TestWithParam<const Program*> {};

// Each of the three inputs must give exactly one line, on standard output, and status 1, and leave
// the folder as it was.
TEST_P(LoadError, IsToldOnStandardOutputWithStatus1AndNothingIsWritten) {
  const Program& program = *GetParam();
  TempDir dir;
  // The folder is made before any run, so the third input names an existing folder and not a
  // missing file.
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("folder")));
  // Tries a missing file, the current folder by ".", and a folder by name, in turn; each literal
  // is copied into a std::string for the concatenation below.
  for (const std::string input : {"nothing.txt", ".", "folder"}) {
    // Adds the input to any failure message, since one test covers all three inputs.
    SCOPED_TRACE(input);
    const RunResult r = run(program.name, argsFor(program, {input}), dir.path());
    EXPECT_EQ(r.status, 1);
    // The input is put between the row's two parts as given, so for quadbracket and "." the line
    // is "error; file . failed to load\n".
    EXPECT_EQ(r.out, program.loadError.first + input + program.loadError.second);
    EXPECT_EQ(r.err, "");
  }
  // Only the folder made above may remain: no output file, or output folder, is created for any of
  // the three inputs.
  EXPECT_EQ(treeOf(dir), (std::map<std::string, std::string>{{"folder", "(folder)"}}));
}

// Every row takes part, with no filter, so each one needs a loadError pair.
INSTANTIATE_TEST_SUITE_P(AllPrograms, LoadError, ::testing::ValuesIn(kEveryProgram), programName);

// ---------------------------------------------------------------------------
// A second run on the same input.

class SecondRun : public ::testing::TestWithParam<const Program*> {};

// Two runs in one folder; after each, every output file must hold the expected content once per
// run so far, and the input must be unchanged.
TEST_P(SecondRun, AppendsToEveryFileOfTheFirst) {
  const Program& program = *GetParam();
  // Only rows with a rerun are instantiated for this suite, so the optional holds a value here.
  const Rerun& rerun = *program.rerun;
  TempDir dir;
  dir.write("c.txt", rerun.content);
  // Starts from the input alone, and the loop adds each output's content after every run, so the
  // expected content grows run by run.
  std::map<std::string, std::string> expected = {{"c.txt", rerun.content}};
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"c.txt"}, std::vector<std::string>{"c.txt", "ignored"}}) {
    // Names the run in any failure, since both runs use the same checks.
    SCOPED_TRACE(args.size() == 1 ? "first run" : "second run");
    const RunResult r = run(program.name, argsFor(program, args), dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(maskRunTime(r.out), rerun.console);
    // Appends, not assigns: after the second run a file's expected content is its row content
    // twice, which is how appending to the first run's files is checked.
    for (const auto& [name, content] : rerun.files) expected[name] += content;
    EXPECT_EQ(treeOf(dir), expected);
  }
}

// Rows without a rerun, such as quadorbit, quadinlay, quadnest and quadplot, are left out.
INSTANTIATE_TEST_SUITE_P(AllPrograms, SecondRun,
                         ::testing::ValuesIn(programsWith([](const Program& program) {
                           return program.rerun.has_value();
                         })),
                         programName);

// ---------------------------------------------------------------------------
// Output files that cannot be opened or written.

struct FailureCase {
  // Points into kEveryProgram's static rows, so copying a case copies pointers only.
  const Program* program;
  // Points into the failures vector of the row above; those vectors are never changed after the
  // rows are built, so the pointer keeps its target.
  const FailedRun* run;
};

// Lets googletest print a case as "quadsieve, folder_and_dev_full" in failure messages, not as two
// raw pointers.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.program->name << ", " << c.run->what;
}

// Flattens all rows' failures into one list in row order: two cases for quadbracket, one for
// quadsieve, none for quadnest or quadplot.
std::vector<FailureCase> everyFailedRun() {
  std::vector<FailureCase> cases;
  for (const Program* program : kEveryProgram) {
    // Takes each run by reference so its address points into the row, not into a copy that ends
    // with the loop.
    for (const FailedRun& run : program->failures) cases.push_back({program, &run});
  }
  return cases;
}

// Parameterized by one FailureCase, so each program's failure row is a separate test.
class BlockedOutput : public ::testing::TestWithParam<FailureCase> {};

// Run once with standard output and error on one descriptor, for the order
// of their lines, and once apart, for the stream each line goes to.
TEST_P(BlockedOutput, IsToldInItsPlaceWithStatus1AndTheFolderStaysAsItWas) {
  // Each case runs the program twice in the same folder, after the blockers are made, and both
  // runs must leave the tree as it was.
  const Program& program = *GetParam().program;
  const FailedRun& c = *GetParam().run;
  TempDir dir;
  // Makes the input's folder part, such as data for data/sq.txt. For an input at the top level the
  // parent is the run's folder, which exists, so the unchecked result is harmless.
  std::filesystem::create_directories(std::filesystem::path(dir.file(c.input)).parent_path());
  // Written after its folder exists and before the blockers, so `before` includes the input.
  dir.write(c.input, c.content);
  for (const auto& [name, blocker] : c.blocked) {
    if (blocker == Blocker::kFolder) {
      // A failure to make the blocker stops the test, since any later check would test an
      // unblocked file.
      ASSERT_TRUE(std::filesystem::create_directory(dir.file(name)));
    } else {
      // ::symlink returns 0 on success; the link target is an absolute path, so it resolves the
      // same from any folder.
      ASSERT_EQ(::symlink("/dev/full", dir.file(name).c_str()), 0);
    }
  }
  // Taken after the input and blockers exist, so the runs must create, remove and change nothing:
  // in missing_folder, for instance, no qnorm-data folder may appear.
  const std::map<std::string, std::string> before = treeOf(dir);

  // With both streams on one descriptor, the interleaving of error and output lines is fixed, so
  // `console` shows where each error line falls among the output lines.
  const RunResult together = runCombined(program.name, argsFor(program, {c.input}), dir.path());
  // Every row expects status 1 even where each line was processed, so an output that could not be
  // opened or written has to change the exit status.
  EXPECT_EQ(together.status, 1);
  EXPECT_EQ(maskRunTime(together.combined), c.console);
  // Checked before the second run, so a change made by the first run is reported there and not
  // mixed with the second run's effects.
  EXPECT_EQ(treeOf(dir), before);

  // The same arguments again, now with standard output and error kept apart, so each line's stream
  // can be checked.
  const RunResult apart = run(program.name, argsFor(program, {c.input}), dir.path());
  EXPECT_EQ(apart.status, 1);
  // The error text must equal the row's err exactly, which also checks that no output line went to
  // standard error.
  EXPECT_EQ(apart.err, c.err);
  // The expected standard output is derived from the row's console, so each row lists its lines
  // only once; withoutLines also checks that err's lines all stand in console.
  EXPECT_EQ(maskRunTime(apart.out), withoutLines(c.console, c.err));
  EXPECT_EQ(treeOf(dir), before);
}

// Each case's name is the program's name and the case's `what`, joined by "_", such as
// quadbracket_dev_full, so two failures of one program need different `what` values.
INSTANTIATE_TEST_SUITE_P(AllPrograms, BlockedOutput, ::testing::ValuesIn(everyFailedRun()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return info.param.program->name + "_" + info.param.run->what;
                         });

}  // namespace
}  // namespace quad::testing
