#include "analysis/sub_tiling.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "analysis/sub_tiling_internal.h"
#include "shared/int_range.h"
#include "shared/skip_reason.h"
#include "shared/sort_keys.h"

namespace quad {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Groups of a handful of edges are the rule; a full sort costs more there.
template <typename T, typename Less>
void sortSmall(T* first, T* last, Less less) {
  if (last - first > 16) {
    std::sort(first, last, less);
    return;
  }
  for (T* i = first + 1; i < last; ++i) {
    T value = *i;
    T* j = i;
    for (; j > first && less(value, *(j - 1)); --j) *j = *(j - 1);
    *j = value;
  }
}

}  // namespace

using Parts = SideCoverage::Parts;

SideCoverage::SideCoverage() : parts_(std::make_unique<Parts>()) {}
SideCoverage::~SideCoverage() = default;

void Parts::EdgeLines::build(const std::vector<PlacedSquare>& squares, Side side) {
  const std::size_t n = squares.size();
  // At most a quarter full, so that a probe mostly ends at its first slot.
  groupOfLine_.startRound(4 * n);
  groupOf_.resize(n);
  positionOf_.resize(n);
  stretchOf_.resize(n);
  edges_.resize(n);
  scratch_.resize(n);
  edgeBegin_.assign(n + 1, 0);

  // Branches here follow the data, which no predictor can learn: the loops
  // below choose with arithmetic where they can.
  std::int32_t groups = 0;
  for (std::size_t q = 0; q < n; ++q) {
    const PlacedSquare& s = squares[q];
    const std::int32_t index = static_cast<std::int32_t>(q);
    std::int32_t line;
    if (side == kLeft || side == kRight) {
      line = side == kLeft ? s.left : s.right;
      scratch_[q] = {s.top, s.bottom, index};
    } else {
      line = side == kTop ? s.top : s.bottom;
      scratch_[q] = {s.left, s.right, index};
    }
    bool fresh;
    const std::int32_t group =
        groupOfLine_.findOrAdd(static_cast<std::uint32_t>(line), groups, fresh);
    groups += fresh;
    groupOf_[q] = group;
    ++edgeBegin_[group + 1];
  }
  edgeBegin_.resize(groups + 1);

  // Counting sort by group, then each group by the far end of its edges.
  for (std::int32_t g = 0; g < groups; ++g) edgeBegin_[g + 1] += edgeBegin_[g];
  cursor_.assign(edgeBegin_.begin(), edgeBegin_.end() - 1);
  for (std::size_t q = 0; q < n; ++q) edges_[cursor_[groupOf_[q]]++] = scratch_[q];
  auto byTo = [](const Edge& a, const Edge& b) { return a.to < b.to; };
  for (std::int32_t g = 0; g < groups; ++g) {
    if (edgeBegin_[g + 1] - edgeBegin_[g] > 1) {
      sortSmall(edges_.data() + edgeBegin_[g], edges_.data() + edgeBegin_[g + 1], byTo);
    }
  }

  // Merged from the far end back: an edge joins the stretch when it reaches
  // the stretch's start. Edges that overlap or touch merge, since the units
  // of [a, b) and [b, c) together cover [a, c). Each line's stretches are
  // kept in that order, the farthest first. Slot 0 is a spare that the
  // first edge of a line may read but never joins.
  stretches_.resize(n + 1);
  stretchBegin_.resize(groups + 1);
  std::int32_t count = 1;
  for (std::int32_t g = 0; g < groups; ++g) {
    const std::int32_t first = count;
    stretchBegin_[g] = first;
    for (std::int32_t k = edgeBegin_[g + 1]; k-- > edgeBegin_[g];) {
      const Edge e = edges_[k];
      positionOf_[e.square] = k;
      if (e.to <= e.from) continue;  // size 0 or less: covers nothing
      const Stretch last = stretches_[count - 1];
      const bool join = count > first && e.to >= last.from;
      const std::int32_t at = join ? count - 1 : count;
      stretches_[at] = {std::min(join ? last.from : e.from, e.from), join ? last.to : e.to};
      stretchOf_[e.square] = at;
      count += !join;
    }
  }
  stretchBegin_[groups] = count;
}

