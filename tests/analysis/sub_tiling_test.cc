// The sub-tiling count against worked codes, a unit-grid brute force over
// true tilings, and a plain flag-array scan over malformed codes.
#include "analysis/sub_tiling.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "shared/skip_reason.h"
#include "support/grid_orientation_model.h"
#include "support/tiled_region.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

constexpr const char* kRectangle33x32 = "9 33 32 18 15 7 8 14 4 10 1 9";

// The candidate scan as plainly as it can be written: every ordered pair of
// squares, a scan of all squares for the two corners, and four arrays of
// one flag per unit length, one for each side, for the side test. Needs every
// square within the header's rectangle.
class FlagScan {
 public:
  FlagScan(std::int32_t width, std::int32_t height, const Tiling& tiling)
      : squares_(tiling.squares),
        leftSide_(height),
        rightSide_(height),
        topSide_(width),
        bottomSide_(width) {}

  SubTilingCounts count() {
    SubTilingCounts counts;
    for (std::size_t i = 0; i < squares_.size(); ++i) {
      for (std::size_t m = 0; m < squares_.size(); ++m) {
        const testing::Region r{squares_[i].left, squares_[i].top, squares_[m].right,
                                squares_[m].bottom};
        if (!(r.x1 > r.x0) || !(r.y1 > r.y0)) continue;
        bool bottomLeft = false;
        bool topRight = false;
        for (const PlacedSquare& p : squares_) {
          bottomLeft = bottomLeft || (p.left == r.x0 && p.bottom == r.y1);
          topRight = topRight || (p.top == r.y0 && p.right == r.x1);
        }
        if (!bottomLeft || !topRight) continue;
        if (r.x1 - r.x0 == r.y1 - r.y0) {
          if (i == m || tiled(r)) ++counts.squareCount;
        } else if (tiled(r)) {
          ++counts.rectangleCount;
        }
      }
    }
    return counts;
  }

  bool tiled(const testing::Region& r) {
    for (const PlacedSquare& q : squares_) {
      if (q.left == r.x0) mark(leftSide_, q.top, q.bottom);
      if (q.right == r.x1) mark(rightSide_, q.top, q.bottom);
      if (q.top == r.y0) mark(topSide_, q.left, q.right);
      if (q.bottom == r.y1) mark(bottomSide_, q.left, q.right);
    }
    const bool covered = all(topSide_, r.x0, r.x1) && all(rightSide_, r.y0, r.y1) &&
                         all(bottomSide_, r.x0, r.x1) && all(leftSide_, r.y0, r.y1);
    for (auto* side : {&leftSide_, &rightSide_, &topSide_, &bottomSide_}) {
      std::fill(side->begin(), side->end(), false);
    }
    return covered;
  }

 private:
  static void mark(std::vector<bool>& side, int from, int to) {
    for (int k = from; k < to; ++k) side.at(k) = true;
  }
  static bool all(const std::vector<bool>& side, int from, int to) {
    for (int k = from; k < to; ++k) {
      if (!side.at(k)) return false;
    }
    return true;
  }

  const std::vector<PlacedSquare>& squares_;
  std::vector<bool> leftSide_, rightSide_, topSide_, bottomSide_;
};

// Every axis-aligned rectangle of the grid that no square crosses is a union
// of squares; counted apart as squares and other rectangles.
SubTilingCounts bruteForce(const testing::ModelTiling& model, bool& properSubTiling) {
  const std::vector<int> owner = model.owners();
  const int w = model.width;
  auto at = [&](int x, int y) { return owner[y * w + x]; };
  SubTilingCounts counts;
  properSubTiling = false;
  for (int x0 = 0; x0 < w; ++x0) {
    for (int x1 = x0 + 1; x1 <= w; ++x1) {
      for (int y0 = 0; y0 < model.height; ++y0) {
        for (int y1 = y0 + 1; y1 <= model.height; ++y1) {
          bool crossed = false;
          for (int y = y0; y < y1 && !crossed; ++y) {
            crossed =
                (x0 > 0 && at(x0 - 1, y) == at(x0, y)) || (x1 < w && at(x1 - 1, y) == at(x1, y));
          }
          for (int x = x0; x < x1 && !crossed; ++x) {
            crossed = (y0 > 0 && at(x, y0 - 1) == at(x, y0)) ||
                      (y1 < model.height && at(x, y1 - 1) == at(x, y1));
          }
          if (crossed) continue;
          if (x1 - x0 == y1 - y0) {
            ++counts.squareCount;
          } else {
            ++counts.rectangleCount;
          }
          const bool whole = x0 == 0 && y0 == 0 && x1 == w && y1 == model.height;
          const bool single = at(x0, y0) == at(x1 - 1, y1 - 1);
          if (!whole && !single) properSubTiling = true;
        }
      }
    }
  }
  return counts;
}

