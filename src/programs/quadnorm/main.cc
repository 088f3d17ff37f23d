// quadnorm: the canonical tablecode of every tiling of a code file.
#include <string>
#include <string_view>

#include "orientation/canonical_code.h"
#include "shared/banner_line.h"
#include "shared/console.h"
#include "shared/output_file.h"
#include "shared/program_frame.h"

namespace {

// The run time is shown with the short digit count, as in quadbracket. The clock is left at its
// default, and the end reading comes before the summary lines.
constexpr quad::FrameParameters kQuadnormFrame = {
    .style = quad::MessageStyle::kBlankLed,
    .openErrorPrefix = " Cannot open file ",
    .endReading = quad::EndReading::kBeforeSummary,
    .runTimeDigits = quad::kShortRunTimeDigits,
};

constexpr std::string_view kProgress = " Processing bouwkampcodes...";

constexpr auto kVersionLine = quad::withLead(" ", quad::kVersionText);

// Each array element is one printed line. Adjacent string literals join into a single element, so
// " The parenthesis ... given by " and "the numbers, " print as one line. The version line is
// kVersionLine, which has a blank in front of it.
constexpr std::string_view kHelpBanner[] = {
    " Bouwkamp code is named after C. J. Bouwkamp, who introduced it",
    " The purpose of bouwkampcode is to provide a concise notation for dissections",
    " of rectangles (and squares) into squares. ",
    " quadnorm is an application",
    " designed to read a squared rectangle or squared square bouwkampcode",
    " and produce the canonical code of that tiling, in tablecode.",
    " tablecode is bouwkampcode without parentheses and commas.",
    " The parenthesis around a group of numbers in bouwkampcode means squares, with sizes given by "
    "the numbers, ",
    " have their tops at the same height and are contiguous from left to right.",
    " tablecode consists of a string of numbers, firstly the number of squares in the dissection,",
    " called the order, then the width and height of the dissection, then the sizes of the "
    "squares, ",
    " called the elements, in order from the top left to the right, then filling the remaining "
    "gaps, ",
    " from left to right until the bottom of the dissection is reached and the dissection is "
    "tiled. ",
    " A squared square or squared rectangle can be rotated and reflected in 8 ways",
    " each of the 8 ways has a different bouwkampcode. One of those 8 codes is the canonical code "
    "of "
    "that tiling.",
    " For perfect squarings it is the code with the largest corner element in the top left square, "
    "and the larger ",
    " of the 2 elements adjacent to it on it's right.  For imperfect squarings the same rule "
    "applies "
    "but further ",
    " elements of the 8 codes may need to be compared, element by element, the canonical code is "
    "the "
    "largest code",
    " lexicographically speaking, based on numerical comparison of corresponding elements in the "
    "canonical code. ",
    " Bouwkampcode can be converted to tablecode by replacing the commas and parentheses with "
    "spaces.",
    " Tablecode can be converted to bouwkampcode by using the quadbracket program.",
    " quadbracket, quadnorm and the other programs of the quad suite are built from its source "
    "tree",
    " quadnorm usage; quadnorm filename",
    " written by the quad suite developers",
    kVersionLine,
    " contact: see README.md of the quad suite",
};

}  // namespace

int main(int argc, char** argv) {
  quad::ProgramRun run(kQuadnormFrame);
  if (auto status = run.openInput(argc, argv, kHelpBanner, kProgress)) return *status;
  quad::Console& console = run.console();

  // The output name is "qnorm-" placed before the input name; no suffix is added.
  quad::OutputFile& output = run.outputFile("qnorm-", "");
  // One coder serves every line. canonicalLine rebuilds record() for each line that is not
  // skipped.
  quad::CanonicalCoder coder;
  const quad::LineCounts lines = run.forEachLine([&](std::string_view line) {
    const quad::SkipReason skip = coder.canonicalLine(line);
    if (skip.empty()) {
      // Each canonical code goes to the output file and is also written to the console as it is
      // found.
      output.append(coder.record());
      console.write(coder.record());
    }
    return skip;
  });

  return run.end([&] {
    // The processed line counts only the lines that were used and is left out when there are none.
    // The saved line is always printed, even when 0 codes were saved.
    if (lines.used() != 0) {
      console.line(" " + std::to_string(lines.used()) + " bouwkampcodes from file " +
                   run.inputName() + " processed.");
    }
    console.line(" " + std::to_string(output.saved()) + " bouwkampcodes saved to " + output.name());
  });
}