const Parts::EdgeLines::Stretch* Parts::EdgeLines::stretchAt(std::int32_t group,
                                                             std::int64_t unit) const {
  if (group < 0 || !fitsInt32(unit)) return nullptr;
  const Stretch* first = stretches_.data() + stretchBegin_[group];
  const Stretch* last = stretches_.data() + stretchBegin_[group + 1];
  // The stretches of a line are disjoint, the farthest first: the last one
  // that ends after the unit is the only one that can hold it.
  const Stretch* s =
      std::partition_point(first, last, [unit](const Stretch& t) { return t.to > unit; });
  if (s == first || (s - 1)->from > unit) return nullptr;
  return s - 1;
}

const Parts::EdgeLines::Edge* Parts::EdgeLines::firstEndingAfter(std::size_t square,
                                                                 std::int32_t value) const {
  const Edge* first = begin(groupOf_[square]);
  const Edge* last = end(groupOf_[square]);
  const Edge* hint = edges_.data() + positionOf_[square];
  auto before = [](std::int32_t v, const Edge& e) { return v < e.to; };
  // The answer lies next to the square's own edge as a rule.
  if (hint->to > value) {
    if (hint == first || (hint - 1)->to <= value) return hint;
    return std::upper_bound(first, hint - 1, value, before);
  }
  if (hint + 1 == last || (hint + 1)->to > value) return hint + 1;
  return std::upper_bound(hint + 2, last, value, before);
}

void Parts::index(const Tiling& tiling) {
  const std::vector<PlacedSquare>& squares = tiling.squares;
  for (int side = 0; side < kSides; ++side) {
    lines[side].build(squares, static_cast<Side>(side));
  }
  const std::size_t n = squares.size();
  for (auto* limit : {&rightLimit, &downLimit, &leftLimit, &upLimit}) limit->resize(n);
  const EdgeLines& lefts = lines[kLeft];
  const EdgeLines& rights = lines[kRight];
  const EdgeLines& tops = lines[kTop];
  const EdgeLines& bottoms = lines[kBottom];
  for (std::size_t q = 0; q < n; ++q) {
    const PlacedSquare& s = squares[q];
    if (s.size > 0) {
      downLimit[q] = lefts.stretchOf(q).to;
      rightLimit[q] = tops.stretchOf(q).to;
      upLimit[q] = rights.stretchOf(q).from;
      leftLimit[q] = bottoms.stretchOf(q).from;
      continue;
    }
    // A square of size 0 or less has no stretch of its own, but its corners
    // may lie on stretches of other squares. A limit that cannot be met
    // stops every region: nothing reaches right of kMin or starts left of kMax.
    const EdgeLines::Stretch* down = lefts.stretchAt(lefts.groupOf(q), s.top);
    downLimit[q] = down ? down->to : kMin;
    const EdgeLines::Stretch* across = tops.stretchAt(tops.groupOf(q), s.left);
    rightLimit[q] = across ? across->to : kMin;
    const EdgeLines::Stretch* up = rights.stretchAt(rights.groupOf(q), std::int64_t{s.bottom} - 1);
    upLimit[q] = up ? up->from : kMax;
    const EdgeLines::Stretch* back =
        bottoms.stretchAt(bottoms.groupOf(q), std::int64_t{s.right} - 1);
    leftLimit[q] = back ? back->from : kMax;
  }
}

