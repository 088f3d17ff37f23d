#include "orientation/orientation.h"

#include <algorithm>
#include <bit>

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

// How a reading order is read from its source sort.
enum class Reading {
  kForward,          // as sorted
  kRunsBackward,     // the runs of equal major edge last to first, each as sorted
  kBackward,         // everything backward
  kEachRunBackward,  // the runs first to last, each backward
};

// Where each orientation's reading order comes from. Reading a run of equal
// major edge backward reads it by the opposite of its minor edge descending
// (right for left, bottom for top) only when both edges strictly ascend
// along the run, as they do in a true tiling, whose squares on one line do
// not overlap; otherwise the order is sorted by its own keys.
struct Derivation {
  int source;  // OrientationLister::Source
  Reading reading;
  Edge major;
  Edge minor;
  Edge opposite;
};

constexpr Derivation kDerivations[kOrientationCount] = {
    {0, Reading::kForward, &PlacedSquare::top, &PlacedSquare::left, &PlacedSquare::right},
    {0, Reading::kEachRunBackward, &PlacedSquare::top, &PlacedSquare::left, &PlacedSquare::right},
    {1, Reading::kBackward, &PlacedSquare::bottom, &PlacedSquare::left, &PlacedSquare::right},
    {1, Reading::kRunsBackward, &PlacedSquare::bottom, &PlacedSquare::left, &PlacedSquare::right},
    {2, Reading::kForward, &PlacedSquare::left, &PlacedSquare::top, &PlacedSquare::bottom},
    {3, Reading::kRunsBackward, &PlacedSquare::right, &PlacedSquare::top, &PlacedSquare::bottom},
    {3, Reading::kBackward, &PlacedSquare::right, &PlacedSquare::top, &PlacedSquare::bottom},
    {2, Reading::kEachRunBackward, &PlacedSquare::left, &PlacedSquare::top, &PlacedSquare::bottom},
};

// Edges spanning at most this many units are sorted by counting, whatever
// the number of squares.
constexpr std::uint64_t kCountedSpan = std::uint64_t{1} << 16;

}  // namespace

void OrientationLister::startSquares() {
  for (bool& done : sourceSorted_) done = false;
  byLeftSorted_ = false;
  topOrderState_ = 0;
}

void OrientationLister::sortByEdge(const std::vector<std::uint32_t>* from, Edge edge,
                                   const std::vector<PlacedSquare>& squares,
                                   std::vector<std::uint32_t>& to) {
  const std::size_t n = squares.size();
  to.resize(n);
  if (n == 0) return;
  auto at = [from](std::size_t k) {
    return from != nullptr ? (*from)[k] : static_cast<std::uint32_t>(k);
  };
  std::int32_t least = squares[0].*edge;
  std::int32_t most = least;
  for (const PlacedSquare& square : squares) {
    least = std::min(least, square.*edge);
    most = std::max(most, square.*edge);
  }
  const auto span = static_cast<std::uint64_t>(std::int64_t{most} - least);
  if (span >= kCountedSpan && span / 4 >= n) {
    // Too wide to count: a plain sort, position in `from` breaking ties.
    packed_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
      packed_[k] = std::uint64_t{ascendingKey(squares[at(k)].*edge)} << 32 | k;
    }
    std::sort(packed_.begin(), packed_.end());
    for (std::size_t k = 0; k < n; ++k) to[k] = at(packed_[k] & 0xffffffffu);
    return;
  }
  // A counting sort over the edge values: each value's slot holds its count,
  // then where its squares start; the values that occur are found in
  // ascending order through a bitmap.
  auto value = [&squares, edge, least](std::uint32_t index) {
    return static_cast<std::uint32_t>(squares[index].*edge - least);
  };
  if (slots_.size() <= span) slots_.resize(span + 1);
  present_.assign(span / 64 + 1, 0);
  for (std::size_t i = 0; i < n; ++i) slots_[value(static_cast<std::uint32_t>(i))] = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t v = value(static_cast<std::uint32_t>(i));
    ++slots_[v];
    present_[v / 64] |= std::uint64_t{1} << (v % 64);
  }
  std::uint32_t start = 0;
  for (std::size_t w = 0; w < present_.size(); ++w) {
    for (std::uint64_t bits = present_[w]; bits != 0; bits &= bits - 1) {
      std::uint32_t& slot = slots_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
      const std::uint32_t count = slot;
      slot = start;
      start += count;
    }
  }
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t index = at(k);
    to[slots_[value(index)]++] = index;
  }
}

