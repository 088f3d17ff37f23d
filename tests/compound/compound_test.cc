#include "compound/compound.h"

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "compound/code_list.h"
#include "gtest/gtest.h"
#include "shared/skip_reason.h"
#include "support/compound_model.h"
#include "support/perfect_code.h"
#include "support/program_run.h"
#include "support/tiling_model.h"

namespace quad {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::string_view k112 =
    "21 112 112 50 35 27 8 19 15 17 11 6 24 29 25 9 2 7 18 16 42 4 37 33";

// Calls visit(hosts, guests, k) for every host, every guest and every element
// k of the host, in the order the compound programs make their compounds.
template <typename Visit>
void forEveryPlacement(CodeList& codes, Visit&& visit) {
  CodeList::Cursor hosts = codes.cursor();
  CodeList::Cursor guests = codes.cursor();
  while (hosts.next()) {
    guests.rewind();
    while (guests.next(hosts)) {
      for (std::size_t k = 3; k < hosts.code().code.size(); ++k) visit(hosts, guests, k);
    }
  }
}

TEST(GCD, EuclidsRemainderLoop) {
  struct Case {
    std::int32_t a, b, gcd;
  };
  const Case cases[] = {
      {12, 18, 6},
      {18, 12, 6},
      {7, 0, 7},
      {0, 7, 7},
      {0, 0, 0},
      {50, 112, 2},
      {8, 112, 8},
      {42, 112, 14},
      {1, 5, 1},
      {17, 13, 1},
      {-6, 4, -2},
      {kMin, 0, kMin},
      // The smallest value by -1 would trap in 32 bits.
      {kMin, -1, -1},
      {kMin, kMin, kMin},
      {2147483647, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GCD(c.a, c.b), c.gcd) << "GCD(" << c.a << ", " << c.b << ")";
  }
}

// Codes read the way the programs read them, through a code list.
class CompoundTest : public ::testing::Test {
 protected:
  // Copies of the codes a pass over a code list gave, in their order.
  class Codes {
   public:
    void add(const PlacedCode& code) {
      numbers_.emplace_back(code.code.begin(), code.code.end());
      corners_.emplace_back(code.corners.begin(), code.corners.end());
    }
    PlacedCode operator[](std::size_t i) const { return {numbers_[i], corners_[i]}; }

   private:
    std::vector<std::vector<std::int32_t>> numbers_;
    std::vector<std::vector<Corner>> corners_;
  };

  // Adds every line; the i-th line added is then codes_[i].
  void add(std::initializer_list<std::string_view> lines) {
    CodeList list;
    for (std::string_view line : lines) EXPECT_EQ(list.add(line, 1), "") << line;
    CodeList::Cursor cursor = list.cursor();
    while (cursor.next()) codes_.add(cursor.code());
  }

