// The eight orientations of a tiling and the codes they read.
//
// A tiling can be turned and mirrored in eight ways. Each picture has a
// tablecode of its own: its sizes read row of tops by row of tops, left to
// right. Those codes come from one rebuilt tiling without moving a square:
// every orientation names the edge that becomes the picture's top (the outer
// edge) and the edge that becomes its left (the inner edge), each read in a
// direction.
//
//   orientation  outer edge          inner edge          header      picture
//   1            top, ascending      left, ascending     order W H   the tiling itself
//   2            top, ascending      right, descending   order W H   mirrored left to right
//   3            bottom, descending  right, descending   order W H   half turn
//   4            bottom, descending  left, ascending     order W H   mirrored top to bottom
//   5            left, ascending     top, ascending      order H W   transposed
//   6            right, descending   top, ascending      order H W   quarter turn anticlockwise
//   7            right, descending   bottom, descending  order H W   mirrored in the other diagonal
//   8            left, ascending     bottom, descending  order H W   quarter turn clockwise
//
// Squares are listed by outer edge, then inner edge, in those directions;
// squares sharing both (only in a code that is no true tiling) in code order.
// So every element is listed exactly once, valid code or not.
#ifndef QUAD_ORIENTATION_ORIENTATION_H_
#define QUAD_ORIENTATION_ORIENTATION_H_

#include <array>
#include <cstdint>
#include <vector>

#include "shared/code_line.h"
#include "shared/tiling.h"

namespace quad {

// One edge of a placed square.
using Edge = std::int32_t PlacedSquare::*;

// An orientation, numbered 1 to 8 as in the table above.
using Orientation = int;
inline constexpr int kOrientationCount = 8;

// The eight orientation codes of one tiling: member r - 1 is orientation r.
using OrientationCodes = std::array<BouwkampCode, kOrientationCount>;

// Lists placed squares in the reading order of an orientation. Reuses its
// storage from call to call; O(m log m) for m squares.
class OrientationLister {
 public:
  // Replaces `listed` by `order`, the width and height (swapped for
  // orientations 5 to 8), then the sizes of `squares` in the reading order
  // of `orientation` (1 to 8). Orientation 1 reads only size, left and top.
  void list(Orientation orientation, std::int32_t order, std::int32_t width, std::int32_t height,
            const std::vector<PlacedSquare>& squares, BouwkampCode& listed);

  // The size of the square that orientation `orientation` lists first (the
  // one list() puts right after the header); `squares` must not be empty.
  // O(m).
  std::int32_t firstSize(Orientation orientation, const std::vector<PlacedSquare>& squares) const;

  // Replaces `codes` by the eight orientation codes of `code` (at least three
  // numbers) rebuilt as `tiling`. Every code has as many entries as `code`,
  // and each is the one list() gives; O(m log m) for m squares, with four
  // sorts for all eight codes.
  void orientationCodes(const BouwkampCode& code, const Tiling& tiling, OrientationCodes& codes);

 private:
  struct SortKey {
    std::uint64_t edges;  // outer edge in the high half, inner in the low, both in reading order
    std::uint32_t index;
  };
  // The rank of each square's edge among the distinct values of that edge.
  struct EdgeRanks {
    std::vector<std::uint32_t> rank;
    std::uint32_t levels = 0;
  };
  void rankEdge(Edge edge, const std::vector<PlacedSquare>& squares, EdgeRanks& ranks);
  // Reorders `from` into `to` by rank (reversed when `descending`), keeping
  // the order of equal ranks.
  void sortByRank(const std::vector<std::uint32_t>& from, const EdgeRanks& ranks, bool descending,
                  std::vector<std::uint32_t>& to);

  std::vector<SortKey> keys_;
  std::vector<std::uint64_t> valued_;
  EdgeRanks ranks_[4];  // top, left, right, bottom
  std::vector<std::uint32_t> counts_;
  std::vector<std::uint32_t> identity_;
  std::vector<std::uint32_t> inner_;
  std::vector<std::uint32_t> listed_;
};

}  // namespace quad

#endif  // QUAD_ORIENTATION_ORIENTATION_H_
