#include "shared/tiling.h"

#include <limits>

#include "shared/console.h"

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
  if (tiling.exposed.size() < 2 * count) tiling.exposed.resize(2 * count);

  // Squares whose bottom edge no later square has been matched to yet, in
  // two lists: those whose bottom edge lies at the height of the current gap
  // (the only ones a square of this group can cover) and the others. The
  // rule looks at them only through sums and a minimum, so the order in the
  // lists does not matter.
  PlacedSquare* const squares = tiling.squares.data();
  Tiling::ExposedEdge* const level = tiling.exposed.data();
  Tiling::ExposedEdge* const rest = level + count;
  std::size_t levelCount = 0;
  std::size_t restCount = 0;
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
      rest[restCount++] = edge;
    }

    if (coveredWidth == right - gapX) {
      squares[k].closesGroup = true;
      // The next gap: the highest exposed bottom edge, the leftmost among
      // equals; (kNoGap, kNoGap) when nothing is exposed any more.
      std::int64_t nextX = kNoGap;
      std::int64_t nextY = kNoGap;
      auto consider = [&nextX, &nextY](const Tiling::ExposedEdge& s) {
        if (s.bottom < nextY || (s.bottom == nextY && s.left < nextX)) {
          nextY = s.bottom;
          nextX = s.left;
        }
      };
      for (std::size_t e = 0; e < levelCount; ++e) consider(level[e]);
      for (std::size_t e = 0; e < restCount; ++e) consider(rest[e]);
      if (nextY != gapY) {
        for (std::size_t e = 0; e < levelCount; ++e) rest[restCount++] = level[e];
        levelCount = 0;
        for (std::size_t e = 0; e < restCount;) {
          if (rest[e].bottom == nextY) {
            level[levelCount++] = rest[e];
            rest[e] = rest[--restCount];
          } else {
            ++e;
          }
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

std::string_view readTilingLine(std::string_view line, Separators separators,
                                std::size_t fewestNumbers, CodeLineWork& work) {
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