bool Parts::TrueTiling::link(const std::vector<PlacedSquare>& squares) {
  const std::size_t n = squares.size();
  if (n == 0) return false;
  std::int32_t width = 0;
  for (const PlacedSquare& s : squares) {
    if (s.size <= 0) return false;
    width = std::max(width, s.right);
  }
  outline_.assign(1, Piece{0, width, 0, -1});
  for (auto* next : {&nextRight_, &nextDown_, &nextUp_, &nextRightOnBottom_}) {
    next->assign(n, -1);
  }

  std::size_t cursor = 0;  // the piece after the square laid last
  std::int32_t level = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const PlacedSquare& s = squares[k];
    const std::int32_t square = static_cast<std::int32_t>(k);
    // With the tops never rising, a square's bottom edge stays whole on the
    // outline until a square is laid below it, and every touching pair is
    // seen when its second square is laid.
    if (s.top < level) return false;
    level = s.top;
    std::size_t first = cursor;
    if (first >= outline_.size() || outline_[first].from != s.left) {
      // The last piece starting at or before the square's left edge, by a
      // search without branches: the outline is short and its pieces come
      // at no pattern.
      const Piece* base = outline_.data();
      for (std::size_t size = outline_.size(); size > 1;) {
        const std::size_t half = size / 2;
        base = base[half].from <= s.left ? base + half : base;
        size -= half;
      }
      if (base->from > s.left || base->to <= s.left) return false;
      first = static_cast<std::size_t>(base - outline_.data());
    }
    // Flat: the square rests on the outline at its top over its whole width.
    std::size_t last = first;
    while (true) {
      if (outline_[last].height != s.top) return false;
      if (outline_[last].to >= s.right) break;
      if (++last == outline_.size()) return false;
    }
    const Piece below = outline_[first];
    const Piece belowRight = outline_[last];
    if (below.owner >= 0 && squares[below.owner].left == s.left) nextDown_[below.owner] = square;
    if (belowRight.owner >= 0 && squares[belowRight.owner].right == s.right) {
      nextUp_[square] = belowRight.owner;
    }
    if (below.from == s.left && first > 0) touch(squares, outline_[first - 1].owner, square);
    if (belowRight.to == s.right && last + 1 < outline_.size()) {
      touch(squares, square, outline_[last + 1].owner);
    }

    // The pieces first..last give way to the square's bottom edge and what
    // is left of the outer two.
    const bool leftPart = below.from < s.left;
    const bool rightPart = belowRight.to > s.right;
    const std::size_t count = 1 + leftPart + rightPart;
    const std::size_t replaced = last - first + 1;
    if (count != replaced) {
      const std::size_t size = outline_.size();
      if (count > replaced) outline_.resize(size + count - replaced);
      std::memmove(outline_.data() + first + count, outline_.data() + first + replaced,
                   (size - first - replaced) * sizeof(Piece));
      if (count < replaced) outline_.resize(size - (replaced - count));
    }
    Piece* at = outline_.data() + first;
    if (leftPart) *at++ = {below.from, s.left, below.height, below.owner};
    *at++ = {s.left, s.right, s.bottom, square};
    cursor = static_cast<std::size_t>(at - outline_.data());
    if (rightPart) *at = {s.right, belowRight.to, belowRight.height, belowRight.owner};
  }
  return true;
}

void Parts::TrueTiling::touch(const std::vector<PlacedSquare>& squares, std::int32_t before,
                              std::int32_t after) {
  if (before < 0 || after < 0) return;
  const PlacedSquare& a = squares[before];
  const PlacedSquare& b = squares[after];
  if (a.right != b.left) return;
  if (a.top == b.top) nextRight_[before] = after;
  if (a.bottom == b.bottom) nextRightOnBottom_[before] = after;
}

