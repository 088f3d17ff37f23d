// Squares off the rim: the largest squares of a tiling that touch none of the
// four sides of the rectangle.
//
// quadrim selects the lines in which a square of the largest size touches no
// side, once for every such square: a line with two of them is saved twice.
// The sides are those of the line's own header (width and height), not the
// extent of the placed squares.
#ifndef QUAD_ANALYSIS_RIM_H_
#define QUAD_ANALYSIS_RIM_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// The largest element size of `code`, which must hold at least one element.
std::int32_t largestSize(const BouwkampCode& code);

// True when `square` lies on the top or left side (edge 0), on the bottom side
// (bottom edge = `height`) or on the right side (right edge = `width`).
bool touchesSide(const PlacedSquare& square, std::int32_t width, std::int32_t height);

// The storage and the finding of findLargestOffRim, reused from line to line.
struct RimLineWork {
  CodeLineWork line;
  std::int32_t largestSize = 0;  // the largest element size, when there are elements
  std::size_t offRim = 0;        // how many squares of that size touch no side
};

// Reads one input line (brackets and commas count as blanks, the title is
// dropped), rebuilds its tiling and counts its largest squares off the rim
// into `work`. A line of fewer than two numbers, or whose squares leave 32
// bits, is skipped; a line of two or three numbers has no element: offRim 0.
SkipReason findLargestOffRim(std::string_view line, RimLineWork& work);

}  // namespace quad

#endif  // QUAD_ANALYSIS_RIM_H_