const std::vector<std::uint32_t>& OrientationLister::topOrder(
    const std::vector<PlacedSquare>& squares) {
  if (topOrderState_ == 0) {
    topOrderState_ = 1;
    bool rising = true;
    for (std::size_t i = 1; i < squares.size(); ++i) rising &= squares[i - 1].top <= squares[i].top;
    if (!rising) {
      sortByEdge(nullptr, &PlacedSquare::top, squares, byTop_);
      topOrderState_ = 2;
    } else {
      byTop_.resize(squares.size());
      for (std::size_t i = 0; i < squares.size(); ++i) byTop_[i] = static_cast<std::uint32_t>(i);
    }
  }
  return byTop_;
}

const std::vector<std::uint32_t>& OrientationLister::sorted(
    Source source, const std::vector<PlacedSquare>& squares) {
  std::vector<std::uint32_t>& order = sources_[source];
  if (sourceSorted_[source]) return order;
  sourceSorted_[source] = true;
  // A stable sort by the minor edge, then one by the major edge. The code
  // order of a true tiling is by top, then left, and so needs neither.
  auto leftSorted = [&]() -> const std::vector<std::uint32_t>& {
    if (!byLeftSorted_) sortByEdge(nullptr, &PlacedSquare::left, squares, byLeft_);
    byLeftSorted_ = true;
    return byLeft_;
  };
  switch (source) {
    case kTopLeft: {
      bool inCodeOrder = true;
      for (std::size_t i = 1; i < squares.size(); ++i) {
        const PlacedSquare& a = squares[i - 1];
        const PlacedSquare& b = squares[i];
        inCodeOrder &= (a.top < b.top) | ((a.top == b.top) & (a.left <= b.left));
      }
      if (inCodeOrder) {
        order.resize(squares.size());
        for (std::size_t i = 0; i < squares.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
      } else {
        sortByEdge(&leftSorted(), &PlacedSquare::top, squares, order);
      }
      break;
    }
    case kBottomLeft:
      sortByEdge(&leftSorted(), &PlacedSquare::bottom, squares, order);
      break;
    case kLeftTop:
      topOrder(squares);
      if (topOrderState_ == 1) {
        order = leftSorted();
      } else {
        sortByEdge(&byTop_, &PlacedSquare::left, squares, order);
      }
      break;
    case kRightTop:
      sortByEdge(&topOrder(squares), &PlacedSquare::right, squares, order);
      break;
    case kSourceCount:
      break;
  }
  return order;
}

void OrientationLister::sortByReading(Orientation orientation,
                                      const std::vector<PlacedSquare>& squares,
                                      std::vector<std::uint32_t>& order) {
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
  order.resize(squares.size());
  for (std::size_t k = 0; k < keys_.size(); ++k) order[k] = keys_[k].index;
}

void OrientationLister::readingOrder(Orientation orientation,
                                     const std::vector<PlacedSquare>& squares,
                                     std::vector<std::uint32_t>& order) {
  const Derivation& d = kDerivations[orientation - 1];
  const std::vector<std::uint32_t>& source = sorted(static_cast<Source>(d.source), squares);
  const std::size_t n = source.size();
  order.resize(n);
  if (d.reading == Reading::kForward) {
    std::copy(source.begin(), source.end(), order.begin());
    return;
  }
  // Where the run of equal major edge around each place starts, and whether
  // every run ascends strictly in both other edges; no branch on the data.
  runStarts_.resize(n + 1);
  bool strict = true;
  std::uint32_t start = 0;
  for (std::size_t k = 1; k < n; ++k) {
    const PlacedSquare& a = squares[source[k - 1]];
    const PlacedSquare& b = squares[source[k]];
    const bool same = a.*d.major == b.*d.major;
    strict &=
        (a.*d.major != b.*d.major) | ((a.*d.minor < b.*d.minor) & (a.*d.opposite < b.*d.opposite));
    runStarts_[k - 1] = start;
    start = same ? start : static_cast<std::uint32_t>(k);
  }
  if (n != 0) runStarts_[n - 1] = start;
  runStarts_[n] = static_cast<std::uint32_t>(n);
  if (d.reading != Reading::kRunsBackward && !strict) {
    sortByReading(orientation, squares, order);
    return;
  }
  if (d.reading == Reading::kBackward) {
    std::reverse_copy(source.begin(), source.end(), order.begin());
    return;
  }
  const bool runsBackward = d.reading == Reading::kRunsBackward;
  std::size_t end = n;
  for (std::size_t k = n; k-- > 0;) {
    end = runStarts_[k + 1] == k + 1 ? k + 1 : end;
    const std::size_t begin = runStarts_[k];
    order[runsBackward ? n - end + (k - begin) : begin + end - 1 - k] = source[k];
  }
}

void OrientationLister::list(Orientation orientation, std::int32_t order, std::int32_t width,
                             std::int32_t height, const std::vector<PlacedSquare>& squares,
                             BouwkampCode& listed) {
  const ReadingOrder& reading = kReadingOrders[orientation - 1];
  startSquares();
  readingOrder(orientation, squares, single_);
  listed.clear();
  listed.reserve(squares.size() + 3);
  listed.push_back(order);
  listed.push_back(reading.swapsWidthAndHeight ? height : width);
  listed.push_back(reading.swapsWidthAndHeight ? width : height);
  for (std::uint32_t index : single_) listed.push_back(squares[index].size);
}

void OrientationLister::firstSizes(const std::vector<PlacedSquare>& squares,
                                   std::array<std::int32_t, kOrientationCount>& first) const {
  // Each orientation lists a corner first. When a square lies on both
  // outermost edges of its corner (in a true tiling, one always does), the
  // first such square in code order is the one.
  std::int32_t top = squares[0].top;
  std::int32_t left = squares[0].left;
  std::int32_t right = squares[0].right;
  std::int32_t bottom = squares[0].bottom;
  for (const PlacedSquare& square : squares) {
    top = std::min(top, square.top);
    left = std::min(left, square.left);
    right = std::max(right, square.right);
    bottom = std::max(bottom, square.bottom);
  }
  const std::size_t n = squares.size();
  std::size_t topLeft = n;
  std::size_t topRight = n;
  std::size_t bottomRight = n;
  std::size_t bottomLeft = n;
  // Masks: the compiler would branch on a plain choice here.
  auto choose = [](std::size_t& corner, std::size_t i, bool on) {
    corner ^= (corner ^ i) & (std::size_t{0} - on);
  };
  for (std::size_t i = n; i-- > 0;) {
    const PlacedSquare& square = squares[i];
    const bool onTop = square.top == top;
    const bool onLeft = square.left == left;
    const bool onRight = square.right == right;
    const bool onBottom = square.bottom == bottom;
    choose(topLeft, i, onTop & onLeft);
    choose(topRight, i, onTop & onRight);
    choose(bottomRight, i, onBottom & onRight);
    choose(bottomLeft, i, onBottom & onLeft);
  }
  if (topLeft != n && topRight != n && bottomRight != n && bottomLeft != n) {
    const std::size_t corners[4] = {topLeft, topRight, bottomRight, bottomLeft};
    for (int r = 0; r < kOrientationCount; ++r) first[r] = squares[corners[r % 4]].size;
    return;
  }
  // Otherwise the least reading key of each orientation, the first in code
  // order among equals.
  for (int r = 0; r < kOrientationCount; ++r) {
    const ReadingOrder& reading = kReadingOrders[r];
    std::size_t at = 0;
    std::uint64_t least = ~std::uint64_t{0};
    for (std::size_t i = 0; i < n; ++i) {
      const PlacedSquare& square = squares[i];
      const std::uint64_t key =
          std::uint64_t{readingKey(square.*reading.outer, reading.outerDescending)} << 32 |
          readingKey(square.*reading.inner, reading.innerDescending);
      if (i == 0 || key < least) {
        at = i;
        least = key;
      }
    }
    first[r] = squares[at].size;
  }
}

void OrientationLister::readingOrders(const std::vector<PlacedSquare>& squares) {
  startSquares();
  for (Orientation r = 1; r <= kOrientationCount; ++r) readingOrder(r, squares, orders_[r - 1]);
}

void OrientationLister::orientationCodes(const BouwkampCode& code, const Tiling& tiling,
                                         OrientationCodes& codes) {
  const std::vector<PlacedSquare>& squares = tiling.squares;
  readingOrders(squares);
  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    const ReadingOrder& reading = kReadingOrders[r - 1];
    BouwkampCode& listed = codes[r - 1];
    listed.clear();
    listed.reserve(squares.size() + 3);
    listed.push_back(code[0]);
    listed.push_back(reading.swapsWidthAndHeight ? code[2] : code[1]);
    listed.push_back(reading.swapsWidthAndHeight ? code[1] : code[2]);
    for (std::uint32_t index : orders_[r - 1]) listed.push_back(squares[index].size);
  }
}

}  // namespace quad