SubTilingCounts Parts::TrueTiling::count(const std::vector<PlacedSquare>& squares,
                                         const SubTilingCounts& stopAbove) {
  const std::int32_t n = static_cast<std::int32_t>(squares.size());
  // The ends of the chains: a square above was laid before, and a square to
  // the right as a rule after; when one was not, the chain is walked.
  upLimit_.resize(n);
  for (std::int32_t q = 0; q < n; ++q) {
    upLimit_[q] = nextUp_[q] >= 0 ? upLimit_[nextUp_[q]] : squares[q].top;
  }
  rightLimit_.resize(n);
  for (std::int32_t q = n; q-- > 0;) {
    std::int32_t end = q;
    if (nextRight_[q] > q) {
      rightLimit_[q] = rightLimit_[nextRight_[q]];
      continue;
    }
    while (nextRight_[end] >= 0) end = nextRight_[end];
    rightLimit_[q] = squares[end].right;
  }

  SubTilingCounts counts;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t x0 = squares[i].left;
    const std::int32_t y0 = squares[i].top;
    const std::int32_t rightLimit = rightLimit_[i];
    // Down the left line from i, then right along each bottom line met.
    for (std::int32_t p = i; p >= 0; p = nextDown_[p]) {
      const std::int32_t y1 = squares[p].bottom;
      std::int32_t top = i;
      for (std::int32_t m = p; m >= 0; m = nextRightOnBottom_[m]) {
        const std::int32_t x1 = squares[m].right;
        if (x1 > rightLimit) break;
        while (squares[top].right < x1) top = nextRight_[top];
        const bool tiled = squares[top].right == x1 && upLimit_[m] <= y0;
        const bool square = std::int64_t{x1} - x0 == std::int64_t{y1} - y0;
        counts.squareCount += tiled && square;
        counts.rectangleCount += tiled && !square;
      }
    }
    if (counts.squareCount > stopAbove.squareCount ||
        counts.rectangleCount > stopAbove.rectangleCount) {
      break;
    }
  }
  return counts;
}

std::int32_t Parts::TrueTilingRows::rowSquareHolding(const std::vector<PlacedSquare>& squares,
                                                     std::int32_t after, std::int32_t y,
                                                     std::int32_t x) const {
  // The last corner at or before (y, x), by a search without branches: the
  // corners come at no pattern a predictor could learn. A row below a
  // square comes after it in code order.
  // The keys are made from the squares as the search goes, so that a wide
  // line holds no copy of its corners.
  const std::uint64_t key = pointKey(y, x);
  auto corner = [](const PlacedSquare& square) { return pointKey(square.top, square.left); };
  const PlacedSquare* const first = squares.data();
  const PlacedSquare* base = first + after;
  for (std::size_t size = squares.size() - after; size > 1;) {
    const std::size_t half = size / 2;
    base = corner(base[half]) <= key ? base + half : base;
    size -= half;
  }
  const std::int32_t found = static_cast<std::int32_t>(base - first);
  return corner(*base) <= key && base->top == y ? found : -1;
}

std::int32_t Parts::TrueTilingRows::runEnd(const std::vector<PlacedSquare>& squares,
                                           std::int32_t square) {
  if (runEnd_[square] != kUnknown) return runEnd_[square];
  const std::int32_t n = static_cast<std::int32_t>(squares.size());
  std::int32_t last = square;
  while (last + 1 < n && squares[last + 1].top == squares[last].top &&
         squares[last + 1].left == squares[last].right) {
    ++last;
  }
  const std::int32_t end = squares[last].right;
  for (std::int32_t k = square; k <= last; ++k) runEnd_[k] = end;
  return end;
}

bool Parts::TrueTilingRows::rightCoveredTo(const std::vector<PlacedSquare>& squares,
                                           std::int32_t square, std::int32_t y) {
  // Down the squares stacked on the line, each found in the row at the
  // bottom of the one before. A walk that ends below y is noted for every
  // square on the way; one that reaches y stops there.
  path_.clear();
  std::int32_t end;
  for (std::int32_t k = square;;) {
    if (rightDown_[k] != kUnknown) {
      end = rightDown_[k];
      break;
    }
    const PlacedSquare& s = squares[k];
    if (s.bottom >= y) return true;
    path_.push_back(k);
    const std::int32_t next = rowSquareHolding(squares, k + 1, s.bottom, s.right - 1);
    if (next < 0 || squares[next].right != s.right) {
      end = s.bottom;
      break;
    }
    k = next;
  }
  for (const std::int32_t k : path_) rightDown_[k] = end;
  return end >= y;
}

