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

// What a lister may take for granted about the squares it is given.
enum class Placement {
  kAnyhow,  // nothing: squares placed anyhow, in any order
  // The squares of a true tiling rebuilt from its code, as
  // RebuildFindings::tilesRectangle tells: they fill their rectangle without
  // gap or overlap, in code order by top edge, then left edge.
  kTiling,
};

// Lists placed squares in the reading order of an orientation. Reuses its
// storage from call to call; O(m) for m squares whose edges span less than
// 65536 units or four per square, O(m log m) otherwise.
class OrientationLister {
 public:
  // Replaces `listed` by `order`, the width and height (swapped for
  // orientations 5 to 8), then the sizes of `squares` in the reading order
  // of `orientation` (1 to 8). Orientation 1 reads only size, left and top.
  void list(Orientation orientation, std::int32_t order, std::int32_t width, std::int32_t height,
            const std::vector<PlacedSquare>& squares, BouwkampCode& listed,
            Placement placement = Placement::kAnyhow);

  // Sets first[r - 1] to the size of the square that orientation r lists
  // first (the one list() puts right after the header), for all eight
  // orientations; `squares` must not be empty. O(m); for a tiling only the
  // squares from the corners inward to the first on each bottom corner.
  void firstSizes(const std::vector<PlacedSquare>& squares, Placement placement,
                  std::array<std::int32_t, kOrientationCount>& first) const;

  // Takes `squares` for the readingOrder() calls that follow; they must stay
  // unchanged until then.
  void startReading(const std::vector<PlacedSquare>& squares,
                    Placement placement = Placement::kAnyhow);

  // The indices of the squares taken by startReading in the reading order of
  // `orientation`, valid until the next call. One order is held at a time;
  // asked in the order 1 to 8, the sorts behind them are made once each.
  const std::vector<std::uint32_t>& readingOrder(Orientation orientation);

 private:
  // The sorts every reading order is read from: by a major edge, then a
  // minor edge, then code order, all ascending.
  enum Source { kTopLeft, kBottomLeft, kLeftTop, kRightTop, kSourceCount };

  // Three 32-bit words: 12 bytes a square, where a 64-bit member would pad
  // the key to 16.
  struct SortKey {
    std::uint32_t outer;  // the edges, in reading order
    std::uint32_t inner;
    std::uint32_t index;
  };

  // Finds the runs of equal major edge along the order of `source`, sorted
  // before, and whether each ascends strictly in both other edges.
  void analyseRuns(Source source, const std::vector<PlacedSquare>& squares);
  // Puts the reading order of `orientation` in order[0, m) for m squares,
  // sorting its source and finding its runs when they are not at hand.
  void readingOrder(Orientation orientation, const std::vector<PlacedSquare>& squares,
                    std::uint32_t* order);
  // Where the order of `source` is kept: every source but one shares a
  // place, so that orientations 1 to 8 in turn sort each source once.
  static int sourceSlot(Source source) { return source == kRightTop ? 1 : 0; }
  // The order of `source`, sorted when not at hand for the squares at hand.
  const std::vector<std::uint32_t>& sorted(Source source, const std::vector<PlacedSquare>& squares);
  // The squares in code order sorted stably by top edge; null when that is
  // the code order itself, as when the tops never fall.
  const std::vector<std::uint32_t>* topOrder(const std::vector<PlacedSquare>& squares);
  // Reorders `from` (code order when null) into `to` by `edge`, keeping the
  // order of equal edges, by counting. False, leaving `to` as it was, when
  // the edges span too wide to count.
  bool countByEdge(const std::vector<std::uint32_t>* from, Edge edge,
                   const std::vector<PlacedSquare>& squares, std::vector<std::uint32_t>& to);
  // Puts in order[0, m) the m squares sorted by `major`, then `minor`, each
  // in its direction, then code order.
  void sortByKeys(Edge major, bool majorDescending, Edge minor, bool minorDescending,
                  const std::vector<PlacedSquare>& squares, std::uint32_t* order);
  // The reading order of `orientation` by a plain sort of its reading keys.
  void sortByReading(Orientation orientation, const std::vector<PlacedSquare>& squares,
                     std::uint32_t* order);
  // Forgets the sorts of the squares listed before.
  void startSquares(Placement placement, const std::vector<PlacedSquare>& squares);

  std::vector<std::uint32_t> sources_[2];  // by sourceSlot
  int heldSources_[2] = {-1, -1};          // the source each slot holds, -1 none
  int runsSource_ = -1;                    // the source runStarts_ was found for, -1 none
  std::vector<std::uint32_t> byLeft_;      // code order sorted stably by left edge
  std::vector<std::uint32_t> byTop_;       // code order sorted stably by top edge, when needed
  int topOrderState_ = 0;                  // 0 not yet known, 1 the code order, 2 byTop_
  int byLeftState_ = 0;      // 0 not yet sorted, 1 byLeft_ counted, 2 too wide to count
  bool tiling_ = false;      // the squares at hand are a true tiling
  std::int32_t width_ = 0;   // and its width
  std::int32_t height_ = 0;  // and height
  const std::vector<PlacedSquare>* squares_ = nullptr;  // taken by startReading
  std::vector<std::uint32_t> order_;
  // Where each place's run starts; also the room of countByEdge for the
  // edges it sorts by.
  std::vector<std::uint32_t> runStarts_;
  bool runsStrict_ = false;
  // Room of countByEdge: one slot per edge value (all 0 between sorts), and
  // which values occur.
  std::vector<std::uint32_t> slots_;
  std::vector<std::uint64_t> present_;
  std::vector<SortKey> keys_;
};

}  // namespace quad

#endif  // QUAD_ORIENTATION_ORIENTATION_H_
