// The placement rule of rebuildTiling in its straightforward form, one
// exposed square at a time, as first written: the reference that the fast
// rebuild is checked against, by the shared tests and by the fuzz targets.
#ifndef QUAD_TESTS_SUPPORT_STRAIGHTFORWARD_REBUILD_H_
#define QUAD_TESTS_SUPPORT_STRAIGHTFORWARD_REBUILD_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "shared/code_line.h"
#include "shared/tiling.h"

namespace quad::testing {

// Places the elements of `code` into `squares` as rebuildTiling does; false
// when an edge would leave the signed 32-bit range.
inline bool straightforwardRebuild(const BouwkampCode& code, std::vector<PlacedSquare>& squares) {
  squares.clear();
  if (code.size() <= 3) return true;
  auto fits = [](std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
  };
  std::vector<std::size_t> exposed;
  std::int64_t gapX = 0;
  std::int64_t gapY = 0;
  std::int64_t coveredWidth = code[1];
  bool newGroup = true;
  for (std::size_t k = 3; k < code.size(); ++k) {
    const std::int64_t size = code[k];
    const std::int64_t left =
        newGroup ? gapX : std::int64_t{squares.back().left} + squares.back().size;
    const std::int64_t right = left + size;
    const std::int64_t top = gapY;
    const std::int64_t bottom = top + size;
    if (!fits(left) || !fits(right) || !fits(bottom)) return false;
    std::vector<std::size_t> still;
    for (std::size_t e : exposed) {
      const PlacedSquare& above = squares[e];
      if (above.bottom == top && left <= above.left && above.left <= right) {
        coveredWidth += above.size;
      } else {
        still.push_back(e);
      }
    }
    exposed = still;
    squares.push_back({static_cast<std::int32_t>(size), static_cast<std::int32_t>(left),
                       static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                       static_cast<std::int32_t>(bottom), newGroup, false});
    exposed.push_back(squares.size() - 1);
    if (coveredWidth == right - gapX) {
      squares.back().closesGroup = true;
      // The highest exposed bottom edge, the leftmost among equals, wherever
      // it lies; (kNoGap, kNoGap) only with none exposed.
      gapX = kNoGap;
      gapY = kNoGap;
      if (!exposed.empty()) {
        const PlacedSquare* highest = &squares[exposed.front()];
        for (std::size_t e : exposed) {
          const PlacedSquare& edge = squares[e];
          if (edge.bottom < highest->bottom ||
              (edge.bottom == highest->bottom && edge.left < highest->left)) {
            highest = &edge;
          }
        }
        gapX = highest->left;
        gapY = highest->bottom;
      }
      coveredWidth = 0;
      newGroup = true;
    } else {
      newGroup = false;
    }
  }
  return true;
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_STRAIGHTFORWARD_REBUILD_H_