  Codes codes_;
  CompoundBuilder builder_;
};

TEST_F(CompoundTest, FourUnitSquaresInThemselves) {
  add({"4 2 2 1 1 1 1"});
  const PlacedCode four = codes_[0];
  const std::string expected[] = {
      "7 4 4 1 1 2 1 1 2 2 \n",
      "7 4 4 2 1 1 1 1 2 2 \n",
      "7 4 4 2 2 1 1 2 1 1 \n",
      "7 4 4 2 2 2 1 1 1 1 \n",
  };
  for (std::size_t k = 3; k < 7; ++k) {
    ASSERT_EQ(builder_.build(four, four, k, CompoundFilter::kAll), "");
    EXPECT_EQ(builder_.record(), expected[k - 3]) << "element " << k;
    EXPECT_EQ(builder_.build(four, four, k, CompoundFilter::kPerfectOnly), "");
    EXPECT_EQ(builder_.record(), "") << "a dropped compound leaves no record";
  }
}

TEST_F(CompoundTest, Square112InItself) {
  add({k112});
  const PlacedCode square = codes_[0];
  ASSERT_EQ(builder_.build(square, square, 3, CompoundFilter::kAll), "");
  EXPECT_EQ(GCD(50, 112), 2);
  const BouwkampCode begin = {41, 6272, 6272, 1250, 875, 675, 1960, 1512, 200};
  ASSERT_GE(builder_.listed().size(), begin.size());
  EXPECT_TRUE(std::equal(begin.begin(), begin.end(), builder_.listed().begin()));
  EXPECT_EQ(builder_.listed().size(), 44u);
  // The host's 50 scaled by 56 is gone; its 35 scaled by 56 and the guest's
  // 50 scaled by 25 are there.
  EXPECT_EQ(std::count(builder_.listed().begin() + 3, builder_.listed().end(), 1960), 1);
  EXPECT_EQ(std::count(builder_.listed().begin() + 3, builder_.listed().end(), 2800), 0);

  struct Element {
    std::size_t k;
    std::int32_t gcd;
    std::int32_t side;
    std::set<std::int32_t> repeated;  // sizes standing twice: not perfect
  };
  const Element elements[] = {
      {6, 8, 1568, {}},
      {12, 8, 1568, {126}},
      {19, 16, 784, {42}},
      {20, 14, 896, {48, 72}},
  };
  for (const Element& e : elements) {
    SCOPED_TRACE("element " + std::to_string(e.k));
    EXPECT_EQ(GCD(square.code[e.k], 112), e.gcd);
    ASSERT_EQ(builder_.build(square, square, e.k, CompoundFilter::kAll), "");
    const BouwkampCode& listed = builder_.listed();
    EXPECT_EQ(listed[1], e.side);
    EXPECT_EQ(listed[2], e.side);
    std::set<std::int32_t> seen, repeated;
    for (std::size_t i = 3; i < listed.size(); ++i) {
      if (!seen.insert(listed[i]).second) repeated.insert(listed[i]);
    }
    EXPECT_EQ(repeated, e.repeated);
  }

  std::vector<std::size_t> dropped;
  for (std::size_t k = 3; k < square.code.size(); ++k) {
    ASSERT_EQ(builder_.build(square, square, k, CompoundFilter::kPerfectOnly), "");
    if (builder_.record().empty()) dropped.push_back(k);
  }
  EXPECT_EQ(dropped, (std::vector<std::size_t>{12, 19, 20}));
}

TEST_F(CompoundTest, HeaderAndElementsOfShortGuestsAndExactValues) {
  struct Case {
    std::size_t host, guest, k;
    std::string line;
  };
  add({"4 2 2 1 1 1 1", "2 5", "3 5 5", "2 3 1 1 1 1", "1 65536 65536 65536", "1 1 1 1",
       "2 2147483647"});
  const Case cases[] = {
      // Two numbers: nothing added, the order one less than the elements.
      {0, 1, 3, "2 10 10 5 5 5 \n"},
      {0, 2, 4, "3 10 10 5 5 5 \n"},
      // A rectangle guest: the header is still a square.
      {0, 3, 3, "6 6 6 1 1 1 3 3 3 \n"},
      // 65536 x 65536 leaves 32 bits before the division; the result does not.
      {4, 4, 3, "1 65536 65536 65536 \n"},
      // A side of exactly the largest 32-bit value still fits.
      {5, 6, 3, "-1 2147483647 2147483647 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "host " << c.host << " guest " << c.guest);
    ASSERT_EQ(builder_.build(codes_[c.host], codes_[c.guest], c.k, CompoundFilter::kAll), "");
    EXPECT_EQ(builder_.record(), c.line);
  }
}

TEST_F(CompoundTest, ValuesBeyond32BitsAreRefused) {
  add({"4 2 2 1 1 1 1", "2 1073741825", "2 1 1 1 1073741823", "1 2 2 2"});
  // The side: 2 x 1073741825.
  EXPECT_EQ(builder_.build(codes_[0], codes_[1], 3, CompoundFilter::kAll),
            skip_reason::kBeyond32Bits);
  EXPECT_EQ(builder_.record(), "");
  // Only a bottom edge: the host's second square, scaled by 2, has the size
  // 2147483646, which fits, at top 2.
  EXPECT_EQ(builder_.build(codes_[2], codes_[3], 3, CompoundFilter::kAll),
            skip_reason::kBeyond32Bits);

  // A divisor of 0 (the code list never holds a guest of width 0).
  const std::int32_t hostNumbers[] = {1, 1, 1, 0};
  const Corner hostCorners[] = {{0, 0}};
  const std::int32_t guestNumbers[] = {2, 0};
  Compound compound;
  EXPECT_FALSE(composeCompound({hostNumbers, hostCorners}, {guestNumbers, {}}, 3, compound));
}

TEST(IsPerfect, ComparesOnlyTheElementSizes) {
  struct Case {
    BouwkampCode listed;
    bool perfect;
  };
  const Case cases[] = {
      {{3, 5, 5}, true},
      {{3, 3, 3, 3, 1, 2}, true},
      {{4, 2, 2, 1, 2, 3, 1}, false},
      {{3, 9, 9, 7, 5, 7}, false},
  };
  std::vector<std::int32_t> scratch;
  for (const Case& c : cases) {
    EXPECT_EQ(testing::isPerfect(c.listed, scratch), c.perfect)
        << ::testing::PrintToString(c.listed);
  }
}

// The random squared squares of the differential tests.
std::vector<testing::ModelTiling> randomSquaredSquares() {
  std::mt19937 rng(112);
  std::vector<testing::ModelTiling> models;
  for (int i = 0; i < 16; ++i) {
    const int side = 2 + i % 8;
    models.push_back(testing::randomTiling(rng, side, side));
  }
  return models;
}

// Every compound of true squared squares is a true tiling of its declared
// square, equal square for square to the one the model builds from the
// model's own positions, and listed as that tiling's tablecode.
TEST(ComposeCompound, MatchesTheGridModelOnRandomSquaredSquares) {
  const std::vector<testing::ModelTiling> models = randomSquaredSquares();
  CodeList codes;
  for (std::size_t i = 0; i < models.size(); ++i) {
    ASSERT_EQ(codes.add(models[i].tablecode(), static_cast<std::int64_t>(i)), "");
  }
  CompoundBuilder builder;
  Tiling rebuilt;
  int compounds = 0;
  forEveryPlacement(
      codes, [&](const CodeList::Cursor& hosts, const CodeList::Cursor& guests, std::size_t k) {
        // The line numbers given are the models' indices.
        const std::size_t h = static_cast<std::size_t>(hosts.lineNumber());
        const std::size_t g = static_cast<std::size_t>(guests.lineNumber());
        SCOPED_TRACE(models[h].tablecode() + " with " + models[g].tablecode() + " at " +
                     std::to_string(k));
        ASSERT_EQ(builder.build(hosts.code(), guests.code(), k, CompoundFilter::kAll), "");
        const Compound& compound = builder.compound();
        const int side = compound.side;

        // Each unit cell of the declared square lies in exactly one square.
        std::vector<int> cover(static_cast<std::size_t>(side) * side, 0);
        for (const CompoundSquare& s : compound.squares) {
          ASSERT_GE(s.left, 0);
          ASSERT_GE(s.top, 0);
          ASSERT_LE(s.left + s.size, side);
          ASSERT_LE(s.top + s.size, side);
          for (int y = s.top; y < s.top + s.size; ++y) {
            for (int x = s.left; x < s.left + s.size; ++x) ++cover[y * side + x];
          }
        }
        ASSERT_TRUE(std::all_of(cover.begin(), cover.end(), [](int n) { return n == 1; }));

        const testing::ModelTiling model = testing::modelCompound(models[h], models[g], k - 3);
        ASSERT_EQ(builder.listed(), model.code());
        ASSERT_EQ(builder.record(), testing::modelTablecodeLine(model));

        // The written code rebuilds to the model's positions.
        ASSERT_TRUE(rebuildTiling(builder.listed(), rebuilt));
        ASSERT_EQ(rebuilt.squares.size(), model.squares.size());
        for (std::size_t i = 0; i < model.squares.size(); ++i) {
          ASSERT_EQ(rebuilt.squares[i].left, model.squares[i].left);
          ASSERT_EQ(rebuilt.squares[i].top, model.squares[i].top);
        }
        ++compounds;
      });
  EXPECT_GT(compounds, 1000);
}

// The codes of the tests above, and compounds refused for their size: with
// all or some of its codes in the scratch file, the list makes every
// compound, every record and every refusal, byte for byte as in memory.
TEST(ComposeCompound, CodesInTheScratchFileMakeTheSameCompounds) {
  std::vector<std::string> lines;
  for (const testing::ModelTiling& model : randomSquaredSquares()) {
    lines.push_back(model.tablecode());
  }
  lines.insert(lines.end(), {std::string(k112), "4 2 2 1 1 1 1", "2 5", "3 5 5", "2 3 1 1 1 1",
                             "1 65536 65536 65536", "2 1073741825", "2 1 1 1 1073741823", "1 2 2 2",
                             "2 2147483647"});
  auto everyCompound = [&](std::size_t memory) {
    testing::TempDir folder;
    CodeList codes(folder.path(), memory);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(codes.add(lines[i], static_cast<std::int64_t>(i) + 1), "") << lines[i];
    }
    CompoundBuilder builder;
    std::string made;
    forEveryPlacement(codes, [&](const CodeList::Cursor& hosts, const CodeList::Cursor& guests,
                                 std::size_t k) {
      for (CompoundFilter filter : {CompoundFilter::kAll, CompoundFilter::kPerfectOnly}) {
        const SkipReason skip = builder.build(hosts.code(), guests.code(), k, filter);
        if (!skip.empty()) {
          made += std::to_string(hosts.lineNumber()) + " " + std::to_string(guests.lineNumber()) +
                  " " + std::to_string(k) + " " + std::string(skip) + "\n";
        } else {
          made += builder.record().empty() ? "not perfect\n" : builder.record();
        }
      }
    });
    EXPECT_EQ(codes.fault(), CodeList::Fault::kNone);
    return made;
  };
  const std::string inMemory = everyCompound(kCodeListMemory);
  EXPECT_NE(inMemory.find(skip_reason::kBeyond32Bits), std::string::npos);
  EXPECT_NE(inMemory.find("not perfect"), std::string::npos);
  // All codes in the file; a few in memory, the rest in the file.
  for (std::size_t memory : {std::size_t{0}, std::size_t{2000}}) {
    EXPECT_TRUE(everyCompound(memory) == inMemory) << "memory " << memory;
  }
}

// The listing merges the host's squares with the guest's when both come by
// top edge, then left edge; on codes that are no tilings (squares on one
// corner, or out of that order, as negative sizes put them) it must still be
// the compound's squares sorted stably by top edge, then left edge, in
// gathering order.
TEST(CompoundBuilder, ListsTheSquaresOfAnyCodeByTopThenLeft) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> length(4, 12);
  std::uniform_int_distribution<std::int32_t> small(-2, 6);
  CodeList codes;
  for (int i = 0; i < 40; ++i) {
    std::string line = std::to_string(length(rng));
    line += " 6 6";
    for (int k = length(rng); k > 3; --k) {
      line += ' ';
      line += std::to_string(small(rng));
    }
    codes.add(line, i + 1);
  }
  for (int i = 0; i < 6; ++i) {
    testing::ModelTiling model = testing::randomTiling(rng, 4 + i, 4 + i);
    codes.add(model.tablecode(), 41 + i);
  }
  ASSERT_GT(codes.size(), 30);
  CompoundBuilder builder;
  int made = 0;
  forEveryPlacement(
      codes, [&](const CodeList::Cursor& hosts, const CodeList::Cursor& guests, std::size_t k) {
        if (!builder.build(hosts.code(), guests.code(), k, CompoundFilter::kAll).empty()) return;
        const Compound& compound = builder.compound();
        std::vector<CompoundSquare> sorted = compound.squares;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CompoundSquare& a, const CompoundSquare& b) {
                           return a.top != b.top ? a.top < b.top : a.left < b.left;
                         });
        BouwkampCode expected = {compound.order, compound.side, compound.side};
        for (const CompoundSquare& square : sorted) expected.push_back(square.size);
        ASSERT_EQ(builder.listed(), expected)
            << hosts.lineNumber() << " with " << guests.lineNumber() << " at " << k;
        ++made;
      });
  EXPECT_GT(made, 5000);
}

}  // namespace
}  // namespace quad
