#include "shared/tiling.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "shared/int_range.h"
#include "shared/skip_reason.h"

namespace quad {
namespace {

constexpr std::uint64_t kNoGapKey = pointKey(kNoGap, kNoGap);

// The exposed edges of a code without negative sizes, in key order in one
// array. The rule's order makes this cheap: while no size is negative, every
// exposed edge at the gap's height lies at or right of the square being
// placed, so the edges a square covers are always the least ones (take()
// removes them from the front). A new edge goes to the front when it comes first, else it is put
// in place from the back; once one needs more than kSortedMoves moves,
// the array is used as a binary heap from then on (a sorted array is one),
// so that every shape costs O(log n) a square.
class EdgeQueue {
 public:
  // `storage` has room for `room` edges, one for each square.
  EdgeQueue(ExposedEdge* storage, std::size_t room)
      : base_(storage),
        begin_(storage),
        end_(storage),
        limit_(storage + room),
        nextLook_(storage + std::min<std::size_t>(room, kLeastMove)) {}

  bool empty() const { return begin_ == end_; }
  // The least key; only when not empty.
  std::uint64_t least() const { return begin_->key; }

  // Removes the edges at height y from x `left` to x `right`, both
  // inclusive, showing each to `watch` from left to right; returns the sum
  // of their sizes.
  template <typename Watch>
  std::int64_t take(std::int32_t y, std::int32_t /*left*/, std::int32_t right, Watch& watch) {
    const std::uint64_t through = pointKey(y, right);
    std::int64_t covered = 0;
    if (heap_) {
      while (begin_ != end_ && begin_->key <= through) {
        watch.covered(*begin_);
        covered += begin_->size;
        removeLeastOfHeap();
      }
      return covered;
    }
    for (; begin_ != end_ && begin_->key <= through; ++begin_) {
      watch.covered(*begin_);
      covered += begin_->size;
    }
    return covered;
  }

  // Whether every exposed edge lies at height y.
  bool allAt(std::int32_t y) const {
    return std::all_of(begin_, end_, [y](const ExposedEdge& e) { return pointY(e.key) == y; });
  }

  void add(ExposedEdge edge) {
    if (heap_) {
      addToHeap(edge);
      return;
    }
    // An edge that comes first, as that of a square on the next gap, goes
    // where the last edge taken was; with no room there, it is put in place
    // from the back, past all the others.
    const bool first = begin_ == end_ || edge.key <= begin_->key;
    if (first && begin_ != base_) {
      *--begin_ = edge;
      return;
    }
    // The edges move back to the front once more of the room lies behind
    // them than they fill, so that a long line touches memory only for the
    // edges exposed at one time; that is looked at again only after as many
    // edges as there are, or kLeastMove, have been added.
    if (end_ == nextLook_) {
      if (begin_ - base_ > end_ - begin_) {
        end_ = std::copy(begin_, end_, base_);
        begin_ = base_;
      }
      nextLook_ = end_ + std::min(std::max(end_ - begin_, kLeastMove), limit_ - end_);
    }
    ExposedEdge* place = end_++;
    if (first) {
      place = std::copy_backward(begin_, place, end_) - 1;
    } else {
      // The first edge comes before this one and ends the search.
      while (place[-1].key > edge.key) {
        *place = place[-1];
        --place;
      }
    }
    *place = edge;
    heap_ = end_ - place > kSortedMoves;
  }

 private:
  static constexpr std::ptrdiff_t kSortedMoves = 32;
  static constexpr std::ptrdiff_t kLeastMove = 4096;

  // The heap's element i is begin_[i]. Both out of line, so that the sorted
  // form's loops keep their values in registers.
  [[gnu::noinline]] void addToHeap(ExposedEdge edge) {
    std::size_t i = static_cast<std::size_t>(end_++ - begin_);
    while (i != 0) {
      const std::size_t parent = (i - 1) / 2;
      if (begin_[parent].key <= edge.key) break;
      begin_[i] = begin_[parent];
      i = parent;
    }
    begin_[i] = edge;
  }

  [[gnu::noinline]] void removeLeastOfHeap() {
    const ExposedEdge last = *--end_;
    const std::size_t count = static_cast<std::size_t>(end_ - begin_);
    std::size_t i = 0;
    while (true) {
      std::size_t child = 2 * i + 1;
      if (child >= count) break;
      if (child + 1 < count && begin_[child + 1].key < begin_[child].key) ++child;
      if (last.key <= begin_[child].key) break;
      begin_[i] = begin_[child];
      i = child;
    }
    begin_[i] = last;
  }

