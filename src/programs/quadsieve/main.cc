// quadsieve: compound tilings apart from simple ones.
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/sub_tiling.h"
#include "shared/banner_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"

namespace {

// The same settings as quadrim except for EndReading::kAfterSummary and the absence of an
// afterBanner choice.
constexpr quad::FrameParameters kQuadsieveFrame = {
    .style = quad::MessageStyle::kFlushLeft,
    .openErrorPrefix = "Cannot open file ",
    .endReading = quad::EndReading::kAfterSummary,
};

// Handed to openInput and printed once the input is open.
constexpr std::string_view kProgress = "Processing bouwkampcode into compound and simple ...";

// Handed to openInput; the two file names it gives, -cmp.txt and -smp.txt, are the suffixes passed
// to run.outputFile below.
constexpr std::string_view kHelpBanner[] = {
    "quadsieve is an application",
    "designed to detect compound rectangles in a bouwkampcode file.",
    "Bouwkampcode encodes a tiling with squares as a string of numbers.",
    "each line in a bouwkampcode file is of the form;",
    "order(n) width height e[1] e[2] ... e[n]",
    "where the elements e[1] to e[n] are the sizes of the squares,",
    "the order is the number of squares and height and width are ",
    "the dimensions of the squared rectangle or squared square.",
    "",
    "Bouwkampcode has two forms;",
    "1/ With parentheses and commas, here called bouwkampcode. ",
    "2/ Without parentheses and commas, here called tablecode. ",
    "Both forms describe the same tiling of the rectangle by squares.",
    "The form with parentheses and commas says more: it also records",
    "the graph that generated the tiling.",
    "Each group in parentheses stands for one vertex of that graph,",
    "and the elements of a group, separated by commas, are the edges",
    "that leave the vertex, in their cyclic order.",
    "",
    "A tablecode gives the tiling alone, and several different graphs",
    "can generate one and the same tiling.",
    "A canonical graph can still be built from a tablecode:",
    "each row of adjacent squares whose tops lie at one height",
    "becomes a vertex, and the elements of that row are its edges.",
    "Adjacent vertices at the same height are merged in this way,",
    "so the graph has the fewest vertices possible.",
    "That graph can be tested: either it shows a rectangle",
    "inside the tiling, and the tiling is compound,",
    "or it is 3-connected, and the tiling is simple.",
    "But the merging does not always give a 2-connected graph,",
    "and it fails for imperfect tilings,",
    "those in which two squares of the same size",
    "are adjacent to each other.",
    "",
    "",
    "An algorithm which captures all cases can be based on the definition of a compound;",
    "- A compound squared rectangle or compound squared square contains at least one rectangle",
    "- and or dissected square in the dissection, smaller than the entire dissected square or "
    "rectangle.",
    "The algorithm must detect a smaller rectangle, or dissected sub-square in the bouwkampcode",
    "for a square tiled rectangle or square.",
    "An analysis of all possible cases suggests an algorithm based on counting total squares and "
    "rectangles",
    " in the dissection.",
    "The algorithm must distinguish the following cases where n is the order;",
    "Compound simple identification based on counts of total squares, counts of rectangles, sizes "
    "of rectangles",
    "n is order, s is count of squares, r is count of rectangles, wh is the width height of the "
    "dissected rectangle",
    "r1 is first rectangle, r2 second rectangle, if it exists etc",
    "(ia) is (imperfects adjacent - imperfect square tilings with squares the same size adjacent "
    "to each other)",
    "(ina) is (imperfects non adjacent)",
    " - adjacent squares in an imperfect square tiling (ia) produce a 2x1 rectangle inclusion",
    " - as a result imperfect squared squares or imperfect squared rectangles with adjacent "
    "squares ",
    " - the same size, will always be compound",
    " (s) is a compound dissected by sub-square(s)",
    " (r) is a compound dissected by rectangle(s)",
    " (rs) is a compound dissected by rectangle(s) and sub-square(s)",
    "spsr is simple perfect squared rectangle",
    "sisr is simple imperfect squared rectangle",
    "spss is simple perfect squared square",
    "siss is simple imperfect squared square",
    "cpsr is compound perfect squared rectangle",
    "cisr is  compound imperfect squared rectangle",
    "cpss is compound perfect squared square",
    "ciss is  compound imperfect squared square",
    "",
    "Dissection Types       s = f(n)         Rectangle counts,        Inequalities   ",
    "============----======-----========================",
    "spsr, sisr(ina)\t\t\t\ts == n\t\t\tr == 1\t\tr1 = wh\t\t\t\t\t\t\t\t",
    "spss, siss(ina)\t\t\t\ts == n+1\t\tr == 0\t\t\t\t\t\t\t\t\t\t\t\t\t",
    "cpsr(r), cisr(ia)\t\t\t\ts == n\t\t\tr >= 2   \tr1 = wh, r2 < wh, .. rj <wh\t",
    "cpsr(s), cisr(s)(ia)\t\ts >= n+1\t\tr == 1  \tr1 = wh\t\t\t\t\t\t\t\t",
    "cpsr(rs), cisr(rs)(ia)\t\ts >= n+1\t\tr >= 2  \tr1 = wh, r2 < wh, .. rj <wh\t",
    "cpss(r), ciss(r)(ia)\t\ts == n+1\t\tr >= 1  \tr1 < wh, r2 < wh, .. rj <wh\t",
    "cpss(s),ciss(s)(ia)\t\ts >= n+2\t\tr == 0\t\t\t\t\t\t\t\t\t\t\t\t\t",
    "cpss(rs), ciss(rs)(ia)\t\ts >= n+2\t\tr >= 1\t\tr1 < wh, r2 < wh, .. rj <wh\t",
    "==============================================",
    "Analysis of the above table shows only the first two lines are needed to distinguish simples "
    "and compounds",
    "",
    "quadsieve separates tablecodes into compound and simple files",
    "The format for running the program is;",
    "quadsieve 'inputfilename'  ",
    "output is 2 files ;",
    "inputfile-cmp.txt are compound tablecodes from inputfile",
    "inputfile-smp.txt are simple tablecodes from inputfile",
    "",
    "",
    "written by the quad suite developers; contact: see README.md of the quad suite",
    quad::kVersionText,
};
// Printed before every compound line and before every kSimpleEchoEvery-th simple line on the
// console.
constexpr std::string_view kCompoundEcho = " -compound ";
constexpr std::string_view kSimpleEcho = " -simple ";
// Parts of the summary line, which gives the sum of simpleCount and compoundCount, not the number
// of lines read.
constexpr std::string_view kProcessed = " Bouwkampcodes from ";
constexpr std::string_view kProcessedEnd = " processed;";
// Each of these is printed only for a file that received at least one line.
constexpr std::string_view kSimplesSaved = " Simples saved to ";
constexpr std::string_view kCompoundsSaved = " Compounds saved to ";
// Of the simple lines, only every this many is echoed.
constexpr std::int64_t kSimpleEchoEvery = 10000;

}  // namespace

