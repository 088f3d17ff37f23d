#include "orientation/orientation.h"

#include <algorithm>
#include <bit>
#include <tuple>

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

void OrientationLister::startSquares(Placement placement,
                                     const std::vector<PlacedSquare>& squares) {
  tiling_ = placement == Placement::kTiling && !squares.empty();
  if (tiling_) {
    // The first row ends at the width, and the last square rests on the
    // bottom side.
    std::size_t topRight = 0;
    while (topRight + 1 < squares.size() && squares[topRight + 1].top == squares[0].top) {
      ++topRight;
    }
    width_ = squares[topRight].right;
    height_ = squares.back().bottom;
  }
  heldSources_[0] = heldSources_[1] = -1;
  runsSource_ = -1;
  byLeftState_ = 0;
  topOrderState_ = 0;
}

bool OrientationLister::countByEdge(const std::vector<std::uint32_t>* from, Edge edge,
                                    const std::vector<PlacedSquare>& squares,
                                    std::vector<std::uint32_t>& to) {
  const std::size_t n = squares.size();
  std::int32_t least = n != 0 ? squares[0].*edge : 0;
  std::int32_t most = least;
  if (tiling_) {
    // A tiling's edges lie between 0 and its width or height.
    least = 0;
    most = edge == &PlacedSquare::top || edge == &PlacedSquare::bottom ? height_ : width_;
  } else {
    for (const PlacedSquare& square : squares) {
      least = std::min(least, square.*edge);
      most = std::max(most, square.*edge);
    }
  }
  const auto span = static_cast<std::uint64_t>(std::int64_t{most} - least);
  if (span >= kCountedSpan && span / 4 >= n) return false;
  to.resize(n);
  // A counting sort over the edge values: each value's slot holds its count,
  // then where its squares start; the values that occur are found in
  // ascending order through a bitmap. Slots are left at 0 for the next sort.
  // The edges are gathered (in code order) as they are counted: a loop of
  // their own is vectorised into stores that stall the loads after them.
  // The edges take the room of the runs, which are then found again.
  runsSource_ = -1;
  runStarts_.resize(n);
  if (slots_.size() <= span) slots_.resize(span + 1);
  present_.assign(span / 64 + 1, 0);
  std::uint32_t* const values = runStarts_.data();
  std::uint32_t* const slots = slots_.data();
  std::uint64_t* const present = present_.data();
  const std::size_t words = present_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t v =
        static_cast<std::uint32_t>(squares[i].*edge) - static_cast<std::uint32_t>(least);
    values[i] = v;
    ++slots[v];
    present[v / 64] |= std::uint64_t{1} << (v % 64);
  }
  std::uint32_t start = 0;
  for (std::size_t w = 0; w < words; ++w) {
    for (std::uint64_t bits = present[w]; bits != 0; bits &= bits - 1) {
      std::uint32_t& slot = slots[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
      const std::uint32_t count = slot;
      slot = start;
      start += count;
    }
  }
  std::uint32_t* const sorted = to.data();
  if (from == nullptr) {
    for (std::uint32_t i = 0; i < n; ++i) sorted[slots[values[i]]++] = i;
  } else {
    for (std::uint32_t index : *from) sorted[slots[values[index]]++] = index;
  }
  for (std::size_t i = 0; i < n; ++i) slots[values[i]] = 0;
  return true;
}

const std::vector<std::uint32_t>* OrientationLister::topOrder(
    const std::vector<PlacedSquare>& squares) {
  if (topOrderState_ == 0) {
    topOrderState_ = 1;
    bool rising = true;
    if (!tiling_) {
      for (std::size_t i = 1; i < squares.size(); ++i) {
        rising &= squares[i - 1].top <= squares[i].top;
      }
    }
    if (!rising) {
      if (!countByEdge(nullptr, &PlacedSquare::top, squares, byTop_)) {
        byTop_.resize(squares.size());
        sortByKeys(&PlacedSquare::top, false, &PlacedSquare::top, false, squares, byTop_.data());
      }
      topOrderState_ = 2;
    }
  }
  return topOrderState_ == 2 ? &byTop_ : nullptr;
}

