#include "shared/tiling.h"

#include <limits>

#include "shared/console.h"

namespace quad {
namespace {

bool fitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool rebuildTiling(const BouwkampCode& code, Tiling& tiling) {
  tiling.squares.clear();
  tiling.exposed.clear();
  if (code.size() <= 3) return true;

  // Squares whose bottom edge no later square has been matched to yet. The
  // rule looks at them only through sums and a minimum, so their order in
  // the list does not matter.
  std::vector<std::int32_t>& exposed = tiling.exposed;
  std::int64_t gapX = 0;
  std::int64_t gapY = 0;
  std::int64_t coveredWidth = code[1];  // the rectangle's top edge, for the first group
  bool newGroup = true;

  tiling.squares.reserve(code.size() - 3);
  for (std::size_t k = 3; k < code.size(); ++k) {
    const std::int64_t size = code[k];
    std::int64_t left;
    if (newGroup) {
      left = gapX;
    } else {
      const PlacedSquare& before = tiling.squares.back();
      left = std::int64_t{before.left} + before.size;
    }
    const std::int64_t right = left + size;
    const std::int64_t top = gapY;
    const std::int64_t bottom = top + size;
    if (!fitsInt32(left) || !fitsInt32(right) || !fitsInt32(bottom)) return false;

    // Cover scan: both ends inclusive, so a square whose left edge lies at
    // this square's right edge counts now. A segment is thus followed past a
    // point where four squares meet, and the group does not close there.
    for (std::size_t e = 0; e < exposed.size();) {
      const PlacedSquare& above = tiling.squares[exposed[e]];
      if (above.bottom == top && left <= above.left && above.left <= right) {
        coveredWidth += above.size;
        exposed[e] = exposed.back();
        exposed.pop_back();
      } else {
        ++e;
      }
    }

    const std::int32_t index = static_cast<std::int32_t>(tiling.squares.size());
    tiling.squares.push_back({static_cast<std::int32_t>(size), static_cast<std::int32_t>(left),
                              static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                              static_cast<std::int32_t>(bottom), newGroup, false});
    exposed.push_back(index);

    if (coveredWidth == right - gapX) {
      tiling.squares.back().closesGroup = true;
      // The next gap: the highest exposed bottom edge, the leftmost among
      // equals; (kNoGap, kNoGap) when nothing is exposed any more.
      gapX = kNoGap;
      gapY = kNoGap;
      for (std::int32_t e : exposed) {
        const PlacedSquare& s = tiling.squares[e];
        if (s.bottom < gapY || (s.bottom == gapY && s.left < gapX)) {
          gapY = s.bottom;
          gapX = s.left;
        }
      }
      coveredWidth = 0;
      newGroup = true;
    } else {
      newGroup = false;
    }
  }
  return true;
}

std::string_view readTilingLine(std::string_view line, Separators separators,
                                std::size_t fewestNumbers, CodeLineWork& work) {
  work.parts = splitAtStar(line);
  parseCodeLine(work.parts.codePart, separators, work.code);
  if (work.code.size() < fewestNumbers) {
    return fewestNumbers >= 3 ? skip_reason::kFewerThanThree : skip_reason::kFewerThanTwo;
  }
  if (!rebuildTiling(work.code, work.tiling)) return skip_reason::kBeyond32Bits;
  return {};
}

PlacedSquare enclosingSquare(const BouwkampCode& code) {
  const std::int32_t width = code[1];
  return {width, 0, 0, width, width, false, false};
}

}  // namespace quad