  // Pointers, not indices: a store to an edge's key then cannot stand for
  // one to them, and they stay in registers.
  ExposedEdge* base_;
  ExposedEdge* begin_;
  ExposedEdge* end_;  // every square adds one edge: never past the element count
  ExposedEdge* limit_;
  ExposedEdge* nextLook_;
  bool heap_ = false;
};

// The exposed edges in a treap kept in one array, for codes with a negative
// size, where a square can reach back left of squares already placed and
// below the gap's height. Such a code is no tiling; the treap keeps it
// O(n log n) at 24 bytes an edge: its priorities are random, from a seed
// no code can foresee, so that no code can make it a deep chain. Edges of
// the same key stay in the order they came. The nodes of edges taken are
// reused, so the array never holds more nodes than squares.
class EdgeTree {
 public:
  // `room`: the number of squares, each of which adds one edge.
  explicit EdgeTree(std::size_t room) : random_(runSeed()) { nodes_.reserve(room); }

  bool empty() const { return root_ == kNone; }
  // The least key; only when not empty.
  std::uint64_t least() const {
    std::uint32_t i = root_;
    while (nodes_[i].left != kNone) i = nodes_[i].left;
    return nodes_[i].key;
  }

  template <typename Watch>
  std::int64_t take(std::int32_t y, std::int32_t left, std::int32_t right, Watch& watch) {
    if (right < left) return 0;
    std::uint32_t before;
    std::uint32_t rest;
    split(root_, pointKey(y, left), false, before, rest);
    std::uint32_t taken;
    std::uint32_t after;
    split(rest, pointKey(y, right), true, taken, after);
    std::int64_t covered = 0;
    takeAll(taken, watch, covered);
    root_ = merge(before, after);
    return covered;
  }

  bool allAt(std::int32_t y) const { return allAt(root_, y); }

  void add(ExposedEdge edge) {
    std::uint32_t node;
    if (free_ != kNone) {
      node = free_;
      free_ = nodes_[node].left;
    } else {
      node = static_cast<std::uint32_t>(nodes_.size());
      nodes_.emplace_back();
    }
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    nodes_[node] = {edge.key, edge.size, random_, kNone, kNone};
    std::uint32_t notAfter;
    std::uint32_t after;
    split(root_, edge.key, true, notAfter, after);
    root_ = merge(merge(notAfter, node), after);
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  // A seed for the run, taken once; the tree's shape is all it decides.
  static std::uint32_t runSeed() {
    static const std::uint32_t seed = [] {
      try {
        return std::random_device()() | 1;
      } catch (...) {
        // No source of randomness: the clock still differs from run to run.
        return static_cast<std::uint32_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count()) |
               1;
      }
    }();
    return seed;
  }

  struct Node {
    std::uint64_t key;
    std::int32_t size;
    std::uint32_t priority;  // greater than its children's
    std::uint32_t left;      // kNone for none; the next free node once taken
    std::uint32_t right;
  };

  // Splits the tree at `t` into the edges before `key` (up to and
  // including it when `inclusive`) and the rest.
  void split(std::uint32_t t, std::uint64_t key, bool inclusive, std::uint32_t& first,
             std::uint32_t& second) {
    if (t == kNone) {
      first = second = kNone;
      return;
    }
    Node& node = nodes_[t];
    if (inclusive ? node.key <= key : node.key < key) {
      split(node.right, key, inclusive, node.right, second);
      first = t;
    } else {
      split(node.left, key, inclusive, first, node.left);
      second = t;
    }
  }

  // Joins two trees, every edge of `first` before every edge of `second`.
  std::uint32_t merge(std::uint32_t first, std::uint32_t second) {
    if (first == kNone) return second;
    if (second == kNone) return first;
    if (nodes_[first].priority > nodes_[second].priority) {
      nodes_[first].right = merge(nodes_[first].right, second);
      return first;
    }
    nodes_[second].left = merge(first, nodes_[second].left);
    return second;
  }

  // Shows the edges of the tree at `t` to `watch` in order, adds up their
  // sizes and frees their nodes.
  template <typename Watch>
  void takeAll(std::uint32_t t, Watch& watch, std::int64_t& covered) {
    while (t != kNone) {
      Node& node = nodes_[t];
      takeAll(node.left, watch, covered);
      watch.covered({node.key, node.size});
      covered += node.size;
      const std::uint32_t right = node.right;
      node.left = free_;
      free_ = t;
      t = right;
    }
  }