const std::vector<std::uint32_t>& OrientationLister::sorted(
    Source source, const std::vector<PlacedSquare>& squares) {
  std::vector<std::uint32_t>& order = sources_[sourceSlot(source)];
  int& held = heldSources_[sourceSlot(source)];
  if (held == source) return order;
  held = source;
  if (runsSource_ == source) runsSource_ = -1;
  // A stable counting sort by the minor edge, then one by the major edge;
  // edges too wide to count are sorted both at once. The code order of a
  // true tiling is by top, then left, and so needs neither.
  auto leftCounted = [&]() -> const std::vector<std::uint32_t>* {
    if (byLeftState_ == 0) {
      byLeftState_ = countByEdge(nullptr, &PlacedSquare::left, squares, byLeft_) ? 1 : 2;
    }
    return byLeftState_ == 1 ? &byLeft_ : nullptr;
  };
  // `from`: the squares sorted by the minor edge, null for code order.
  auto sortTwice = [&](bool minorSorted, const std::vector<std::uint32_t>* from, Edge major,
                       Edge minor) {
    if (!minorSorted || !countByEdge(from, major, squares, order)) {
      order.resize(squares.size());
      sortByKeys(major, false, minor, false, squares, order.data());
    }
  };
  switch (source) {
    case kTopLeft: {
      bool inCodeOrder = true;
      for (std::size_t i = 1; i < squares.size() && !tiling_; ++i) {
        const PlacedSquare& a = squares[i - 1];
        const PlacedSquare& b = squares[i];
        inCodeOrder &= (a.top < b.top) | ((a.top == b.top) & (a.left <= b.left));
      }
      if (inCodeOrder) {
        order.resize(squares.size());
        for (std::size_t i = 0; i < squares.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
      } else {
        const std::vector<std::uint32_t>* byLeft = leftCounted();
        sortTwice(byLeft != nullptr, byLeft, &PlacedSquare::top, &PlacedSquare::left);
      }
      break;
    }
    case kBottomLeft: {
      const std::vector<std::uint32_t>* byLeft = leftCounted();
      sortTwice(byLeft != nullptr, byLeft, &PlacedSquare::bottom, &PlacedSquare::left);
      break;
    }
    case kLeftTop: {
      // Sorted by top in code order, the counted left order is this one;
      // otherwise counting by left again from code order could not succeed.
      const std::vector<std::uint32_t>* byTop = topOrder(squares);
      if (byTop == nullptr && leftCounted() != nullptr) {
        order = byLeft_;
      } else {
        sortTwice(byTop != nullptr, byTop, &PlacedSquare::left, &PlacedSquare::top);
      }
      break;
    }
    case kRightTop:
      sortTwice(true, topOrder(squares), &PlacedSquare::right, &PlacedSquare::top);
      break;
    case kSourceCount:
      break;
  }
  return order;
}

void OrientationLister::sortByKeys(Edge major, bool majorDescending, Edge minor,
                                   bool minorDescending, const std::vector<PlacedSquare>& squares,
                                   std::uint32_t* order) {
  keys_.clear();
  keys_.reserve(squares.size());
  for (std::size_t i = 0; i < squares.size(); ++i) {
    const PlacedSquare& square = squares[i];
    keys_.push_back({readingKey(square.*major, majorDescending),
                     readingKey(square.*minor, minorDescending), static_cast<std::uint32_t>(i)});
  }
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
    return std::tie(a.outer, a.inner, a.index) < std::tie(b.outer, b.inner, b.index);
  });
  for (std::size_t k = 0; k < keys_.size(); ++k) order[k] = keys_[k].index;
  // A wide line's keys are given back: what its caller makes of the order
  // next (codes, a record) can use that memory.
  giveBackIfWide(keys_);
}

void OrientationLister::sortByReading(Orientation orientation,
                                      const std::vector<PlacedSquare>& squares,
                                      std::uint32_t* order) {
  const ReadingOrder& reading = kReadingOrders[orientation - 1];
  sortByKeys(reading.outer, reading.outerDescending, reading.inner, reading.innerDescending,
             squares, order);
}

void OrientationLister::analyseRuns(Source source, const std::vector<PlacedSquare>& squares) {
  // Where the run of equal major edge around each place starts, and whether
  // every run ascends strictly in both other edges; no branch on the data.
  const Derivation& d = *std::find_if(std::begin(kDerivations), std::end(kDerivations),
                                      [source](const Derivation& e) { return e.source == source; });
  const std::vector<std::uint32_t>& order = sources_[sourceSlot(source)];
  const std::size_t n = order.size();
  runsSource_ = source;
  runStarts_.resize(n + 1);
  std::uint32_t* const starts = runStarts_.data();
  bool strict = true;
  std::uint32_t start = 0;
  if (tiling_) {
    // Squares on one line of a tiling do not overlap: every run is strict.
    for (std::size_t k = 1; k < n; ++k) {
      starts[k - 1] = start;
      const bool same = squares[order[k - 1]].*d.major == squares[order[k]].*d.major;
      start = same ? start : static_cast<std::uint32_t>(k);
    }
  } else if (n != 0) {
    const PlacedSquare& first = squares[order[0]];
    std::int32_t major = first.*d.major;
    std::int32_t minor = first.*d.minor;
    std::int32_t opposite = first.*d.opposite;
    for (std::size_t k = 1; k < n; ++k) {
      const PlacedSquare& b = squares[order[k]];
      const std::int32_t nextMajor = b.*d.major;
      const std::int32_t nextMinor = b.*d.minor;
      const std::int32_t nextOpposite = b.*d.opposite;
      strict &= (major != nextMajor) | ((minor < nextMinor) & (opposite < nextOpposite));
      starts[k - 1] = start;
      start = major == nextMajor ? start : static_cast<std::uint32_t>(k);
      major = nextMajor;
      minor = nextMinor;
      opposite = nextOpposite;
    }
  }
  if (n != 0) starts[n - 1] = start;
  starts[n] = static_cast<std::uint32_t>(n);
  runsStrict_ = strict;
}