std::string describe(const SubTilingCounts& c) {
  return "s=" + std::to_string(c.squareCount) + " r=" + std::to_string(c.rectangleCount);
}

bool exceeds(const SubTilingCounts& c, const SubTilingCounts& stop) {
  return c.squareCount > stop.squareCount || c.rectangleCount > stop.rectangleCount;
}

// A count told to stop above `stop` exceeds it exactly when the full count
// does, and is the full count when it does not.
void expectStopsAbove(const Tiling& tiling, SideCoverage& coverage, const SubTilingCounts& stop,
                      const SubTilingCounts& full) {
  const SubTilingCounts partial = countSubTilings(tiling, coverage, stop);
  EXPECT_EQ(exceeds(partial, stop), exceeds(full, stop)) << describe(partial);
  if (!exceeds(full, stop)) {
    EXPECT_EQ(describe(partial), describe(full));
  }
}

TEST(SubTiling, CountsAndKindOfWorkedCodes) {
  struct Case {
    std::string line;
    std::int64_t s;
    std::int64_t r;
    TilingKind kind;
  };
  const Case cases[] = {
      {kRectangle33x32, 9, 1, TilingKind::kSimple},
      {"21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33", 22, 0,
       TilingKind::kSimple},
      {"4 2 2 1 1 1 1", 5, 4, TilingKind::kCompound},
      // A square of side 4 framed by twenty unit squares: the whole and the
      // four 5 x 5 squares around the inner one.
      {"21 6 6 1 1 1 1 1 1 1 4 1 1 1 1 1 1 1 1 1 1 1 1 1", 26, 70, TilingKind::kCompound},
      {"8 33 32 18 15 7 8 14 4 10 1 9", 9, 1, TilingKind::kCompound},  // order token wrong
      {"9 33 40 18 15 7 8 14 4 10 1 9", 9, 1, TilingKind::kSimple},    // height number too big
      {"2 2 1 1 1", 2, 1, TilingKind::kSimple},
      {"1 5 5 5", 1, 0, TilingKind::kCompound},
      {"9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * a title", 9, 1, TilingKind::kSimple},
      // The 33 x 32 tiling scaled by 30000000: coordinates near 10^9.
      {"9 990000000 960000000 540000000 450000000 210000000 240000000 420000000 120000000 "
       "300000000 30000000 270000000",
       9, 1, TilingKind::kSimple},
      {"1 2000000000 2000000000 2000000000", 1, 0, TilingKind::kCompound},
      // A size-0 square between two unit squares shares its top-left corner
      // with the second: that corner starts one more tiled 1 x 1 region.
      {"3 2 1 1 0 1", 3, 1, TilingKind::kSimple},
      // A leading size-0 square doubles the regions from the top-left corner.
      {"10 33 32 0 18 15 7 8 14 4 10 1 9", 10, 2, TilingKind::kCompound},
  };
  SieveWork work;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(sieveCodeLine(c.line, work), "");
    const SubTilingCounts counts = countSubTilings(work.line.tiling, work.coverage);
    EXPECT_EQ(describe(counts), describe({c.s, c.r}));
    EXPECT_EQ(work.kind, c.kind);
  }
}

