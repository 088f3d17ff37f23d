// The programs that rebuild tilings, end to end on true tilings whose sides
// lie between 10^9 and 2^31 - 1: small random tilings with every number times
// a factor. What each program writes is checked byte for byte against models
// of the small tilings, their answers scaled up (positions and sizes times the
// factor; verdicts, crosses, rims and groups as they are), and its console
// against its run on the small tilings.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "support/compound_model.h"
#include "support/grid_orientation_model.h"
#include "support/nested_picture_ghostscript.h"
#include "support/program_run.h"
#include "support/scaled_tiling.h"
#include "support/tiling_model.h"

namespace quad::testing {
namespace {

// A small true tiling and the factor of its large copy (1: the small one).
struct Scaled {
  ModelTiling small;
  std::int64_t factor;
};

// The numbers of `code` after the order times `factor`, each followed by one
// blank, as the programs write a code.
std::string codeText(const std::vector<std::int32_t>& code, std::int64_t factor) {
  std::string text;
  for (std::size_t i = 0; i < code.size(); ++i) {
    text += std::to_string(i == 0 ? code[i] : code[i] * factor) + " ";
  }
  return text;
}

// The input line of a tiling: its tablecode.
std::string inputLine(const Scaled& t) {
  std::string line = codeText(t.small.code(), t.factor);
  line.pop_back();
  return line;
}

// Some point of the tiling is a corner of four of its squares.
bool hasCross(const ModelTiling& tiling) {
  std::map<std::pair<int, int>, int> corners;
  for (const ModelSquare& s : tiling.squares) {
    for (int y : {s.top, s.top + s.size}) {
      for (int x : {s.left, s.left + s.size}) ++corners[{x, y}];
    }
  }
  return std::any_of(corners.begin(), corners.end(), [](const auto& c) { return c.second == 4; });
}

// How many squares of the largest size touch none of the four sides.
int largestOffRim(const ModelTiling& tiling) {
  int largest = 0;
  for (const ModelSquare& s : tiling.squares) largest = std::max(largest, s.size);
  return static_cast<int>(
      std::count_if(tiling.squares.begin(), tiling.squares.end(), [&](const ModelSquare& s) {
        return s.size == largest && s.left > 0 && s.top > 0 && s.left + s.size < tiling.width &&
               s.top + s.size < tiling.height;
      }));
}

// Compound: the rectangle from the top-left corner of one square to the
// bottom-right corner of another holds whole every square of a cell of it,
// two or more of them, and is not the whole tiling.
bool isCompound(const ModelTiling& tiling) {
  const std::vector<int> owner = tiling.owners();
  for (const ModelSquare& first : tiling.squares) {
    for (const ModelSquare& last : tiling.squares) {
      const int x0 = first.left;
      const int y0 = first.top;
      const int x1 = last.left + last.size;
      const int y1 = last.top + last.size;
      if (x1 <= x0 || y1 <= y0 || (x1 - x0 == first.size && y1 - y0 == first.size)) continue;
      if (x0 == 0 && y0 == 0 && x1 == tiling.width && y1 == tiling.height) continue;
      bool whole = true;
      for (int y = y0; y < y1 && whole; ++y) {
        for (int x = x0; x < x1 && whole; ++x) {
          const ModelSquare& s = tiling.squares[owner[y * tiling.width + x]];
          whole = s.left >= x0 && s.top >= y0 && s.left + s.size <= x1 && s.top + s.size <= y1;
        }
      }
      if (whole) return true;
    }
  }
  return false;
}

// What a run writes: its files and the console lines that show a record, in
// order.
struct Expected {
  std::map<std::string, std::string> files;
  std::vector<std::string> echoes;
  // quadnest's picture before its "/size" line and from the end of its
  // squares on, taken from a picture it wrote; and its running number.
  std::string pictureHead;
  std::string pictureTail;
  int pictures = 0;
};

void expectBrackets(const Scaled& t, Expected& e) {
  // Squares with one top that touch side by side make a group.
  const std::vector<std::int32_t> code = t.small.code();
  std::string line = codeText({code[0], code[1], code[2]}, t.factor);
  const std::vector<ModelSquare>& squares = t.small.squares;
  auto joins = [&squares](std::size_t i) {
    return i > 0 && i < squares.size() && squares[i].top == squares[i - 1].top &&
           squares[i].left == squares[i - 1].left + squares[i - 1].size;
  };
  for (std::size_t i = 0; i < squares.size(); ++i) {
    line += joins(i) ? ',' : '(';
    line += std::to_string(squares[i].size * t.factor);
    if (!joins(i + 1)) line += ')';
  }
  e.files["t.txt.qgroup"] += line + "\n";
}

void expectCanonical(const Scaled& t, Expected& e) {
  std::vector<std::int32_t> greatest;
  for (int r = 1; r <= 8; ++r) greatest = std::max(greatest, orientedTiling(t.small, r).code());
  const std::string record = codeText(greatest, t.factor);
  e.files["qnorm-t.txt"] += record + "\n";
  e.echoes.push_back(record);
}

void expectOrbit(const Scaled& t, Expected& e) {
  for (int r = 1; r <= 8; ++r) {
    const std::string record = codeText(orientedTiling(t.small, r).code(), t.factor);
    e.files["qorbit-t.txt"] += record + "\n";
    e.echoes.push_back(record);
  }
  e.files["qorbit-t.txt"] += "\n";
  e.echoes.push_back("");
}

void expectSieve(const Scaled& t, Expected& e) {
  if (isCompound(t.small)) {
    e.files["t.txt-cmp.txt"] += inputLine(t) + "\n";
    e.echoes.push_back(" -compound " + inputLine(t));
  } else {
    e.files["t.txt-smp.txt"] += inputLine(t) + "\n";
  }
}

void expectCross(const Scaled& t, Expected& e) {
  if (!hasCross(t.small)) return;
  e.files["t.txt.qmeet"] += inputLine(t) + "\n";
  e.echoes.push_back(" crossed " + inputLine(t));
}

void expectRim(const Scaled& t, Expected& e) {
  const int largest =
      std::max_element(t.small.squares.begin(), t.small.squares.end(),
                       [](const ModelSquare& a, const ModelSquare& b) { return a.size < b.size; })
          ->size;
  for (int i = largestOffRim(t.small); i > 0; --i) {
    e.files["t.txt.enb"] += inputLine(t) + "\n";
    e.echoes.push_back(std::to_string(largest * t.factor) + " not on boundary " + inputLine(t));
  }
}

void expectPicture(const Scaled& t, Expected& e) {
  // [ctrx ctry radius] a square: W - 2 left - size, 2 top + size - H, size.
  const std::int64_t k = t.factor;
  const ModelTiling& s = t.small;
  std::string picture = e.pictureHead + "/size " + std::to_string(s.width * k) +
                        " def\n262 size div dup scale\n/squares [\n";
  for (const ModelSquare& q : s.squares) {
    for (std::int64_t n : {s.width - 2 * q.left - q.size, 2 * q.top + q.size - s.height, q.size}) {
      picture += picture.back() == '\n' ? '[' : ' ';
      picture += std::to_string(n * k);
    }
    picture += "]\n";
  }
  const std::string name = "t.txt" + std::to_string(s.squares.size()) + "-" +
                           std::to_string(s.width * k) + "-" + std::to_string(++e.pictures) + ".ps";
  e.files[name] = picture + e.pictureTail;
}

struct ProgramCase {
  std::string name;
  void (*expect)(const Scaled&, Expected&);
};

std::ostream& operator<<(std::ostream& os, const ProgramCase& c) { return os << c.name; }

const ProgramCase kPrograms[] = {
    {"quadbracket", expectBrackets}, {"quadnorm", expectCanonical}, {"quadorbit", expectOrbit},
    {"quadsieve", expectSieve},      {"quadmeet", expectCross},     {"quadrim", expectRim},
    {"quadnest", expectPicture},
};

// Random tilings of sides from 10 to 24, each scaled so that its longer side
// lies between 10^9 and 2^31 - 1, after the 33 x 32 rectangle at two scales,
// two squares stacked, 10^9 + 1 each, and the 112 square 2^31 - 16 wide.
std::vector<Scaled> scaledTilings() {
  std::vector<Scaled> tilings = {
      {tilingFromSizes(33, 32, {18, 15, 7, 8, 14, 4, 10, 1, 9}), 50000000},
      {tilingFromSizes(33, 32, {18, 15, 7, 8, 14, 4, 10, 1, 9}), 60000000},
      {tilingFromSizes(1, 2, {1, 1}), 1000000001},
      {square112(), 19173961},  // side 2147483632
  };
  std::mt19937 rng(2147);
  std::uniform_int_distribution<int> side(10, 24);
  for (int i = 0; i < 30; ++i) {
    const ModelTiling small = randomTiling(rng, side(rng), side(rng), i % 3 == 0 ? 6 : 0);
    tilings.push_back({small, factorBetween(rng, small, kBillion, kLargestSide)});
  }
  return tilings;
}

// `console` with the lines from[0], from[1], ... replaced in turn by to[0],
// to[1], ...; every one of them must be found, in that order.
std::string replaceEchoes(const std::string& console, const std::vector<std::string>& from,
                          const std::vector<std::string>& to) {
  std::string replaced;
  std::size_t next = 0;
  for (std::size_t begin = 0; begin < console.size();) {
    const std::size_t end = std::min(console.find('\n', begin), console.size());
    std::string line = console.substr(begin, end - begin);
    if (next < from.size() && line == from[next]) line = to[next++];
    replaced += line + console.substr(end, 1);
    begin = end + 1;
  }
  EXPECT_EQ(next, from.size()) << "echo not found: " << from[std::min(next, from.size() - 1)];
  return replaced;
}

// Runs `program` on `tilings` in a fresh folder and checks its files against
// `expected`; returns the run.
RunResult runAndCompare(const ProgramCase& program, const std::vector<Scaled>& tilings,
                        Expected& expected, bool small) {
  TempDir dir;
  std::string input;
  for (const Scaled& t : tilings) input += inputLine(small ? Scaled{t.small, 1} : t) + "\n";
  dir.write("t.txt", input);
  RunResult r = run(program.name, {"t.txt"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  if (program.name == "quadnest" && expected.pictureHead.empty()) {
    // The fixed text of a picture, from the first one written.
    const std::string picture = dir.read(dir.entries().at(1));
    expected.pictureHead = picture.substr(0, picture.find("/size "));
    expected.pictureTail = picture.substr(picture.find("\t\t] def\n"));
  }
  for (const Scaled& t : tilings) program.expect(small ? Scaled{t.small, 1} : t, expected);
  std::vector<std::string> names = {"t.txt"};
  for (const auto& [name, content] : expected.files) {
    names.push_back(name);
    EXPECT_EQ(dir.read(name), content) << name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(dir.entries(), names);
  return r;
}

class LargeSidesProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(LargeSidesProgram, WritesTheSmallTilingsAnswersScaled) {
  const ProgramCase& program = GetParam();
  const std::vector<Scaled> tilings = scaledTilings();
  Expected small;
  const RunResult smallRun = runAndCompare(program, tilings, small, true);
  Expected large;
  large.pictureHead = small.pictureHead;
  large.pictureTail = small.pictureTail;
  const RunResult largeRun = runAndCompare(program, tilings, large, false);
  EXPECT_EQ(maskRunTime(largeRun.out),
            replaceEchoes(maskRunTime(smallRun.out), small.echoes, large.echoes));
}

INSTANTIATE_TEST_SUITE_P(EveryProgramThatRebuilds, LargeSidesProgram,
                         ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return info.param.name; });

// quadnest's pictures of the large tilings draw every square where the
// pictures of the small ones do (in hundredths of a point, give or take one
// for the interpreter's rounding).
TEST(LargeSides, QuadnestDrawsTheSquaresOfTheSmallPictures) {
  ASSERT_TRUE(ghostscriptInstalled()) << "scripts/run-tests.sh installs Ghostscript";
  const std::vector<Scaled> tilings = scaledTilings();
  std::array<SquareTrace, 2> traces;
  for (int large = 0; large < 2; ++large) {
    TempDir dir;
    std::string input;
    for (const Scaled& t : tilings) input += inputLine({t.small, large ? t.factor : 1}) + "\n";
    dir.write("t.txt", input);
    ASSERT_EQ(run("quadnest", {"t.txt"}, dir.path()).status, 0);
    // Only the squares of the tiling itself: depth 0.
    std::string all(kSquareTracePrelude);
    for (int n = 1; n <= static_cast<int>(tilings.size()); ++n) {
      const Scaled& t = tilings[n - 1];
      std::string picture = dir.read("t.txt" + std::to_string(t.small.squares.size()) + "-" +
                                     std::to_string(t.small.width * (large ? t.factor : 1)) + "-" +
                                     std::to_string(n) + ".ps");
      picture.replace(picture.find("/depth   2"), 10, "/depth   0");
      // Each picture from the page's own coordinates, as in a run of its own.
      all += "initgraphics\n" + picture;
    }
    dir.write("all.ps", all);
    const GhostscriptRun gs = runGhostscript({"all.ps"}, dir.path());
    ASSERT_EQ(gs.status, 0) << gs.output.substr(0, 2000);
    traces[large] = parseSquareTrace(gs.output);
    EXPECT_EQ(traces[large].other, "");
  }
  EXPECT_EQ(traces[1].pages, traces[0].pages);
  ASSERT_EQ(traces[1].squares.size(), traces[0].squares.size());
  for (std::size_t i = 0; i < traces[0].squares.size(); ++i) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_LE(std::abs(traces[1].squares[i][c] - traces[0].squares[i][c]), 1) << "square " << i;
    }
  }
}

// quadinlay and quadinset on squared squares small and large: the 112 square,
// four unit squares and one square of 16, the first two also scaled to sides
// near 2^31 - 1 by multiples of 112. A compound of a large host with a small
// guest fits 32 bits, as does a large guest in the square of 16; the others
// are skipped. Every compound written is the model's compound of the small
// squares, scaled.
TEST(LargeSides, CompoundsOfLargeSquaredSquaresAreTheSmallOnesScaled) {
  const std::vector<Scaled> codes = {
      {square112(), 1},
      {fourUnitSquares(), 1},
      {tilingFromSizes(16, 16, {16}), 1},
      {square112(), 112 * 171196},         // side 2147482624
      {fourUnitSquares(), 112 * 9586980},  // side 2147483520
  };
  std::string input;
  for (const Scaled& c : codes) input += inputLine(c) + "\n";
  for (const bool perfectOnly : {false, true}) {
    SCOPED_TRACE(perfectOnly ? "quadinlay" : "quadinset");
    std::string file;
    std::string skipped;
    int written = 0;
    int fitting = 0;
    for (std::size_t h = 0; h < codes.size(); ++h) {
      for (std::size_t g = 0; g < codes.size(); ++g) {
        const Scaled& host = codes[h];
        const Scaled& guest = codes[g];
        for (std::size_t k = 0; k < host.small.squares.size(); ++k) {
          // The large compound is the small one times the ratio of the
          // divisors that scale host and guest to one another.
          const std::int64_t element = host.small.squares[k].size;
          const std::int64_t smallDivisor = std::gcd(element, std::int64_t{guest.small.width});
          const std::int64_t divisor =
              std::gcd(element * host.factor, guest.small.width * guest.factor);
          const std::int64_t factor = host.factor * guest.factor * smallDivisor / divisor;
          const ModelTiling compound = modelCompound(host.small, guest.small, k);
          if (compound.width * factor > kLargestSide) {
            skipped += " compound of lines " + std::to_string(h + 1) + " and " +
                       std::to_string(g + 1) + " at element " + std::to_string(k + 3) +
                       " skipped: sizes beyond 32 bits\n";
            continue;
          }
          fitting += factor > 1;
          if (perfectOnly && !modelIsPerfect(compound)) continue;
          if (compound.width <= 300) {
            std::vector<int> sizes;
            for (const ModelSquare& s : compound.squares) sizes.push_back(s.size);
            ASSERT_EQ(tilingFromSizes(compound.width, compound.width, sizes).squares.size(),
                      sizes.size());
          }
          file += codeText(compound.code(), factor) + "\n";
          ++written;
        }
      }
    }
    EXPECT_GE(fitting, 40);  // large compounds, not only the small ones
    TempDir dir;
    dir.write("t.txt", input);
    const std::string program = perfectOnly ? "quadinlay" : "quadinset";
    const std::string output = perfectOnly ? "cpss-t.txt" : "css-t.txt";
    const RunResult r = run(program, {"t.txt"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, skipped);
    EXPECT_EQ(maskRunTime(r.out),
              (perfectOnly ? " Processing bouwkampcodes to create compound perfect squared "
                             "squares (CPSSs) ...\n"
                           : " Processing bouwkampcodes to create compound squared squares, "
                             "CSSs ...\n") +
                  std::string(" 5 bouwkampcodes from file t.txt processed.\n ") +
                  std::to_string(written) + " bouwkampcodes saved to " + output +
                  "\n This program has run for: T seconds.\n");
    EXPECT_EQ(dir.read(output), file);
  }
}

}  // namespace
}  // namespace quad::testing
