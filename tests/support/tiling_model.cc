/*
 * Builds model tilings on a grid of unit cells, where each cell holds the index of the square
 * covering it, or -1 while empty. randomTiling and tilingFromSizes both repeat one step: find the
 * first empty cell in row-major order with firstEmpty, measure the room there with largestFit, and
 * stamp a square with place. Each square's top-left corner is that empty cell, so the squares kept
 * in placement order give the tablecode that code() and tablecode() read back.
 */
#include "support/tiling_model.h"

#include <algorithm>

namespace quad::testing {
namespace {

// The highest, then leftmost, empty cell; false when the grid is full.
bool firstEmpty(const std::vector<int>& grid, int width, int height, int& x, int& y) {
  // Rows are scanned top to bottom, so the first hit is the leftmost empty cell of the highest row
  // with one. On false, y is left at height and x at width, which are not cells.
  for (y = 0; y < height; ++y) {
    for (x = 0; x < width; ++x) {
      if (grid[y * width + x] < 0) return true;
    }
  }
  return false;
}

// The side of the largest empty square with its top-left corner at (x, y).
int largestFit(const std::vector<int>& grid, int width, int height, int x, int y) {
  int side = 0;
  // The square grows one ring at a time; each step checks the new bottom row and right column. On
  // an empty 3 x 2 grid at (0, 0), side reaches 2 and then stops at the height.
  while (x + side < width && y + side < height) {
    int next = side + 1;
    bool free = true;
    for (int i = 0; i < next && free; ++i) {
      free = grid[(y + side) * width + x + i] < 0 && grid[(y + i) * width + x + side] < 0;
    }
    if (!free) break;
    side = next;
  }
  return side;
}

void place(std::vector<int>& grid, int width, int index, int x, int y, int size) {
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) grid[(y + dy) * width + x + dx] = index;
  }
}

}  // namespace

std::vector<std::int32_t> ModelTiling::code() const {
  std::vector<std::int32_t> numbers = {static_cast<std::int32_t>(squares.size()), width, height};
  for (const ModelSquare& s : squares) numbers.push_back(s.size);
  return numbers;
}

std::string ModelTiling::tablecode() const {
  std::string text;
  for (std::int32_t n : code()) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n);
  }
  return text;
}

std::vector<int> ModelTiling::owners() const {
  // Cells that no square covers stay -1, and where squares overlap the later index wins.
  std::vector<int> grid(static_cast<std::size_t>(width) * height, -1);
  for (std::size_t i = 0; i < squares.size(); ++i) {
    place(grid, width, static_cast<int>(i), squares[i].left, squares[i].top, squares[i].size);
  }
  return grid;
}

ModelTiling randomTiling(std::mt19937& rng, int width, int height, int largest) {
  ModelTiling tiling;
  tiling.width = width;
  tiling.height = height;
  std::vector<int> grid(static_cast<std::size_t>(width) * height, -1);
  int x = 0;
  int y = 0;
  while (firstEmpty(grid, width, height, x, y)) {
    int fit = largestFit(grid, width, height, x, y);
    if (largest > 0) fit = std::min(fit, largest);
    if (tiling.squares.empty() && fit == std::min(width, height) && fit > 1 && width == height) {
      --fit;  // keep the whole square from being a single element
    }
    // Lean toward large squares so that tilings stay of a moderate order.
    std::uniform_int_distribution<int> pick(1, fit);
    int size = std::max(pick(rng), pick(rng));
    place(grid, width, static_cast<int>(tiling.squares.size()), x, y, size);
    tiling.squares.push_back({size, x, y});
  }
  return tiling;
}

ModelTiling tilingFromSizes(int width, int height, const std::vector<int>& sizes) {
  ModelTiling tiling;
  tiling.width = width;
  tiling.height = height;
  std::vector<int> grid(static_cast<std::size_t>(width) * height, -1);
  for (int size : sizes) {
    int x = 0;
    int y = 0;
    // A size below 1, a size larger than the room at the first empty cell, or any size left once
    // the grid is full rejects the whole list.
    if (!firstEmpty(grid, width, height, x, y) || size < 1 ||
        largestFit(grid, width, height, x, y) < size) {
      return {};
    }
    place(grid, width, static_cast<int>(tiling.squares.size()), x, y, size);
    tiling.squares.push_back({size, x, y});
  }
  int x = 0;
  int y = 0;
  // Sizes that run out before the grid is full also give the empty tiling, with width and height
  // 0.
  if (firstEmpty(grid, width, height, x, y)) return {};
  return tiling;
}

}  // namespace quad::testing