// No squares: s = r = 0, which the count test calls compound unless the
// order token is -1 (s = order + 1, r = 0).
TEST(SubTiling, LinesWithoutSquaresFollowTheCountTest) {
  const std::pair<const char*, TilingKind> cases[] = {
      {"3 5 5", TilingKind::kCompound},         {"0 0 -3", TilingKind::kCompound},
      {"4 2 2 * title", TilingKind::kCompound}, {"1 5 5", TilingKind::kCompound},
      {"-2 5 5", TilingKind::kCompound},        {"-1 5 5", TilingKind::kSimple},
      {"-1,0,0 * 7", TilingKind::kSimple},      {"(-1) 2 3", TilingKind::kSimple},
  };
  SieveWork work;
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(line);
    work.kind = expected == TilingKind::kSimple ? TilingKind::kCompound : TilingKind::kSimple;
    EXPECT_EQ(sieveCodeLine(line, work), "");
    EXPECT_EQ(work.kind, expected);
  }
}

TEST(SubTiling, LinesThatCannotBeSieved) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"4 2", skip_reason::kFewerThanThree},
      {"(,) words only", skip_reason::kFewerThanThree},
      {"2 9 9 2000000000 2000000000", skip_reason::kBeyond32Bits},
      {"5 2 2 1 1 1 1 1", skip_reason::kOutsideRectangle},  // a square beyond the full tiling
      {"4 2 1 1 1 1 1", skip_reason::kOutsideRectangle},    // below the height
      {"2 1 2 2 1", skip_reason::kOutsideRectangle},        // right of the width
      {"2 3 3 -1 2", skip_reason::kOutsideRectangle},       // left of 0
      {"1 0 5 0", skip_reason::kOutsideRectangle},          // width 0 with a square
      {"1 5 -5 0", skip_reason::kOutsideRectangle},         // height below 0 with a square
      {"9 33 31 18 15 7 8 14 4 10 1 9", skip_reason::kOutsideRectangle},
  };
  SieveWork work;
  for (const auto& [line, reason] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(sieveCodeLine(line, work), reason);
  }
}

// Many true tilings, counted and compared with the grid: s and r agree, and
// the code (with its true order) is simple exactly when no region of two or
// more squares other than the whole is tiled.
TEST(SubTiling, TrueTilingsMatchTheUnitGrid) {
  std::mt19937 rng(20261);
  SieveWork work;
  int compounds = 0;
  int simples = 0;
  for (int round = 0; round < 600; ++round) {
    const int width = 1 + static_cast<int>(rng() % 11);
    const int height = 1 + static_cast<int>(rng() % 11);
    const testing::ModelTiling model =
        testing::randomTiling(rng, width, height, round % 3 == 0 ? 2 : 0);
    const std::string line = model.tablecode();
    SCOPED_TRACE(line);
    ASSERT_EQ(sieveCodeLine(line, work), "");
    bool properSubTiling = false;
    const SubTilingCounts expected = bruteForce(model, properSubTiling);
    EXPECT_EQ(describe(countSubTilings(work.line.tiling, work.coverage)), describe(expected));
    EXPECT_EQ(work.kind, properSubTiling ? TilingKind::kCompound : TilingKind::kSimple);
    // The squares in reverse order are no longer laid top down, so they are
    // counted through the line index instead; the counts do not change.
    Tiling reversed = work.line.tiling;
    std::reverse(reversed.squares.begin(), reversed.squares.end());
    EXPECT_EQ(describe(countSubTilings(reversed, work.coverage)), describe(expected));
    const SubTilingCounts simpleAtMost{static_cast<std::int64_t>(model.squares.size()) + 1, 1};
    expectStopsAbove(work.line.tiling, work.coverage, simpleAtMost, expected);
    expectStopsAbove(reversed, work.coverage, simpleAtMost, expected);
    (work.kind == TilingKind::kCompound ? compounds : simples)++;
  }
  EXPECT_GT(simples, 10);
  EXPECT_GT(compounds, 20);
}

