#include "shared/tiling.h"

#include <algorithm>
#include <limits>

#include "shared/skip_reason.h"

namespace quad {
namespace {

bool fitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool rebuildTiling(const BouwkampCode& code, Tiling& tiling) {
  if (code.size() <= 3) {
    tiling.squares.clear();
    return true;
  }
  const std::size_t count = code.size() - 3;
  tiling.squares.resize(count);
  if (tiling.exposed.size() < 3 * count) tiling.exposed.resize(3 * count);

  // Squares whose bottom edge no later square has been matched to yet, in
  // two lists: those whose bottom edge lies at the height of the current gap
  // (the only ones a square of this group can cover), in any order, and the
  // others, sorted by bottom edge, then left edge, so that the next gap is
  // the first of them. The rule looks at them only through sums and a
  // minimum, so the order among equal edges does not matter.
  PlacedSquare* const squares = tiling.squares.data();
  Tiling::ExposedEdge* const level = tiling.exposed.data();
  Tiling::ExposedEdge* const rest = level + count;
  const std::size_t restRoom = 2 * count;
  std::size_t levelCount = 0;
  std::size_t restBegin = 0;
  std::size_t restEnd = 0;
  auto before = [](const Tiling::ExposedEdge& a, const Tiling::ExposedEdge& b) {
    return a.bottom < b.bottom || (a.bottom == b.bottom && a.left < b.left);
  };
  auto insertRest = [&](const Tiling::ExposedEdge& edge) {
    if (restEnd == restRoom) {
      // Fewer than count entries are ever exposed: moving them to the front
      // makes room.
      std::copy(rest + restBegin, rest + restEnd, rest);
      restEnd -= restBegin;
      restBegin = 0;
    }
    std::size_t i = restEnd;
    while (i > restBegin && before(edge, rest[i - 1])) {
      rest[i] = rest[i - 1];
      --i;
    }
    rest[i] = edge;
    ++restEnd;
  };
  std::int64_t gapX = 0;
  std::int64_t gapY = 0;
  std::int64_t coveredWidth = code[1];  // the rectangle's top edge, for the first group
  bool newGroup = true;

  for (std::size_t k = 0; k < count; ++k) {
    const std::int64_t size = code[k + 3];
    const std::int64_t left =
        newGroup ? gapX : std::int64_t{squares[k - 1].left} + squares[k - 1].size;
    const std::int64_t right = left + size;
    const std::int64_t top = gapY;
    const std::int64_t bottom = top + size;
    if (!fitsInt32(left) || !fitsInt32(right) || !fitsInt32(bottom)) {
      tiling.squares.resize(k);
      return false;
    }

    // Cover scan: both ends inclusive, so a square whose left edge lies at
    // this square's right edge counts now. A segment is thus followed past a
    // point where four squares meet, and the group does not close there.
    for (std::size_t e = 0; e < levelCount;) {
      if (left <= level[e].left && level[e].left <= right) {
        coveredWidth += level[e].size;
        level[e] = level[--levelCount];
      } else {
        ++e;
      }
    }

    squares[k] = {static_cast<std::int32_t>(size),
                  static_cast<std::int32_t>(left),
                  static_cast<std::int32_t>(top),
                  static_cast<std::int32_t>(right),
                  static_cast<std::int32_t>(bottom),
                  newGroup,
                  false};
    const Tiling::ExposedEdge edge = {static_cast<std::int32_t>(bottom),
                                      static_cast<std::int32_t>(left),
                                      static_cast<std::int32_t>(size)};
    if (bottom == gapY) {
      level[levelCount++] = edge;
    } else {
      insertRest(edge);
    }

    if (coveredWidth == right - gapX) {
      squares[k].closesGroup = true;
      // The next gap: the highest exposed bottom edge, the leftmost among
      // equals; (kNoGap, kNoGap) when nothing is exposed any more, or when
      // no exposed edge lies before that point.
      bool any = false;
      Tiling::ExposedEdge least = {0, 0, 0};
      for (std::size_t e = 0; e < levelCount; ++e) {
        if (!any || level[e].left < least.left) least = level[e];
        any = true;
      }
      if (restBegin < restEnd && (!any || before(rest[restBegin], least))) {
        least = rest[restBegin];
        any = true;
      }
      std::int64_t nextX = kNoGap;
      std::int64_t nextY = kNoGap;
      if (any && (least.bottom < kNoGap || (least.bottom == kNoGap && least.left < kNoGap))) {
        nextY = least.bottom;
        nextX = least.left;
      }
      if (nextY != gapY) {
        for (std::size_t e = 0; e < levelCount; ++e) insertRest(level[e]);
        levelCount = 0;
        while (restBegin < restEnd && rest[restBegin].bottom == nextY) {
          level[levelCount++] = rest[restBegin++];
        }
      }
      gapX = nextX;
      gapY = nextY;
      coveredWidth = 0;
      newGroup = true;
    } else {
      newGroup = false;
    }
  }
  return true;
}

SkipReason readTilingLine(std::string_view line, Separators separators, std::size_t fewestNumbers,
                          CodeLineWork& work) {
  work.parts = splitAtStar(line);
  parseCodeLine(work.parts.codePart, separators, work.code);
  if (work.code.size() < fewestNumbers) {
    return fewestNumbers >= 3 ? skip_reason::kFewerThanThree : skip_reason::kFewerThanTwo;
  }
  if (!rebuildTiling(work.code, work.tiling)) return skip_reason::kBeyond32Bits;
  return {};
}

PlacedSquare enclosingSquare(const BouwkampCode& code) {
  const std::int32_t width = code[1];
  return {width, 0, 0, width, width, false, false};
}

}  // namespace quad
