/*
 * Builds benchmark tilings in which the position of every square is known, and lists them as
 * tablecode. RectangleGenerator::next picks a rectangle; fill clears the square list and calls
 * tile, which splits the rectangle recursively and appends squares with absolute left and top
 * edges; listTablecode then sorts the squares into reading order and writes the code.
 * perfectCompoundSquares uses orient and listTablecode to make eight orientations of one fixed
 * base code, nests each orientation into selected elements of every orientation with compose, and
 * keeps only compounds whose sizes all differ. All randomness here comes from an mt19937 seeded by
 * the caller, so a seed always gives the same output.
 */
#include "bench/tiling_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace quad::bench {

void listTablecode(std::int32_t width, std::int32_t height, std::vector<Square>& squares,
                   BouwkampCode& code) {
  // In a tiling, two squares with the same top edge have different left edges, so this order is
  // total even though std::sort is not stable.
  std::sort(squares.begin(), squares.end(), [](const Square& a, const Square& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  code.clear();
  code.push_back(static_cast<std::int32_t>(squares.size()));
  code.push_back(width);
  code.push_back(height);
  for (const Square& square : squares) code.push_back(square.size);
}

void orient(int orientation, std::int32_t& width, std::int32_t& height,
            std::vector<Square>& squares) {
  // Example: a square of size 10 at left 0, top 0 in a rectangle 30 wide and 20 high gets left 20
  // - 0 - 10 = 10 and top 0 after one turn, and the rectangle becomes 20 wide and 30 high.
  for (int turn = 0; turn < orientation % 4; ++turn) {
    // A quarter turn clockwise: the left edge becomes the top edge.
    for (Square& square : squares) {
      const std::int32_t top = square.left;
      square.left = height - square.top - square.size;
      square.top = top;
    }
    std::swap(width, height);
  }
  // The mirror uses the width after the turns, so orientations 4 to 7 are orientations 0 to 3,
  // each mirrored left to right.
  if (orientation >= 4) {
    for (Square& square : squares) square.left = width - square.left - square.size;
  }
}

RectangleGenerator::RectangleGenerator(std::uint32_t seed) : random_(seed) {}

void RectangleGenerator::next(BouwkampCode& code, std::vector<Square>& squares) {
  std::uniform_int_distribution<std::int32_t> side(100, 1000);
  std::uniform_int_distribution<int> order(20, 60);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  while (true) {
    const std::int32_t width = side(random_);
    std::int32_t height = width;
    // Height never exceeds width. About 15 in 100 draws are squares; the others take width times a
    // value in [0.5, 1.0), raised to at least 100. For example, width 400 and a draw of 0.6 give
    // 400 * 0.8 = 320.
    if (unit(random_) >= 0.15) {
      height = std::max<std::int32_t>(
          100, static_cast<std::int32_t>(width * (0.5 + 0.5 * unit(random_))));
      height = std::min(height, width);
    }
    // order is only a target for tile; the loop draws a new rectangle and target until the square
    // count lands in 20 to 60.
    if (fill(width, height, order(random_), squares)) {
      listTablecode(width, height, squares, code);
      return;
    }
  }
}

namespace {

// The partial quotients of width / height: how many squares of each size the
// Euclidean cutting of a width x height rectangle gives.
int euclidCount(std::int32_t width, std::int32_t height) {
  int count = 0;
  // Example: 7 x 3 gives 7 / 3 = 2 with 1 left over, then 3 / 1 = 3, so 5 squares.
  while (width != 0 && height != 0) {
    if (width < height) std::swap(width, height);
    count += width / height;
    width %= height;
  }
  return count;
}

// How far the Euclidean cutting is from all-different sizes.
int euclidRepeats(std::int32_t width, std::int32_t height) {
  int repeats = 0;
  while (width != 0 && height != 0) {
    if (width < height) std::swap(width, height);
    // Each quotient q adds q - 1, so 7 x 3 scores (2 - 1) + (3 - 1) = 3, and the score is 0 only
    // when every quotient is 1.
    repeats += width / height - 1;
    width %= height;
  }
  return repeats;
}

}  // namespace

void RectangleGenerator::tile(std::int32_t left, std::int32_t top, std::int32_t width,
                              std::int32_t height, int budget, std::vector<Square>& squares) {
  // The recursion ends here when either side is under 4 or when the Euclidean cutting alone
  // already uses about the whole budget.
  if (euclidCount(width, height) >= budget - 1 || width < 4 || height < 4) {
    // Cut squares of the short side off until nothing is left.
    while (width != 0 && height != 0) {
      if (width >= height) {
        squares.push_back({height, left, top});
        left += height;
        width -= height;
      } else {
        squares.push_back({width, left, top});
        top += width;
        height -= width;
      }
    }
    return;
  }
  // Cut across the long side where both parts cut up with the fewest repeats.
  const std::int32_t longSide = std::max(width, height);
  const std::int32_t shortSide = std::min(width, height);
  // Each part is kept at least a fifth of the long side, and every cut is at least 1.
  std::uniform_int_distribution<std::int32_t> cut(longSide / 5, longSide - longSide / 5);
  int bestScore = 0;
  std::int32_t bestCut = 0;
  int bestBudget = 0;
  for (int tries = 0; tries < 8; ++tries) {
    const std::int32_t at = std::max<std::int32_t>(1, cut(random_));
    // A part's budget follows its share of the long side. With budget 30, long side 500 and a cut
    // at 200, first = lround(30 * 200 / 500) = 12 and second = 18.
    const int first =
        std::max(1, static_cast<int>(std::lround(double{1.0} * budget * at / longSide)));
    const int second = std::max(1, budget - first);
    int score = euclidRepeats(at, shortSide) + euclidRepeats(longSide - at, shortSide);
    // Each square that a part's Euclidean cutting needs beyond its budget costs 2, so cuts that
    // overrun their share score worse than cuts that only repeat sizes.
    score += 2 * std::max(0, euclidCount(at, shortSide) - first);
    score += 2 * std::max(0, euclidCount(longSide - at, shortSide) - second);
    // The first try is always taken, and later tries only on a strictly lower score, so ties keep
    // the earlier cut.
    if (tries == 0 || score < bestScore) {
      bestScore = score;
      bestCut = at;
      bestBudget = first;
    }
  }
  const int rest = std::max(1, budget - bestBudget);
  // A square rectangle is cut across its width, because longSide is then the width.
  if (width >= height) {
    tile(left, top, bestCut, height, bestBudget, squares);
    tile(left + bestCut, top, width - bestCut, height, rest, squares);
  } else {
    tile(left, top, width, bestCut, bestBudget, squares);
    tile(left, top + bestCut, width, height - bestCut, rest, squares);
  }
}

bool RectangleGenerator::fill(std::int32_t width, std::int32_t height, int order,
                              std::vector<Square>& squares) {
  // The list is cleared because tile only appends.
  squares.clear();
  tile(0, 0, width, height, order, squares);
  return squares.size() >= 20 && squares.size() <= 60;
}

namespace {

struct PlacedCode {
  std::int32_t width;
  std::vector<Square> squares;  // tablecode order
};

PlacedCode placeCode(const BouwkampCode& code) {
  Tiling tiling;
  rebuildTiling(code, tiling);
  // code[1] is the width, and the rebuilt squares come in code order, which is tablecode order.
  PlacedCode placed{code[1], {}};
  for (const PlacedSquare& s : tiling.squares) placed.squares.push_back({s.size, s.left, s.top});
  return placed;
}

// The compound of `guest` scaled into element `k` of `host`, scaled so that
// every size stays whole; false when it is not perfect or leaves 32 bits.
bool compose(const PlacedCode& host, const PlacedCode& guest, std::size_t k, BouwkampCode& code) {
  // Example: an element of size 42 and a guest of width 112 give divisor 14, hostScale 8 and
  // guestScale 3. The element grows to 336, the guest to 112 * 3 = 336, and a host of side 112
  // becomes 896.
  const std::int64_t element = host.squares[k].size;
  const std::int64_t divisor = std::gcd(element, std::int64_t{guest.width});
  const std::int64_t hostScale = guest.width / divisor;
  const std::int64_t guestScale = element / divisor;
  const std::int64_t side = host.width * hostScale;
  // In a true tiling every edge lies within side, so checking side alone keeps each scaled value
  // within 32 bits.
  if (side > std::numeric_limits<std::int32_t>::max()) return false;
  std::vector<Square> squares;
  for (std::size_t i = 0; i < host.squares.size(); ++i) {
    const Square& s = host.squares[i];
    // Element k is dropped, and the guest's squares take its place, shifted to its scaled corner.
    if (i == k) continue;
    squares.push_back({static_cast<std::int32_t>(s.size * hostScale),
                       static_cast<std::int32_t>(s.left * hostScale),
                       static_cast<std::int32_t>(s.top * hostScale)});
  }
  const std::int64_t left = host.squares[k].left * hostScale;
  const std::int64_t top = host.squares[k].top * hostScale;
  for (const Square& s : guest.squares) {
    squares.push_back({static_cast<std::int32_t>(s.size * guestScale),
                       static_cast<std::int32_t>(s.left * guestScale + left),
                       static_cast<std::int32_t>(s.top * guestScale + top)});
  }
  listTablecode(static_cast<std::int32_t>(side), static_cast<std::int32_t>(side), squares, code);
  // code is written even when false is returned. The sorted copy leaves code in tablecode order
  // while equal sizes become neighbours.
  BouwkampCode sizes = code;
  std::sort(sizes.begin() + 3, sizes.end());
  return std::adjacent_find(sizes.begin() + 3, sizes.end()) == sizes.end();
}

}  // namespace

std::vector<BouwkampCode> perfectCompoundSquares(int count, std::uint32_t seed) {
  const BouwkampCode base = {21, 112, 112, 50, 35, 27, 8,  19, 15, 17, 11, 6,
                             24, 29,  25,  9,  2,  7,  18, 16, 42, 4,  37, 33};
  std::vector<PlacedCode> orientations;
  // Placing again after listing gives each orientation its squares in its own tablecode order.
  for (int o = 0; o < 8; ++o) {
    PlacedCode placed = placeCode(base);
    std::int32_t width = placed.width;
    std::int32_t height = placed.width;
    orient(o, width, height, placed.squares);
    BouwkampCode code;
    listTablecode(width, height, placed.squares, code);
    orientations.push_back(placeCode(code));
  }
  // Elements that share a large factor with 112 keep the compounds' sides
  // small (at most 3136), so that compounds of compounds stay within 32 bits.
  std::vector<BouwkampCode> pool;
  BouwkampCode code;
  for (const PlacedCode& host : orientations) {
    for (const PlacedCode& guest : orientations) {
      for (std::size_t k = 0; k < host.squares.size(); ++k) {
        if (std::gcd(host.squares[k].size, 112) < 4) continue;
        if (compose(host, guest, k, code)) pool.push_back(code);
      }
    }
  }
  std::mt19937 random(seed);
  std::shuffle(pool.begin(), pool.end(), random);
  std::vector<BouwkampCode> chosen;
  // Indices wrap around the shuffled pool, so a count larger than the pool repeats compounds in
  // the same order, and a count of 0 or below gives an empty list.
  for (int i = 0; i < count; ++i) chosen.push_back(pool[static_cast<std::size_t>(i) % pool.size()]);
  return chosen;
}

void appendTitle(const BouwkampCode& code, std::string& out) {
  out.push_back(' ');
  appendNumber(out, code[0]);
  out.append(" : ");
  appendNumber(out, code[1]);
  // The height is written only when it differs from the width: {30, 500, 320, ...} gives " 30 :
  // 500x320" before the fixed tail.
  if (code[2] != code[1]) {
    out.push_back('x');
    appendNumber(out, code[2]);
  }
  out.append(" QS 2026");
}

}  // namespace quad::bench
