// Canonical codes: one line for a tiling, whatever orientation it is given in.
//
// The canonical code of a tiling is the greatest of its eight orientation
// codes by their comparison keys. A key writes every entry of a code in
// decimal, padded on the left with "0" to the digit width of the line (the
// padding stands in front of a "-"; a longer entry keeps all its digits),
// with nothing between entries. With digit width 2 the code
// 9 33 32 18 15 7 8 14 4 10 1 9 has the key 093332181507081404100109.
// Keys are compared in their first n x digitWidth characters (n entries), by
// character code; among equal keys the lowest orientation wins.
//
// For a true tiling this is the greatest code compared entry by entry as
// numbers: a rectangle comes out with its width not below its height and its
// largest corner square first.
#ifndef QUAD_ORIENTATION_CANONICAL_CODE_H_
#define QUAD_ORIENTATION_CANONICAL_CODE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "orientation/orientation.h"
#include "shared/code_line.h"
#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// The number of decimal digits of the larger of `width` and `height`, which
// must be at least 1: 1 for 1 to 9, 2 for 10 to 99, and so on.
int digitWidth(std::int32_t width, std::int32_t height);

// Chooses canonical codes. Reuses its storage from line to line.
class CanonicalCoder {
 public:
  // Returns an orientation, not a code: the r (1 to 8) whose code codes[r - 1]
  // has the greatest key in its first n x `digitWidth` characters, the lowest
  // r among equals. Every code must have the same number n of entries;
  // `digitWidth` is at least 1.
  Orientation canonicalCode(const OrientationCodes& codes, int digitWidth);

  // quadnorm's work on one code line (Bouwkamp code or tablecode, title
  // ignored): makes record() the TablecodeLine of its canonical code. Skips a
  // line of fewer than three numbers, of width and height below 1 or with
  // sizes beyond 32 bits.
  SkipReason canonicalLine(std::string_view line);

  // The TablecodeLine, with its newline, of the last line canonicalLine used.
  const std::string& record() const { return record_; }

  // The orientation chosen for the last line that canonicalLine used.
  Orientation chosen() const { return chosen_; }

 private:
  Orientation greatestByKeys(const OrientationCodes& codes, int digitWidth);
  // The canonical orientation of the line in work_ by the keys of its codes,
  // listed one at a time; leaves the chosen code in best_.
  Orientation greatestListed(int digitWidth);
  // The canonical orientation of the line in work_, found by listing only
  // the orientations that lead after the header and the first element; 0
  // when the code is not one the numeric comparison takes (then all eight
  // codes are listed). Leaves the chosen code in best_.
  Orientation quickCanonical(int digitWidth);

  CodeLineWork work_;
  RebuildFindings findings_{};
  OrientationLister lister_;
  BouwkampCode best_;    // the greatest listed so far
  BouwkampCode listed_;  // the one listed next
  std::string record_;
  Orientation chosen_ = 1;
};

}  // namespace quad

#endif  // QUAD_ORIENTATION_CANONICAL_CODE_H_
