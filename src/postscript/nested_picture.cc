#include "postscript/nested_picture.h"

#include <cstdint>

#include "shared/skip_reason.h"

namespace quad {
namespace {

// Everything up to the body. The options block is meant to be edited by hand
// in a written file; its comments give the allowed values. `angle` is kept
// for such readers although nothing uses it.
constexpr std::string_view kHeader =
    "%!PS-3.0\n"
    "% drawing procedures: the quad suite's nested-square PostScript\n"
    "% web: see README.md of the quad suite\n"
    "% codes: the input file\n"
    "% site: none\n"
    "%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
    "% options\n"
    "/depth   2      def    % set to 0, 1, 2, 3, 4.\n"
    "/rvideo  0       def    % set to 1 or 0 (bool)\n"
    "/angle   0      def\n"
    "/gray    10      def    % set to 0, 1, .. 100.\n"
    "%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
    "/thre    2       def  \n"
    "rvideo 0 eq { /rv false def\n"
    "} { /rv true def\n"
    "} ifelse\n"
    "/graytone gray 100.0 div def\n"
    "%     ctrx ctry radius\n"
    "/sq {\n"
    "  /rad exch def\n"
    "  gsave\n"
    "  translate\n"
    "  newpath\n"
    "  rad neg rad neg moveto\n"
    "  rad 2 mul 0 rlineto\n"
    "  0 rad 2 mul rlineto\n"
    "  rad -2 mul 0 rlineto\n"
    "  closepath\n"
    "  dostroke { stroke } { fill } ifelse\n"
    "  grestore\n"
    "} def\n"
    "30 30 translate\n";

// Everything after the entries. `tile` keeps its depth on the operand stack,
// not in a name, because it calls itself. Its size test multiplies the
// radius by 0, so with thre at 2 the depth alone decides.
constexpr std::string_view kTrailer =
    "\t\t] def\n"
    "/cmtx matrix def\n"
    "/str 20 string def\n"
    "/k    0      def\n"
    "/Palatino-Roman findfont\n"
    "8 scalefont\n"
    "setfont\n"
    "/tile       % expects (3) depth (2) radius (1) ctrx (0) ctry\n"
    "{\n"
    "  gsave\n"
    "  translate                    % depth radius\n"
    "  dup size div dup scale\n"
    "  0.1 setlinewidth\n"
    "  % k 90 mul rotate\n"
    "  % /k k 1 add def\n"
    "  % -1 1 scale\n"
    "  % cmtx currentmatrix 0 get   % the current scale, for the size test\n"
    "  squares { aload pop sq } forall\n"
    "  0 mul thre le                % depth small\n"
    "  1 index 0 gt and             % depth nest\n"
    "  {\n"
    "    squares {\n"
    "      aload pop                % depth ctrx ctry radius\n"
    "      3 index 1 sub            % depth ctrx ctry radius depth-1\n"
    "      4 1 roll 3 1 roll        % depth depth-1 radius ctrx ctry\n"
    "      tile\n"
    "    } forall\n"
    "  } if\n"
    "  pop\n"
    "  grestore\n"
    "} def\n"
    "graytone setgray\n"
    "rv {\n"
    "   /dostroke false def\n"
    "   size size size sq  \n"
    "   1.0 setgray\n"
    "} if\n"
    "/dostroke true def\n"
    "depth size size size tile  \n"
    "showpage\n";

}  // namespace

void writeNestedPicture(const BouwkampCode& code, const Tiling& tiling, std::string& out) {
  const std::int64_t width = code[1];
  out.append(kHeader);
  out.append("/size ");
  appendNumber(out, width);
  out.append(" def\n262 size div dup scale\n/squares [\n");
  if (!tiling.squares.empty()) {
    const std::int64_t height = code[2];
    for (const PlacedSquare& square : tiling.squares) {
      out.push_back('[');
      appendNumber(out, width - 2 * std::int64_t{square.left} - square.size);
      out.push_back(' ');
      appendNumber(out, 2 * std::int64_t{square.top} + square.size - height);
      out.push_back(' ');
      appendNumber(out, square.size);
      out.append("]\n");
    }
  }
  out.append(kTrailer);
}

void nestFileName(std::string_view inputName, const BouwkampCode& code, std::int64_t runningNumber,
                  std::string& out) {
  out.assign(inputName);
  appendNumber(out, code[0]);
  out.push_back('-');
  appendNumber(out, code[1]);
  out.push_back('-');
  appendNumber(out, runningNumber);
  out.append(".ps");
}

SkipReason composeNestedPicture(std::string_view line, std::string_view inputName,
                                NestedPictureWork& work) {
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 2, work.line);
  // The picture scales by 262 / width, so a width of 0 could not be drawn;
  // it is told before whatever the rebuild found.
  if (work.line.code.size() >= 2 && work.line.code[1] == 0) return skip_reason::kWidthZero;
  if (!skip.empty()) return skip;
  if (work.line.tiling.squares.size() > kMostSquaresDrawn) return skip_reason::kTooManySquares;
  work.picture.clear();
  writeNestedPicture(work.line.code, work.line.tiling, work.picture);
  ++work.pictures;
  nestFileName(inputName, work.line.code, work.pictures, work.fileName);
  return {};
}

}  // namespace quad
