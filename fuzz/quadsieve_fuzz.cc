// quadsieve's work on one line: read, rebuild, count the sub-tilings and
// decide simple or compound, checked for small codes against the candidate
// scan done unit by unit: a side is covered when every unit of it lies on an
// edge of a square on that side's line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "analysis/sub_tiling.h"
#include "shared/tiling.h"

namespace {

using quad::PlacedSquare;

enum class Side { kLeft, kRight, kTop, kBottom };

// True when the unit from `unit` to unit + 1 on `line` lies on the `side`
// edge of some square of size 1 or more.
bool unitCovered(const std::vector<PlacedSquare>& squares, Side side, std::int32_t line,
                 std::int32_t unit) {
  for (const PlacedSquare& q : squares) {
    switch (side) {
      case Side::kLeft:
        if (q.left == line && q.top <= unit && unit < q.bottom) return true;
        break;
      case Side::kRight:
        if (q.right == line && q.top <= unit && unit < q.bottom) return true;
        break;
      case Side::kTop:
        if (q.top == line && q.left <= unit && unit < q.right) return true;
        break;
      case Side::kBottom:
        if (q.bottom == line && q.left <= unit && unit < q.right) return true;
        break;
    }
  }
  return false;
}

bool sideCovered(const std::vector<PlacedSquare>& squares, Side side, std::int32_t line,
                 std::int32_t from, std::int32_t to) {
  for (std::int32_t unit = from; unit < to; ++unit) {
    if (!unitCovered(squares, side, line, unit)) return false;
  }
  return true;
}

quad::SubTilingCounts countUnitByUnit(const std::vector<PlacedSquare>& squares) {
  quad::SubTilingCounts counts;
  for (const PlacedSquare& i : squares) {
    for (const PlacedSquare& m : squares) {
      const std::int32_t x0 = i.left, y0 = i.top, x1 = m.right, y1 = m.bottom;
      if (x1 <= x0 || y1 <= y0) continue;
      bool bottomLeft = false;
      bool topRight = false;
      for (const PlacedSquare& p : squares) {
        bottomLeft = bottomLeft || (p.left == x0 && p.bottom == y1);
        topRight = topRight || (p.top == y0 && p.right == x1);
      }
      if (!bottomLeft || !topRight) continue;
      const bool tiled = sideCovered(squares, Side::kLeft, x0, y0, y1) &&
                         sideCovered(squares, Side::kRight, x1, y0, y1) &&
                         sideCovered(squares, Side::kTop, y0, x0, x1) &&
                         sideCovered(squares, Side::kBottom, y1, x0, x1);
      if (!tiled) continue;
      if (x1 - x0 == y1 - y0) {
        ++counts.squareCount;
      } else {
        ++counts.rectangleCount;
      }
    }
  }
  return counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::SieveWork work;
  if (!quad::sieveCodeLine(line, work).empty()) return 0;
  const quad::BouwkampCode& code = work.line.code;
  const std::vector<PlacedSquare>& squares = work.line.tiling.squares;
  if (code.size() < 3 || squares.size() != code.size() - 3) std::abort();
  if (squares.empty()) {
    // No region at all: simple only for an order of -1.
    const quad::TilingKind expected =
        code[0] == -1 ? quad::TilingKind::kSimple : quad::TilingKind::kCompound;
    if (work.kind != expected) std::abort();
    return 0;
  }
  if (!quad::squaresInsideRectangle(code, work.line.tiling)) std::abort();
  const quad::SubTilingCounts counts = quad::countSubTilings(work.line.tiling, work.coverage);
  if (quad::classifyCode(code[0], counts) != work.kind) std::abort();
  // Inside the rectangle every coordinate is within the width and height.
  if (squares.size() <= 40 && code[1] <= 40 && code[2] <= 40) {
    const quad::SubTilingCounts expected = countUnitByUnit(squares);
    if (counts.squareCount != expected.squareCount ||
        counts.rectangleCount != expected.rectangleCount) {
      std::abort();
    }
  }
  return 0;
}
