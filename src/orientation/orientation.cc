#include "orientation/orientation.h"

#include <algorithm>

namespace quad {
namespace {

using Edge = std::int32_t PlacedSquare::*;

struct ReadingOrder {
  Edge outer;
  bool outerDescending;
  Edge inner;
  bool innerDescending;
  bool swapsWidthAndHeight;
};

constexpr ReadingOrder kReadingOrders[kOrientationCount] = {
    {&PlacedSquare::top, false, &PlacedSquare::left, false, false},
    {&PlacedSquare::top, false, &PlacedSquare::right, true, false},
    {&PlacedSquare::bottom, true, &PlacedSquare::right, true, false},
    {&PlacedSquare::bottom, true, &PlacedSquare::left, false, false},
    {&PlacedSquare::left, false, &PlacedSquare::top, false, true},
    {&PlacedSquare::right, true, &PlacedSquare::top, false, true},
    {&PlacedSquare::right, true, &PlacedSquare::bottom, true, true},
    {&PlacedSquare::left, false, &PlacedSquare::bottom, true, true},
};

// A 32-bit key whose unsigned order is the reading order of `edge`: flipping
// the sign bit turns the signed order into the unsigned one, and the
// complement reverses it without the overflow of a negation.
std::uint32_t readingKey(std::int32_t edge, bool descending) {
  const std::uint32_t ascending = static_cast<std::uint32_t>(edge) ^ 0x80000000u;
  return descending ? ~ascending : ascending;
}

void sortedUnique(std::vector<std::int32_t>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

void edgeLevels(const Tiling& tiling, EdgeLevels& levels) {
  levels.topLevels.clear();
  levels.leftLevels.clear();
  levels.rightLevels.clear();
  levels.bottomLevels.clear();
  for (const PlacedSquare& square : tiling.squares) {
    levels.topLevels.push_back(square.top);
    levels.leftLevels.push_back(square.left);
    levels.rightLevels.push_back(square.right);
    levels.bottomLevels.push_back(square.bottom);
  }
  sortedUnique(levels.topLevels);
  sortedUnique(levels.leftLevels);
  sortedUnique(levels.rightLevels);
  sortedUnique(levels.bottomLevels);
}

void OrientationLister::list(Orientation orientation, std::int32_t order, std::int32_t width,
                             std::int32_t height, const std::vector<PlacedSquare>& squares,
                             BouwkampCode& listed) {
  const ReadingOrder& reading = kReadingOrders[orientation - 1];
  keys_.clear();
  keys_.reserve(squares.size());
  for (std::size_t i = 0; i < squares.size(); ++i) {
    const PlacedSquare& square = squares[i];
    const std::uint64_t outer = readingKey(square.*reading.outer, reading.outerDescending);
    const std::uint64_t inner = readingKey(square.*reading.inner, reading.innerDescending);
    keys_.push_back({outer << 32 | inner, static_cast<std::uint32_t>(i)});
  }
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
    return a.edges != b.edges ? a.edges < b.edges : a.index < b.index;
  });
  listed.clear();
  listed.reserve(squares.size() + 3);
  listed.push_back(order);
  listed.push_back(reading.swapsWidthAndHeight ? height : width);
  listed.push_back(reading.swapsWidthAndHeight ? width : height);
  for (const SortKey& key : keys_) listed.push_back(squares[key.index].size);
}

void OrientationLister::orientationCodes(const BouwkampCode& code, const Tiling& tiling,
                                         OrientationCodes& codes) {
  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    list(r, code[0], code[1], code[2], tiling.squares, codes[r - 1]);
  }
}

}  // namespace quad
