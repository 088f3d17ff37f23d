// Tiling rebuild: where every square of a code lies.
//
// A code lists its squares from the top of the rectangle downward, each time
// filling the highest gap that is left, the leftmost first. rebuildTiling
// recovers the position of every square from that list, and, as it goes, the
// groups of the Bouwkamp code: the squares whose tops lie on one horizontal
// segment, left to right.
//
// Coordinates: x grows to the right from the rectangle's left edge at 0,
// y grows downward from its top edge at 0; the unit is the code's unit.
#ifndef QUAD_SHARED_TILING_H_
#define QUAD_SHARED_TILING_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/code_line.h"
#include "shared/skip_reason.h"

namespace quad {

// One square of a rebuilt tiling.
struct PlacedSquare {
  std::int32_t size;
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;   // left + size
  std::int32_t bottom;  // top + size
  bool opensGroup;      // the first square of a Bouwkamp group
  bool closesGroup;     // the square that closes its group
};

// The placed squares of one code. squares[i] is element i, the code's
// entry i + 3. Reused from code to code: rebuildTiling keeps the storage.
struct Tiling {
  // A square whose bottom edge no later square has been matched to yet.
  struct ExposedEdge {
    std::int32_t bottom;
    std::int32_t left;
    std::int32_t size;
  };
  std::vector<PlacedSquare> squares;
  std::vector<ExposedEdge> exposed;  // work list of rebuildTiling
};

// The start of the search for the next gap, for both coordinates; a square
// placed when no gap is left lands there.
inline constexpr std::int32_t kNoGap = 1000000000;

// Places every element of `code` (which must hold at least its order and
// width) into `tiling`: each square goes to the left end of the highest open
// gap, or right behind the square before it while a group is open. Nothing is
// checked: a code that is no true tiling still has every square placed by the
// same rule. Returns false when an edge would leave the signed 32-bit range;
// the tiling is then incomplete and must not be used.
bool rebuildTiling(const BouwkampCode& code, Tiling& tiling);

// One code line taken apart: its split, its numbers and its squares. Reused
// from line to line so that reading a file does not allocate per line.
struct CodeLineWork {
  CodeLine parts;
  BouwkampCode code;
  Tiling tiling;
};

// Splits `line` at its first "*", parses the code part and rebuilds the
// tiling. `fewestNumbers` (2 or 3) is the least the caller can work with.
// Skips a line of fewer numbers, or whose squares leave 32 bits; otherwise
// `work` holds the line's split, code and tiling.
SkipReason readTilingLine(std::string_view line, Separators separators, std::size_t fewestNumbers,
                          CodeLineWork& work);

// The square of the width's size at the top-left corner, also when the
// height differs.
PlacedSquare enclosingSquare(const BouwkampCode& code);

}  // namespace quad

#endif  // QUAD_SHARED_TILING_H_