void OrientationLister::readingOrder(Orientation orientation,
                                     const std::vector<PlacedSquare>& squares,
                                     std::uint32_t* order) {
  const Derivation& d = kDerivations[orientation - 1];
  const Source s = static_cast<Source>(d.source);
  const std::vector<std::uint32_t>& source = sorted(s, squares);
  const std::size_t n = source.size();
  if (d.reading == Reading::kForward) {
    std::copy(source.begin(), source.end(), order);
    return;
  }
  if (runsSource_ != s) analyseRuns(s, squares);
  if (d.reading != Reading::kRunsBackward && !runsStrict_) {
    sortByReading(orientation, squares, order);
    return;
  }
  if (d.reading == Reading::kBackward) {
    std::reverse_copy(source.begin(), source.end(), order);
    return;
  }
  const std::uint32_t* const starts = runStarts_.data();
  const std::uint32_t* const from = source.data();
  std::uint32_t* const to = order;
  const bool runsBackward = d.reading == Reading::kRunsBackward;
  std::size_t end = n;
  for (std::size_t k = n; k-- > 0;) {
    // A mask, not a branch: runs end where the data says.
    end ^= (end ^ (k + 1)) & (std::size_t{0} - (starts[k + 1] == k + 1));
    const std::size_t begin = starts[k];
    to[runsBackward ? n - end + (k - begin) : begin + end - 1 - k] = from[k];
  }
}

void OrientationLister::list(Orientation orientation, std::int32_t order, std::int32_t width,
                             std::int32_t height, const std::vector<PlacedSquare>& squares,
                             BouwkampCode& listed, Placement placement) {
  const ReadingOrder& reading = kReadingOrders[orientation - 1];
  startSquares(placement, squares);
  const std::size_t n = squares.size();
  listed.resize(n + 3);
  listed[0] = order;
  listed[1] = reading.swapsWidthAndHeight ? height : width;
  listed[2] = reading.swapsWidthAndHeight ? width : height;
  // The order is found in place of the sizes, then each index is replaced
  // by its size: no room for the order of its own.
  std::int32_t* const sizes = listed.data() + 3;
  readingOrder(orientation, squares, reinterpret_cast<std::uint32_t*>(sizes));
  for (std::size_t k = 0; k < n; ++k) sizes[k] = squares[static_cast<std::uint32_t>(sizes[k])].size;
}

void OrientationLister::firstSizes(const std::vector<PlacedSquare>& squares, Placement placement,
                                   std::array<std::int32_t, kOrientationCount>& first) const {
  const std::size_t n = squares.size();
  if (placement == Placement::kTiling) {
    // The first square lies in the top-left corner, the first group along
    // the top edge; the squares on the left edge and on the right edge each
    // come by top edge, so the last of each lies in a bottom corner.
    std::size_t topRight = 0;
    while (topRight + 1 < n && squares[topRight + 1].top == squares[0].top) ++topRight;
    const std::int32_t right = squares[topRight].right;
    std::size_t bottomLeft = n - 1;
    while (squares[bottomLeft].left != squares[0].left) --bottomLeft;
    std::size_t bottomRight = n - 1;
    while (squares[bottomRight].right != right) --bottomRight;
    const std::size_t corners[4] = {0, topRight, bottomRight, bottomLeft};
    for (int r = 0; r < kOrientationCount; ++r) first[r] = squares[corners[r % 4]].size;
    return;
  }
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

void OrientationLister::startReading(const std::vector<PlacedSquare>& squares,
                                     Placement placement) {
  startSquares(placement, squares);
  squares_ = &squares;
}

const std::vector<std::uint32_t>& OrientationLister::readingOrder(Orientation orientation) {
  order_.resize(squares_->size());
  readingOrder(orientation, *squares_, order_.data());
  return order_;
}

}  // namespace quad