int main(int argc, char** argv) {
  quad::ProgramRun run(kQuadsieveFrame);
  if (auto status = run.openInput(argc, argv, kHelpBanner, kProgress)) return *status;
  quad::Console& console = run.console();

  // Both files are derived from the one input name and differ only in their suffix.
  quad::OutputFile& compounds = run.outputFile("", "-cmp.txt");
  quad::OutputFile& simples = run.outputFile("", "-smp.txt");
  // One work area serves every line; sieveCodeLine sets work.kind for each line it accepts.
  quad::SieveWork work;
  // Only accepted lines are counted here, so skipped lines are in neither count nor in the
  // processed total.
  std::int64_t simpleCount = 0;
  std::int64_t compoundCount = 0;
  run.forEachLine([&](std::string_view line) {
    const quad::SkipReason skip = quad::sieveCodeLine(line, work);
    // A skipped line is neither counted nor written, and its reason goes straight back to
    // forEachLine.
    if (!skip.empty()) return skip;
    // Every kind other than kCompound is treated as simple.
    if (work.kind == quad::TilingKind::kCompound) {
      ++compoundCount;
      compounds.appendLine(line);
      // Every compound line is echoed, in contrast to the simple lines below.
      console.write(kCompoundEcho);
      console.line(line);
    } else {
      ++simpleCount;
      simples.appendLine(line);
      // The count is raised before the test, so the first echo is the 10000th simple line. With
      // 25000 simple lines, only the 10000th and the 20000th are echoed.
      if (simpleCount % kSimpleEchoEvery == 0) {
        console.write(kSimpleEcho);
        console.line(line);
      }
    }
    // Always empty here, since a non-empty reason returned earlier.
    return skip;
  });

  return run.end([&] {
    // The sum of the two counts covers the accepted lines only.
    console.line(std::to_string(simpleCount + compoundCount) + std::string(kProcessed) +
                 run.inputName() + std::string(kProcessedEnd));
    // A file that received no line gets no summary line.
    if (simples.saved() != 0) {
      console.line(std::to_string(simples.saved()) + std::string(kSimplesSaved) + simples.name());
    }
    if (compounds.saved() != 0) {
      console.line(std::to_string(compounds.saved()) + std::string(kCompoundsSaved) +
                   compounds.name());
    }
  });
}