// A true tiling is sieved by a quicker way than the count: each tiling in all
// eight orientations, whose codes list the squares in eight different
// orders, is compound exactly when the grid shows a region of two or more
// squares other than the whole. Larger tilings, beyond the grid's reach,
// are sieved as their full count says, and two simple perfect tilings stay
// simple however they are turned.
TEST(SubTiling, TrueTilingsSieveAsTheGridSaysInEveryOrientation) {
  std::mt19937 rng(9091);
  SieveWork work;
  int compounds = 0;
  int simples = 0;
  auto sieve = [&work](const testing::ModelTiling& model) {
    const std::string line = model.tablecode();
    EXPECT_EQ(sieveCodeLine(line, work), "") << line;
    return work.kind;
  };
  for (int round = 0; round < 1000; ++round) {
    const int width = 1 + static_cast<int>(rng() % 10);
    const int height = 1 + static_cast<int>(rng() % 10);
    const testing::ModelTiling model = testing::randomTiling(rng, width, height);
    bool properSubTiling = false;
    bruteForce(model, properSubTiling);
    // A lone square is its own whole, met once: s = 1, r = 0, compound.
    const bool compound = properSubTiling || model.squares.size() == 1;
    const TilingKind expected = compound ? TilingKind::kCompound : TilingKind::kSimple;
    for (int orientation = 1; orientation <= 8; ++orientation) {
      const testing::ModelTiling turned = testing::orientedTiling(model, orientation);
      SCOPED_TRACE(turned.tablecode());
      EXPECT_EQ(sieve(turned), expected);
    }
    (compound ? compounds : simples)++;
  }
  EXPECT_GT(simples, 30);
  EXPECT_GT(compounds, 100);

  for (int round = 0; round < 300; ++round) {
    const int width = 10 + static_cast<int>(rng() % 40);
    const int height = 10 + static_cast<int>(rng() % 40);
    const testing::ModelTiling model = testing::randomTiling(rng, width, height);
    SCOPED_TRACE(model.tablecode());
    const TilingKind kind = sieve(model);
    EXPECT_EQ(kind, classifyCode(static_cast<std::int32_t>(model.squares.size()),
                                 countSubTilings(work.line.tiling, work.coverage)));
  }

  const testing::ModelTiling perfect[] = {
      testing::tilingFromSizes(33, 32, {18, 15, 7, 8, 14, 4, 10, 1, 9}),
      testing::tilingFromSizes(
          112, 112, {50, 35, 27, 8, 19, 15, 17, 11, 6, 24, 29, 25, 9, 2, 7, 18, 16, 42, 4, 37, 33}),
  };
  for (const testing::ModelTiling& model : perfect) {
    ASSERT_FALSE(model.squares.empty());
    for (int orientation = 1; orientation <= 8; ++orientation) {
      const testing::ModelTiling turned = testing::orientedTiling(model, orientation);
      SCOPED_TRACE(turned.tablecode());
      EXPECT_EQ(sieve(turned), TilingKind::kSimple);
    }
  }
}

PlacedSquare placed(int size, int left, int top) {
  return {size, left, top, left + size, top + size, false, false};
}

