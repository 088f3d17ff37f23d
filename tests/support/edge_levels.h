// The edge levels of a tiling: the distinct coordinates of each of its
// squares' four edges. The tests list the orientation codes by scanning these
// levels, a way apart from the library's sorts.
#ifndef QUAD_TESTS_SUPPORT_EDGE_LEVELS_H_
#define QUAD_TESTS_SUPPORT_EDGE_LEVELS_H_

#include <cstdint>
#include <vector>

#include "shared/sorted_set.h"
#include "shared/tiling.h"

namespace quad::testing {

// The distinct edge coordinates of a tiling's squares, each list strictly
// ascending. A code without elements has four empty lists.
struct EdgeLevels {
  std::vector<std::int32_t> topLevels;
  std::vector<std::int32_t> leftLevels;
  std::vector<std::int32_t> rightLevels;
  std::vector<std::int32_t> bottomLevels;
};

// Replaces `levels` by the edge levels of `tiling`, keeping its storage.
inline void edgeLevels(const Tiling& tiling, EdgeLevels& levels) {
  levels.topLevels.clear();
  levels.leftLevels.clear();
  levels.rightLevels.clear();
  levels.bottomLevels.clear();
  for (const PlacedSquare& square : tiling.squares) {
    levels.topLevels.push_back(square.top);
    levels.leftLevels.push_back(square.left);
    levels.rightLevels.push_back(square.right);
    levels.bottomLevels.push_back(square.bottom);
  }
  makeSortedSet(levels.topLevels);
  makeSortedSet(levels.leftLevels);
  makeSortedSet(levels.rightLevels);
  makeSortedSet(levels.bottomLevels);
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_EDGE_LEVELS_H_