  bool allAt(std::uint32_t t, std::int32_t y) const {
    for (; t != kNone; t = nodes_[t].right) {
      if (pointY(nodes_[t].key) != y || !allAt(nodes_[t].left, y)) return false;
    }
    return true;
  }

  std::vector<Node> nodes_;
  std::uint32_t root_ = kNone;
  std::uint32_t free_ = kNone;
  std::uint32_t random_;  // xorshift state, never 0
};

// The next gap once a group has closed: the highest exposed bottom edge, the
// leftmost among equals, as a point key, wherever it lies; (kNoGap, kNoGap)
// when no edge is exposed. No key is left to mean "none": the greatest is the
// point (2^31 - 1, 2^31 - 1), so emptiness is asked apart.
template <typename Edges>
std::uint64_t nextGap(const Edges& exposed) {
  return exposed.empty() ? kNoGapKey : exposed.least();
}

// For the callers that want nothing but the squares.
struct NoWatch {
  void square(std::int32_t /*size*/, std::int32_t /*left*/, std::int64_t /*right*/,
              bool /*opens*/) {}
  void covered(const ExposedEdge& /*edge*/) {}
  void placed() {}
  template <typename Edges>
  void finish(const Edges& /*exposed*/, bool /*lastClosed*/) {}
};

// Finds out, as the squares are placed, whether they tile the rectangle and
// whether four of them meet at a point. The squares tile it when each group
// covers, from the left end of its gap, exposed edges that follow one another
// without a break, and ends where the last of them ends: the exposed edges
// then always split [0, width] into pieces, every square lies on them with
// nothing below, and once the last group has closed on a bottom edge at the
// height everywhere, the rectangle is filled. In such a tiling four squares
// meet exactly where an edge starts at the right end of the square that
// covers it: that square and the next one of its group lie below, the
// covered square and the one before it in the row above.
class FindingsWatch {
 public:
  // A code of order and width alone has no height, and no square to watch.
  explicit FindingsWatch(const BouwkampCode& code)
      : height_(code.size() > 2 ? code[2] : 0), rowEnd_(code[1]) {}

  void square(std::int32_t size, std::int32_t left, std::int64_t right, bool opens) {
    // The first group's row is the rectangle's top edge, from 0 to the width.
    if (opens && !first_) rowEnd_ = left;
    first_ = false;
    tiles_ &= size > 0;
    right_ = right;
  }

  void covered(const ExposedEdge& edge) {
    const std::int32_t left = pointX(edge.key);
    tiles_ &= left == rowEnd_;
    fourMeet_ |= left == right_;
    rowEnd_ = std::int64_t{left} + edge.size;
  }

  // After the cover scan: a square that reaches past the covered edges lies
  // over a square of another height.
  void placed() { tiles_ &= right_ <= rowEnd_; }

  template <typename Edges>
  void finish(const Edges& exposed, bool lastClosed) {
    tiles_ &= !first_ && lastClosed && exposed.allAt(height_);
    finished_ = true;
  }

  RebuildFindings findings() const {
    const bool tiles = finished_ && tiles_;
    return {tiles, tiles && fourMeet_};
  }

