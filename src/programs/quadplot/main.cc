// quadplot: a whole code file as one PostScript catalogue, 1, 6, 12 or 20
// tilings a page.
#include <cstdint>
#include <string>
#include <string_view>

#include "postscript/catalogue_document.h"
#include "postscript/document_file.h"
#include "shared/banner_line.h"
#include "shared/code_file.h"
#include "shared/console.h"
#include "shared/output_file.h"

namespace {

// The version text with the "/ " lead of quadplot's banner lines, joined at compile time.
constexpr auto kVersionLine = quad::withLead("/ ", quad::kVersionText);

// Printed only when the program is run without arguments; the run then ends with kExitSuccess.
constexpr std::string_view kHelpBanner[] = {
    "/////////////////////////////////////",
    "/ quadplot",
    "/",
    "/ Description:",
    "/ quadplot generates PostScript files that draw the tilings of a code file.",
    "/ Bouwkamp code is a concise notation that describes a tiling of a",
    "/ rectangle or a square by smaller squares, which may have different",
    "/ sizes, by listing the sizes of the squares in adjacent rows, each",
    "/ row from left to right and the rows from top to bottom. The order,",
    "/ the width and the height of the tiling stand at the head of every",
    "/ code, ahead of the sizes.",
    "/   ",
    "/ A rectangle can be flipped onto itself in 4 different ways and a",
    "/ square in 8, so one tiling has several bouwkampcodes, one for each",
    "/ way of turning or flipping it.",
    "/ Canonical bouwkampcode is the particular bouwkampcode,",
    "/ considered as a string, which is numerically the highest",
    "/ Input data should be in canonical bouwkampcode order. ",
    "/ Parentheses and commas can be dispensed with. ",
    "/ The columns used in each row of bouwkampcode are;",
    "/ order width height e1 e2 e3 ... en * order : identifier author year",
    "/   ",
    "/ The fields after * are optional, generally used for the titling",
    "/ of perfect squares.",
    "/ Explanation of columns in bouwkampcode;",
    "/ ///////////////////////////////////////",
    "/ -order: number of squares in the tiling, ",
    "/ -e1 ... en: the integer sizes of the squares in the tiling; ",
    "/ -identifier:  eg 112A or 175a (uppercase simples, lowercase compounds)",
    "/ -(side) - for squared squares, ",
    "/ -(width x height)- for squared rectangles,",
    "/ -author: author/discoverer's initials; ",
    "/ -year: year of discovery; ",
    "/ ",
    "/ The output is a numbered postscript document.",
    "/",
    kVersionLine,
    "/ written by the quad suite developers",
    "/ contact: see README.md of the quad suite",
    "",
    "/ Instructions on input data;",
    "/ Enter enter the code letter for the number of tilings per page;",
    "/ o (one), or s (six) or d (dozen) or t (twenty), and an input filename.",
    "/ this version can be used for script and batch processing.",
    "//////////////////////////////////////////////////////////////////////",
};
// Printed when the argument count is wrong or the layout letter is not recognised, before any file
// is opened.
constexpr std::string_view kUsageLine =
    " Enter enter the number of tilings per page; o (1), or s (6), or d (12) or t (20), and an "
    "input filename.";
constexpr std::string_view kLoadError = "could not open file ";
constexpr std::string_view kProgress = "// Processing ";
constexpr std::string_view kOutputFile = "// Output file; ";
constexpr std::string_view kOpenErrorPrefix = "Cannot open file ";
constexpr std::string_view kSkippedLead = "// ";

}  // namespace

int main(int argc, char** argv) {
  // quadplot does not go through ProgramRun, so it checks its arguments and opens its files itself
  // with this console.
  quad::Console console(quad::MessageStyle::kFlushLeft);
  // The document's creation date is the date the run starts.
  quad::PlotDocument document{.dateLine = quad::todayDateLine()};
  // With no arguments the banner is the whole output.
  if (argc == 1) {
    console.lines(kHelpBanner);
    return console.exitStatus(quad::kExitSuccess);
  }
  // A layout is looked up only when exactly two arguments follow the program name; any other count
  // leaves it null. selectPageLayout gets the first argument, and a null result is treated as an
  // unknown letter.
  document.layout = argc == 3 ? quad::selectPageLayout(argv[1]) : nullptr;
  if (document.layout == nullptr) {
    console.line(kUsageLine);
    // Both cases, a wrong argument count and an unknown letter, end with kExitUsage.
    return quad::kExitUsage;
  }
  // Kept as a string for the messages and for deriving the output name from it.
  const std::string inputName = argv[2];
  quad::InputFile in;
  // Any status other than kOpened ends the run with kExitFailure before the spool or the output
  // file is created.
  if (quad::openInput(argv[2], in) != quad::InputStatus::kOpened) {
    console.line(std::string(kLoadError) + inputName);
    return quad::kExitFailure;
  }
  console.line(std::string(kProgress) + inputName);

  // The input is read once; the pages wait in a scratch file beside the
  // document until their number, which the document's header gives, is known.
  const std::string outputName =
      quad::deriveOutputName("", inputName, document.layout->outputSuffix);
  quad::PageSpool pages(outputName);
  // writePages reads the whole input, writes the pages into the spool, and reports each skipped
  // line through this callback, with its number and reason, under the input's name.
  quad::writePages(in, document, pages.stream(), [&](std::int64_t line, std::string_view reason) {
    console.skippedLineOnOutput(kSkippedLead, line, inputName, reason);
  });
  // Closed before the output is opened; in.identity() remains available after close and is passed
  // to output.open below.
  in.close();

  console.line("");
  console.line(std::string(kOutputFile) + outputName);
  quad::DocumentFile output(outputName);
  // The steps run in order and the chain stops at the first failure: rewinding the spool, opening
  // the output with the input's identity, assembling the header and pages into it, and committing.
  // Every failure gives the same cannot-open message and kExitFailure.
  if (!pages.rewind() || !output.open(in.identity()) ||
      !quad::assembleDocument(document, pages.stream(), output.stream()) || !output.commit()) {
    console.cannotOpenOutput(kOpenErrorPrefix, outputName);
    return quad::kExitFailure;
  }
  // A read error does not stop the run: the document is still written, and the error is only
  // reported afterwards.
  if (in.failed()) console.cannotRead(inputName);

  // Both counts are taken from document after writePages and assembleDocument have used it.
  console.line(std::to_string(document.tilingCount) + " bouwkamp files in a " +
               std::to_string(quad::pageCount(document)) + " page postscript document " +
               outputName);
  // The page size printed here comes from the layout chosen by the first argument.
  console.line("with " + std::to_string(document.layout->tilingsPerPage) + " tiling(s) per page.");
  return console.exitStatus(quad::kExitSuccess);
}
