// Benchmark inputs: true tilings made fast and deterministically.
//
// RectangleGenerator cuts a rectangle into two across its long side, again
// and again, at points where the parts cut into squares with few repeated
// sizes, and finishes small parts by Euclid's rule (a square of the short
// side, then the rest). Listing the squares by top edge, then left edge,
// gives the tiling's tablecode, which rebuildTiling places back exactly.
//
// perfectCompoundSquares makes perfect squared squares (all sizes different)
// for quadinlay and quadinset: the order-21 perfect square of side 112, in
// its eight orientations, each put scaled into an element of another.
#ifndef QUAD_BENCH_TILING_GENERATOR_H_
#define QUAD_BENCH_TILING_GENERATOR_H_

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "shared/code_line.h"
#include "shared/tiling.h"

namespace quad::bench {

// One square of a generated tiling.
struct Square {
  std::int32_t size;
  std::int32_t left;
  std::int32_t top;
};

// order, width, height, then the sizes of `squares` by top edge, then left
// edge. `squares` is sorted that way in place.
void listTablecode(std::int32_t width, std::int32_t height, std::vector<Square>& squares,
                   BouwkampCode& code);

// The squares of `squares` (a tiling of width x height) in orientation
// `orientation` (0 to 7: four rotations, each also mirrored); width and
// height are swapped by the odd quarter turns.
void orient(int orientation, std::int32_t& width, std::int32_t& height,
            std::vector<Square>& squares);

// Makes tilings of rectangles and squares of orders 20 to 60, widths and
// heights 100 to 1000. Deterministic for a seed.
class RectangleGenerator {
 public:
  explicit RectangleGenerator(std::uint32_t seed);

  // The next tiling: its code (tablecode order) and its squares in that order.
  void next(BouwkampCode& code, std::vector<Square>& squares);

  std::mt19937& random() { return random_; }

 private:
  // One try at a width x height tiling aiming at `order` squares; false when
  // it came out with an order outside 20 to 60.
  bool fill(std::int32_t width, std::int32_t height, int order, std::vector<Square>& squares);
  // Cuts the given rectangle into about `budget` squares: across its long
  // side into two parts, or, once the budget is small, by Euclid's rule.
  void tile(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
            int budget, std::vector<Square>& squares);

  std::mt19937 random_;
};

// `count` perfect squared squares in tablecode, deterministic for a seed.
std::vector<BouwkampCode> perfectCompoundSquares(int count, std::uint32_t seed);

// The title tail of a generated line: " ORDER : WIDTHxHEIGHT QS 2026" (the
// width alone for a square).
void appendTitle(const BouwkampCode& code, std::string& out);

}  // namespace quad::bench

#endif  // QUAD_BENCH_TILING_GENERATOR_H_
