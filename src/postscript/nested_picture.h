// Nested pictures: one PostScript program per tiling, drawing the tiling
// with the whole tiling again inside each of its squares, and once more
// inside each of those (three levels of squares at the preset depth of 2).
//
// A picture is a fixed header, a body and a fixed trailer:
//
//   %!PS-3.0
//   % ...four credit comments, the options block (depth, rvideo, angle,
//   % gray, thre), the definitions of rv, graytone and sq...
//   30 30 translate
//   /size 33 def
//   262 size div dup scale
//   /squares [
//   [15 -14 18]          one entry [ctrx ctry radius] per element, code order
//   ...
//   <TAB><TAB>] def
//   ...the definition of tile, the reverse-video block...
//   depth size size size tile
//   showpage
//
// For a square at `left`, `top` of side `size` in a tiling W wide and H high:
// ctrx = W - 2 left - size, ctry = 2 top + size - H, radius = size, that is
// twice its centre seen from the tiling's centre with x counted leftward and
// y downward. Drawn with PostScript's upward y axis, the tiling appears turned
// by a half turn. The tiling's width sets the scale (262 / W points a unit);
// nothing checks that the tiling is a square.
//
// A picture is stored in a file named after the input argument as typed:
// X + order + "-" + width + "-" + running number + ".ps", e.g. q.txt4-2-1.ps.
#ifndef QUAD_POSTSCRIPT_NESTED_PICTURE_H_
#define QUAD_POSTSCRIPT_NESTED_PICTURE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/code_line.h"
#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// Appends the whole picture of `code` (at least its order and width; the
// height is read only when there are elements), rebuilt as `tiling`, to
// `out`. The entries are computed in 64 bits and written exactly.
void writeNestedPicture(const BouwkampCode& code, const Tiling& tiling, std::string& out);

// Replaces `out` by the file name of the picture of `code` (at least its
// order and width) with running number `runningNumber`.
void nestFileName(std::string_view inputName, const BouwkampCode& code, std::int64_t runningNumber,
                  std::string& out);

// One line's picture and the name of its file, and the number of pictures
// composed, whether or not their files could be written; reused from line to
// line.
struct NestedPictureWork {
  CodeLineWork line;
  std::int64_t pictures = 0;  // the running number of the last picture
  std::string fileName;
  std::string picture;
};

// The most squares a picture holds: it lists them in one array, which the
// interpreter builds on its operand stack (Ghostscript's holds 300,000).
inline constexpr std::size_t kMostSquaresDrawn = 250000;

// Reads one code line (Bouwkamp code or tablecode, title ignored) and
// composes its picture: raises work.pictures by one, names the file with the
// new number in work.fileName and puts the picture in work.picture. Skips a
// line that cannot be drawn (fewer than two numbers, width 0, sizes beyond 32
// bits, more squares than kMostSquaresDrawn), leaving work.pictures as it was.
SkipReason composeNestedPicture(std::string_view line, std::string_view inputName,
                                NestedPictureWork& work);

}  // namespace quad

#endif  // QUAD_POSTSCRIPT_NESTED_PICTURE_H_