bool Parts::TrueTilingRows::hasProperRegion(const std::vector<PlacedSquare>& squares,
                                            std::int32_t width, std::int32_t height) {
  const std::int32_t n = static_cast<std::int32_t>(squares.size());
  runEnd_.assign(n, kUnknown);
  rightDown_.assign(n, kUnknown);

  for (std::int32_t i = 0; i < n; ++i) {
    // Square i as the top-left corner (x0, y0); down its left edge's line
    // for the bottom y1, along its row for the right x1.
    const std::int32_t x0 = squares[i].left;
    const std::int32_t y0 = squares[i].top;
    const std::int32_t topEnd = runEnd(squares, i);
    for (std::int32_t p = i;;) {
      const std::int32_t y1 = squares[p].bottom;
      // The bottom side lies on the rectangle's edge or on top edges of the
      // row at y1 that touch end to end from the one over the unit right of x0.
      const std::int32_t b = y1 == height ? -1 : rowSquareHolding(squares, p + 1, y1, x0);
      const std::int32_t bottomEnd = y1 == height ? width : b >= 0 ? runEnd(squares, b) : kMin;
      const std::int32_t end = std::min(topEnd, bottomEnd);
      for (std::int32_t k = i; squares[k].right <= end; ++k) {
        const std::int32_t x1 = squares[k].right;
        const bool single = p == i && k == i;
        const bool whole = x0 == 0 && y0 == 0 && x1 == width && y1 == height;
        if (!single && !whole && rightCoveredTo(squares, k, y1)) return true;
        if (x1 == end) break;
      }
      if (b < 0 || squares[b].left != x0) break;
      p = b;
    }
  }
  return false;
}

SubTilingCounts countSubTilings(const Tiling& tiling, SideCoverage& coverage,
                                const SubTilingCounts& stopAbove) {
  using Edge = Parts::EdgeLines::Edge;
  Parts& parts = coverage.parts();
  if (parts.trueTiling.link(tiling.squares)) {
    return parts.trueTiling.count(tiling.squares, stopAbove);
  }
  parts.index(tiling);
  const Parts::EdgeLines& lefts = parts.lines[Parts::kLeft];
  const Parts::EdgeLines& tops = parts.lines[Parts::kTop];
  const Parts::EdgeLines& bottoms = parts.lines[Parts::kBottom];
  const std::int32_t* leftLimit = parts.leftLimit.data();
  const std::int32_t* upLimit = parts.upLimit.data();
  SubTilingCounts counts;
  const std::vector<PlacedSquare>& squares = tiling.squares;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    // Square i as the top-left corner (x0, y0). The region's top and left
    // sides are covered exactly when it ends within i's limits, its bottom
    // and right sides exactly when it starts within the limits of the square
    // m that holds its bottom-right corner (x1, y1).
    const std::int32_t x0 = squares[i].left;
    const std::int32_t y0 = squares[i].top;
    const std::int32_t rightLimit = parts.rightLimit[i];
    const std::int32_t downLimit = parts.downLimit[i];
    if (rightLimit <= x0 || downLimit <= y0) continue;
    // The top-right corner (x1, y0) must end a top edge on y0, the
    // bottom-left corner (x0, y1) a left edge on x0; both lines hold i.
    const Edge* topEnd = tops.end(tops.groupOf(i));
    const Edge* firstTop = tops.firstEndingAfter(i, x0);
    const Edge* leftEnd = lefts.end(lefts.groupOf(i));
    for (const Edge* down = lefts.firstEndingAfter(i, y0); down != leftEnd && down->to <= downLimit;
         ++down) {
      const std::int32_t y1 = down->to;
      // Every square m with its bottom edge on y1 ending in (x0, rightLimit];
      // the square of this left edge lies on y1 too.
      const Edge* bottomEnd = bottoms.end(bottoms.groupOf(down->square));
      const Edge* top = firstTop;
      for (const Edge* m = bottoms.firstEndingAfter(down->square, x0);
           m != bottomEnd && m->to <= rightLimit; ++m) {
        const std::int32_t x1 = m->to;
        // Both lists go by their far end: the top edges are walked along.
        for (int step = 0; top != topEnd && top->to < x1; ++top) {
          if (++step == 8) {
            top = std::lower_bound(top, topEnd, x1,
                                   [](const Edge& e, std::int32_t v) { return e.to < v; });
            break;
          }
        }
        if (top == topEnd) break;
        const bool tiled = top->to == x1 && leftLimit[m->square] <= x0 && upLimit[m->square] <= y0;
        const bool square = std::int64_t{x1} - x0 == std::int64_t{y1} - y0;
        counts.squareCount += tiled && square;
        counts.rectangleCount += tiled && !square;
      }
      // Left edges ending at the same y1 give the same regions once more.
      while (down + 1 != leftEnd && (down + 1)->to == y1) ++down;
    }
    if (counts.squareCount > stopAbove.squareCount ||
        counts.rectangleCount > stopAbove.rectangleCount) {
      break;
    }
  }
  return counts;
}

