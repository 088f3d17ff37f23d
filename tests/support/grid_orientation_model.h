// The eight pictures of a model tiling, by turning and mirroring its unit
// grid: the owner of every cell is carried to its cell in the turned or
// mirrored grid, and the new tiling is read off that grid by scanning rows
// from the top, each row from the left. The first cell met of a square is its
// top-left corner, so the squares come out in tablecode order. Nothing here
// sorts an edge; true tilings of small sides only.
#ifndef QUAD_TESTS_SUPPORT_GRID_ORIENTATION_MODEL_H_
#define QUAD_TESTS_SUPPORT_GRID_ORIENTATION_MODEL_H_

#include <vector>

#include "support/tiling_model.h"

namespace quad::testing {

// The picture of `tiling` in `orientation` (1 to 8): 1 the tiling itself,
// 2 mirrored left to right, 3 the half turn, 4 mirrored top to bottom,
// 5 transposed, 6 turned a quarter anticlockwise, 7 mirrored in the diagonal
// through the top-right corner, 8 turned a quarter clockwise.
inline ModelTiling orientedTiling(const ModelTiling& tiling, int orientation) {
  const int w = tiling.width;
  const int h = tiling.height;
  const bool swaps = orientation >= 5;
  ModelTiling turned;
  turned.width = swaps ? h : w;
  turned.height = swaps ? w : h;
  const std::vector<int> owners = tiling.owners();
  std::vector<int> moved(owners.size(), -1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int nx = x;
      int ny = y;
      switch (orientation) {
        case 2:
          nx = w - 1 - x;
          break;
        case 3:
          nx = w - 1 - x;
          ny = h - 1 - y;
          break;
        case 4:
          ny = h - 1 - y;
          break;
        case 5:
          nx = y;
          ny = x;
          break;
        case 6:
          nx = y;
          ny = w - 1 - x;
          break;
        case 7:
          nx = h - 1 - y;
          ny = w - 1 - x;
          break;
        case 8:
          nx = h - 1 - y;
          ny = x;
          break;
        default:
          break;
      }
      moved[ny * turned.width + nx] = owners[y * w + x];
    }
  }
  std::vector<bool> listed(tiling.squares.size(), false);
  for (int y = 0; y < turned.height; ++y) {
    for (int x = 0; x < turned.width; ++x) {
      const int owner = moved[y * turned.width + x];
      if (owner < 0 || listed[owner]) continue;
      listed[owner] = true;
      turned.squares.push_back({tiling.squares[owner].size, x, y});
    }
  }
  return turned;
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_GRID_ORIENTATION_MODEL_H_