 private:
  std::int32_t height_;
  std::int64_t rowEnd_;  // where the exposed edges the group covered so far end
  std::int64_t right_ = 0;
  bool first_ = true;
  bool tiles_ = true;
  bool fourMeet_ = false;
  bool finished_ = false;
};

// Every gap is (0, 0), an exposed bottom edge or (kNoGap, kNoGap), so every
// left or top edge is 0 or kNoGap plus the sizes of a chain of distinct
// earlier squares, each counted once: while the sizes, taken without their
// signs, add up to no more than this, no edge can leave 32 bits.
constexpr std::int64_t kSafeSizeSum = kInt32Max - kNoGap;

// Places elements 0 .. count - 1 of `code`. Out of line: inlined into its
// callers, the loop was compiled into about 14 more instructions a square.
template <bool kCheckEdges, typename Edges, typename Watch>
[[gnu::noinline]] bool placeSquares(const BouwkampCode& code, std::size_t count, Tiling& tiling,
                                    Edges& exposed, Watch& watch) {
  PlacedSquare* const squares = tiling.squares.data();
  std::int32_t gapX = 0;
  std::int32_t gapY = 0;
  std::int64_t coveredWidth = code[1];  // the rectangle's top edge, for the first group
  std::int32_t behind = 0;              // the right edge of the square placed before
  bool newGroup = true;
  for (std::size_t k = 0; k < count; ++k) {
    const std::int32_t size = code[k + 3];
    // The left edge is the gap's or an earlier right edge, and both fit.
    const std::int32_t left = newGroup ? gapX : behind;
    const std::int64_t right = std::int64_t{left} + size;
    const std::int64_t bottom = std::int64_t{gapY} + size;
    if (kCheckEdges && (!fitsInt32(right) || !fitsInt32(bottom))) {
      tiling.squares.resize(k);
      return false;
    }
    // Cover scan: both ends inclusive, so a square whose left edge lies at
    // this square's right edge counts now. A segment is thus followed past a
    // point where four squares meet, and the group does not close there.
    watch.square(size, left, right, newGroup);
    coveredWidth += exposed.take(gapY, left, static_cast<std::int32_t>(right), watch);
    watch.placed();
    const bool closes = coveredWidth == right - gapX;
    squares[k] = {
        size,     left,  gapY, static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom),
        newGroup, closes};
    exposed.add({pointKey(static_cast<std::int32_t>(bottom), left), size});
    behind = static_cast<std::int32_t>(right);
    newGroup = closes;
    if (closes) {
      const std::uint64_t gap = nextGap(exposed);
      gapX = pointX(gap);
      gapY = pointY(gap);
      coveredWidth = 0;
    }
  }
  watch.finish(exposed, newGroup);
  return true;
}

// Places elements 0 .. wanted - 1 of `code`, or all of them when only that
// tells whether an edge leaves 32 bits.
template <typename Watch>
bool rebuildWatched(const BouwkampCode& code, std::size_t wanted, Tiling& tiling, Watch& watch) {
  if (code.size() <= 3) {
    tiling.squares.clear();
    return true;
  }
  std::size_t count = code.size() - 3;
  std::int32_t least = 0;
  std::int32_t largest = 0;
  for (std::size_t k = 3; k < code.size(); ++k) {
    least = std::min(least, code[k]);
    largest = std::max(largest, code[k]);
  }
  const bool safe =
      static_cast<std::int64_t>(count) * std::max(-std::int64_t{least}, std::int64_t{largest}) <=
      kSafeSizeSum;
  if (safe) count = std::min(count, wanted);
  tiling.squares.resize(count);
  if (least < 0) {
    EdgeTree exposed(count);
    return placeSquares<true>(code, count, tiling, exposed, watch);
  }
  EdgeQueue exposed(tiling.exposed.get(count), count);
  const bool placed = safe ? placeSquares<false>(code, count, tiling, exposed, watch)
                           : placeSquares<true>(code, count, tiling, exposed, watch);
  // Only a wide line needs that much room: what the caller does with its
  // squares next can use the memory.
  giveBackIfWide(tiling.exposed);
  return placed;
}

}  // namespace

bool rebuildTiling(const BouwkampCode& code, Tiling& tiling) {
  NoWatch watch;
  return rebuildWatched(code, code.size(), tiling, watch);
}

bool rebuildFirstSquares(const BouwkampCode& code, std::size_t count, Tiling& tiling) {
  NoWatch watch;
  return rebuildWatched(code, count, tiling, watch);
}

bool rebuildTiling(const BouwkampCode& code, Tiling& tiling, RebuildFindings& findings) {
  FindingsWatch watch(code);
  const bool placed = rebuildWatched(code, code.size(), tiling, watch);
  findings = watch.findings();
  return placed;
}

SkipReason readCodeLine(std::string_view line, Separators separators, std::size_t fewestNumbers,
                        CodeLineWork& work) {
  work.parts = splitAtStar(line);
  parseCodeLine(work.parts.codePart, separators, work.code);
  if (work.code.size() < fewestNumbers) {
    return fewestNumbers >= 3 ? skip_reason::kFewerThanThree : skip_reason::kFewerThanTwo;
  }
  return {};
}

SkipReason readTilingLine(std::string_view line, Separators separators, std::size_t fewestNumbers,
                          CodeLineWork& work, RebuildFindings* findings) {
  const SkipReason skip = readCodeLine(line, separators, fewestNumbers, work);
  if (!skip.empty()) return skip;
  const bool placed = findings != nullptr ? rebuildTiling(work.code, work.tiling, *findings)
                                          : rebuildTiling(work.code, work.tiling);
  if (!placed) return skip_reason::kBeyond32Bits;
  return {};
}

PlacedSquare enclosingSquare(const BouwkampCode& code) {
  const std::int32_t width = code[1];
  return {width, 0, 0, width, width, false, false};
}

}  // namespace quad