TilingKind classifyCode(std::int32_t order, const SubTilingCounts& counts) {
  const std::int64_t n = order;
  const bool simple = (counts.squareCount == n && counts.rectangleCount == 1) ||
                      (counts.squareCount == n + 1 && counts.rectangleCount == 0);
  return simple ? TilingKind::kSimple : TilingKind::kCompound;
}

bool squaresInsideRectangle(const BouwkampCode& code, const Tiling& tiling) {
  if (tiling.squares.empty()) return true;
  const std::int32_t width = code[1];
  const std::int32_t height = code[2];
  if (width < 1 || height < 1) return false;
  for (const PlacedSquare& s : tiling.squares) {
    // Both ends of each edge: a negative size puts right left of left.
    if (std::min(s.left, s.right) < 0 || std::max(s.left, s.right) > width ||
        std::min(s.top, s.bottom) < 0 || std::max(s.top, s.bottom) > height) {
      return false;
    }
  }
  return true;
}

SkipReason sieveCodeLine(std::string_view line, SieveWork& work) {
  RebuildFindings findings;
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 3, work.line, &findings);
  if (!skip.empty()) return skip;
  const BouwkampCode& code = work.line.code;
  const Tiling& tiling = work.line.tiling;
  const std::size_t n = tiling.squares.size();
  if (findings.tilesRectangle && n >= 2 && std::int64_t{code[0]} == static_cast<std::int64_t>(n)) {
    // A true tiling of n squares has n + 1 regions besides the others: each
    // square and the whole, split between s and r as the count test for
    // order n wants. Any other region makes it compound.
    const bool proper =
        work.coverage.parts().trueTilingRows.hasProperRegion(tiling.squares, code[1], code[2]);
    work.kind = proper ? TilingKind::kCompound : TilingKind::kSimple;
    return {};
  }
  if (!squaresInsideRectangle(code, tiling)) return skip_reason::kOutsideRectangle;
  if (tiling.squares.empty()) {
    // No square, no region: s = r = 0, simple only for an order of -1.
    work.kind = classifyCode(code[0], SubTilingCounts{});
    return {};
  }
  // More regions than a simple tiling of this order has make the code
  // compound whatever the rest: the count may stop there.
  const std::int64_t order = code[0];
  work.kind = classifyCode(code[0], countSubTilings(tiling, work.coverage, {order + 1, 1}));
  return {};
}

}  // namespace quad
