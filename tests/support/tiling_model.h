// An independent model of tilings on a unit grid, for differential tests.
//
// randomTiling fills a width x height grid square by square, each time at the
// highest, then leftmost, empty cell, with a random square that fits there.
// The sizes in placement order are then the tiling's tablecode, and each
// square's recorded position is where a correct rebuild must put it.
#ifndef QUAD_TESTS_SUPPORT_TILING_MODEL_H_
#define QUAD_TESTS_SUPPORT_TILING_MODEL_H_

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quad::testing {

struct ModelSquare {
  int size;
  int left;
  int top;
};

struct ModelTiling {
  int width = 0;
  int height = 0;
  std::vector<ModelSquare> squares;  // in tablecode order

  // order width height sizes..., as integers.
  std::vector<std::int32_t> code() const;
  // The same as one tablecode line, numbers joined by single blanks, no newline.
  std::string tablecode() const;
  // owner[y * width + x]: the index of the square covering unit cell (x, y).
  std::vector<int> owners() const;
};

// A random tiling of a width x height rectangle. `largest` bounds the side of
// every square (0: no bound beyond the rectangle). The first square is never
// the whole rectangle unless the rectangle is 1 x 1 or `largest` forces it.
ModelTiling randomTiling(std::mt19937& rng, int width, int height, int largest = 0);

// The tiling made of `sizes` placed at the highest, then leftmost, empty cell;
// empty when the sizes do not tile the rectangle that way.
ModelTiling tilingFromSizes(int width, int height, const std::vector<int>& sizes);

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_TILING_MODEL_H_
