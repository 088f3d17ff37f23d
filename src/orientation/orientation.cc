#include "orientation/orientation.h"

#include <algorithm>

#include "shared/sort_keys.h"

namespace quad {
namespace {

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

// A 32-bit key whose unsigned order is the reading order of `edge`.
std::uint32_t readingKey(std::int32_t edge, bool descending) {
  return descending ? ~ascendingKey(edge) : ascendingKey(edge);
}

}  // namespace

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

std::int32_t OrientationLister::firstSize(Orientation orientation,
                                          const std::vector<PlacedSquare>& squares) const {
  const ReadingOrder& reading = kReadingOrders[orientation - 1];
  std::size_t first = 0;
  std::uint64_t firstEdges = ~std::uint64_t{0};
  for (std::size_t i = 0; i < squares.size(); ++i) {
    const PlacedSquare& square = squares[i];
    const std::uint64_t edges =
        std::uint64_t{readingKey(square.*reading.outer, reading.outerDescending)} << 32 |
        readingKey(square.*reading.inner, reading.innerDescending);
    // Strictly less: among equal edges the first in code order stays.
    if (i == 0 || edges < firstEdges) {
      first = i;
      firstEdges = edges;
    }
  }
  return squares[first].size;
}

void OrientationLister::rankEdge(Edge edge, const std::vector<PlacedSquare>& squares,
                                 EdgeRanks& ranks) {
  valued_.clear();
  for (std::size_t i = 0; i < squares.size(); ++i) {
    valued_.push_back(std::uint64_t{ascendingKey(squares[i].*edge)} << 32 | i);
  }
  std::sort(valued_.begin(), valued_.end());
  ranks.rank.resize(squares.size());
  std::uint32_t level = 0;
  for (std::size_t k = 0; k < valued_.size(); ++k) {
    if (k > 0 && (valued_[k] >> 32) != (valued_[k - 1] >> 32)) ++level;
    ranks.rank[valued_[k] & 0xffffffffu] = level;
  }
  ranks.levels = valued_.empty() ? 0 : level + 1;
}

void OrientationLister::sortByRank(const std::vector<std::uint32_t>& from, const EdgeRanks& ranks,
                                   bool descending, std::vector<std::uint32_t>& to) {
  counts_.assign(ranks.levels + 1, 0);
  auto key = [&ranks, descending](std::uint32_t index) {
    const std::uint32_t rank = ranks.rank[index];
    return descending ? ranks.levels - 1 - rank : rank;
  };
  for (std::uint32_t index : from) ++counts_[key(index) + 1];
  for (std::size_t k = 1; k < counts_.size(); ++k) counts_[k] += counts_[k - 1];
  to.resize(from.size());
  for (std::uint32_t index : from) to[counts_[key(index)]++] = index;
}

void OrientationLister::orientationCodes(const BouwkampCode& code, const Tiling& tiling,
                                         OrientationCodes& codes) {
  // Each code lists the squares by outer edge, then inner edge, then code
  // order: a stable sort by inner edge, then a stable sort by outer edge,
  // both counting sorts over the ranks of the edge values.
  const std::vector<PlacedSquare>& squares = tiling.squares;
  static constexpr Edge kEdges[4] = {&PlacedSquare::top, &PlacedSquare::left, &PlacedSquare::right,
                                     &PlacedSquare::bottom};
  auto ranksOf = [this](Edge edge) -> const EdgeRanks& {
    for (int e = 0; e < 4; ++e) {
      if (kEdges[e] == edge) return ranks_[e];
    }
    return ranks_[0];
  };
  for (int e = 0; e < 4; ++e) rankEdge(kEdges[e], squares, ranks_[e]);
  identity_.resize(squares.size());
  for (std::size_t i = 0; i < squares.size(); ++i) identity_[i] = static_cast<std::uint32_t>(i);

  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    const ReadingOrder& reading = kReadingOrders[r - 1];
    // Orientations 2 and 3, 5 and 6, 7 and 8 share their inner order.
    const ReadingOrder* before = r > 1 ? &kReadingOrders[r - 2] : nullptr;
    if (before == nullptr || before->inner != reading.inner ||
        before->innerDescending != reading.innerDescending) {
      sortByRank(identity_, ranksOf(reading.inner), reading.innerDescending, inner_);
    }
    sortByRank(inner_, ranksOf(reading.outer), reading.outerDescending, listed_);
    BouwkampCode& listed = codes[r - 1];
    listed.clear();
    listed.reserve(squares.size() + 3);
    listed.push_back(code[0]);
    listed.push_back(reading.swapsWidthAndHeight ? code[2] : code[1]);
    listed.push_back(reading.swapsWidthAndHeight ? code[1] : code[2]);
    for (std::uint32_t index : listed_) listed.push_back(squares[index].size);
  }
}

}  // namespace quad