// The tablecode of squares that tile a width x height rectangle, turned by
// `orientation` (0 to 7: bit 0 mirrors left to right, bit 1 top to bottom,
// bit 2 swaps the axes after that), the squares listed by top, then left.
std::string orientedTablecode(std::int32_t width, std::int32_t height,
                              std::vector<PlacedSquare> squares, int orientation) {
  for (PlacedSquare& q : squares) {
    if (orientation & 1) q.left = width - q.right;
    if (orientation & 2) q.top = height - q.bottom;
    if (orientation & 4) std::swap(q.left, q.top);
  }
  if (orientation & 4) std::swap(width, height);
  std::sort(squares.begin(), squares.end(), [](const PlacedSquare& a, const PlacedSquare& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  std::vector<std::int32_t> code = {static_cast<std::int32_t>(squares.size()), width, height};
  for (const PlacedSquare& q : squares) code.push_back(q.size);
  std::string line;
  for (std::int32_t v : code) line += std::to_string(v) + " ";
  return line;
}

// The simple perfect squared square of side 112 scaled by 112, one of its
// squares replaced by the same square scaled to fit: the inlaid square is
// the one region besides the single squares and the whole. Where it rests on
// two or more squares, its bottom side runs over their joins.
TEST(SubTiling, APerfectSquareInlaidInItselfIsTheOnlySubTiling) {
  const testing::ModelTiling perfect = testing::tilingFromSizes(
      112, 112, {50, 35, 27, 8, 19, 15, 17, 11, 6, 24, 29, 25, 9, 2, 7, 18, 16, 42, 4, 37, 33});
  ASSERT_EQ(perfect.squares.size(), 21u);
  const std::int32_t side = 112 * 112;
  SieveWork work;
  for (const testing::ModelSquare& host : perfect.squares) {
    std::vector<PlacedSquare> squares;
    for (const testing::ModelSquare& q : perfect.squares) {
      if (&q == &host) continue;
      squares.push_back(placed(q.size * 112, q.left * 112, q.top * 112));
    }
    for (const testing::ModelSquare& q : perfect.squares) {
      squares.push_back(placed(q.size * host.size, host.left * 112 + q.left * host.size,
                               host.top * 112 + q.top * host.size));
    }
    for (int orientation = 0; orientation < 8; ++orientation) {
      const std::string line = orientedTablecode(side, side, squares, orientation);
      SCOPED_TRACE(line);
      ASSERT_EQ(sieveCodeLine(line, work), "");
      EXPECT_EQ(work.kind, TilingKind::kCompound);
      EXPECT_EQ(describe(countSubTilings(work.line.tiling, work.coverage)), "s=43 r=0");
    }
  }
}

// A code made from a true tiling by one fault: a size changed, zeroed or
// negated, two sizes swapped, a size dropped or added, the header changed.
std::string malformedLine(std::mt19937& rng) {
  const int width = 1 + static_cast<int>(rng() % 10);
  const int height = 1 + static_cast<int>(rng() % 10);
  std::vector<std::int32_t> code = testing::randomTiling(rng, width, height).code();
  auto pick = [&rng](std::size_t from, std::size_t to) {
    return from + static_cast<std::size_t>(rng() % (to - from));
  };
  const int faults = 1 + static_cast<int>(rng() % 3);
  for (int f = 0; f < faults; ++f) {
    const std::size_t n = code.size();
    switch (rng() % 8) {
      case 0:
        if (n > 3) code[pick(3, n)] += static_cast<std::int32_t>(rng() % 5) - 2;
        break;
      case 1:
        if (n > 3) code[pick(3, n)] = 0;
        break;
      case 2:
        if (n > 3) code[pick(3, n)] *= -1;
        break;
      case 3:
        if (n > 4) std::swap(code[pick(3, n)], code[pick(3, n)]);
        break;
      case 4:
        if (n > 3) code.erase(code.begin() + static_cast<std::ptrdiff_t>(pick(3, n)));
        break;
      case 5:
        code.insert(code.begin() + static_cast<std::ptrdiff_t>(pick(3, n + 1)),
                    static_cast<std::int32_t>(rng() % 4));
        break;
      case 6:
        code[pick(1, 3)] += static_cast<std::int32_t>(rng() % 5);
        break;
      default:
        code[0] += static_cast<std::int32_t>(rng() % 3) - 1;
        break;
    }
  }
  std::string line;
  for (std::int32_t v : code) line += std::to_string(v) + " ";
  return line;
}

// Codes that are no true tilings but stay within their rectangle: the counts
// equal the plain flag-array scan, and every region's side test agrees.
TEST(SubTiling, MalformedCodesMatchTheFlagScan) {
  std::mt19937 rng(77);
  SieveWork work;
  int compared = 0;
  int nonzero = 0;
  for (int round = 0; round < 6000; ++round) {
    const std::string line = malformedLine(rng);
    if (!sieveCodeLine(line, work).empty() || work.line.tiling.squares.empty()) continue;
    SCOPED_TRACE(line);
    const BouwkampCode& code = work.line.code;
    FlagScan scan(code[1], code[2], work.line.tiling);
    const SubTilingCounts expected = scan.count();
    const SubTilingCounts counts = countSubTilings(work.line.tiling, work.coverage);
    ASSERT_EQ(describe(counts), describe(expected));
    EXPECT_EQ(work.kind, classifyCode(code[0], expected));
    expectStopsAbove(work.line.tiling, work.coverage, {std::int64_t{code[0]} + 1, 1}, expected);
    ++compared;
    if (expected.squareCount + expected.rectangleCount > 0) ++nonzero;
    for (int k = 0; k < 20; ++k) {
      const std::int32_t x0 = static_cast<std::int32_t>(rng() % code[1]);
      const std::int32_t y0 = static_cast<std::int32_t>(rng() % code[2]);
      const testing::Region region{x0, y0,
                                   x0 + 1 + static_cast<std::int32_t>(rng() % (code[1] - x0)),
                                   y0 + 1 + static_cast<std::int32_t>(rng() % (code[2] - y0))};
      ASSERT_EQ(testing::isTiledRegion(work.line.tiling, region, work.coverage), scan.tiled(region))
          << region.x0 << " " << region.y0 << " " << region.x1 << " " << region.y1;
    }
  }
  EXPECT_GT(compared, 1500);
  EXPECT_GT(nonzero, 1000);
}

// Squares laid out by hand next to true tilings, where a quick test for a
// true tiling could be fooled: one square moved, grown or shrunk by one,
// doubled or left out, two squares in the other order. Each is counted as
// the plain flag-array scan counts it.
TEST(SubTiling, ArrangementsNearTrueTilingsMatchTheFlagScan) {
  std::mt19937 rng(4242);
  SideCoverage coverage;
  int tiled = 0;
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    const int width = 1 + static_cast<int>(rng() % 9);
    const int height = 1 + static_cast<int>(rng() % 9);
    const testing::ModelTiling model = testing::randomTiling(rng, width, height);
    Tiling tiling;
    for (const testing::ModelSquare& q : model.squares) {
      tiling.squares.push_back(placed(q.size, q.left, q.top));
    }
    std::vector<PlacedSquare>& squares = tiling.squares;
    const std::size_t k = rng() % squares.size();
    const int step = rng() % 2 == 0 ? 1 : -1;
    switch (round % 7) {
      case 0:  // a true tiling as it stands
        ++tiled;
        break;
      case 1:
        squares[k] = placed(squares[k].size, squares[k].left + step, squares[k].top);
        break;
      case 2:
        squares[k] = placed(squares[k].size, squares[k].left, squares[k].top + step);
        break;
      case 3:
        squares[k] = placed(squares[k].size + step, squares[k].left, squares[k].top);
        break;
      case 4:
        squares.insert(squares.begin() + static_cast<std::ptrdiff_t>(k), squares[k]);
        break;
      case 5:
        if (squares.size() > 1) squares.erase(squares.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      default:
        std::swap(squares[k], squares[rng() % squares.size()]);
        break;
    }
    // The flag arrays hold coordinates from 0 to the box; a moved square
    // may have left it.
    bool inside = true;
    for (const PlacedSquare& q : squares) {
      inside =
          inside && q.left >= 0 && q.top >= 0 && q.right <= width + 1 && q.bottom <= height + 1;
    }
    if (!inside) continue;
    std::string layout;
    for (const PlacedSquare& q : squares) {
      layout +=
          std::to_string(q.size) + "@" + std::to_string(q.left) + "," + std::to_string(q.top) + " ";
    }
    SCOPED_TRACE(layout);
    FlagScan scan(width + 1, height + 1, tiling);
    ASSERT_EQ(describe(countSubTilings(tiling, coverage)), describe(scan.count()));
    ++compared;
  }
  EXPECT_GT(tiled, 300);
  EXPECT_GT(compared, 2000);
}

// Sizes near 2^31 cost no more than small ones: nothing is laid out per unit
// of length. (Flag arrays of that length would take gigabytes per line.)
TEST(SubTiling, HugeSizesCostNothingExtra) {
  SieveWork work;
  for (int k = 0; k < 2000; ++k) {
    ASSERT_EQ(sieveCodeLine("2 2000000000 1000000000 1000000000 1000000000", work), "");
    ASSERT_EQ(work.kind, TilingKind::kSimple);
    ASSERT_EQ(sieveCodeLine("1 2147483647 2147483647 2147483647", work), "");
    ASSERT_EQ(work.kind, TilingKind::kCompound);
  }
  const Tiling& tiling = work.line.tiling;
  EXPECT_FALSE(testing::isTiledRegion(tiling, {0, 0, 0, 5}, work.coverage));  // empty
  EXPECT_TRUE(testing::isTiledRegion(tiling, {0, 0, 2147483647, 2147483647}, work.coverage));
  EXPECT_FALSE(testing::isTiledRegion(tiling, {1, 0, 2147483647, 2147483647}, work.coverage));
}

}  // namespace
}  // namespace quad
