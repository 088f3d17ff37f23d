// quadmeet's work on one line: read, rebuild and look for a cross, checked
// against a plain count of the corners at every point of a small tiling.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/cross.h"
#include "shared/tiling.h"

namespace {

using Corner = std::pair<std::int32_t, std::int32_t>;

void addCorners(const quad::PlacedSquare& s, std::vector<Corner>& corners) {
  corners.insert(corners.end(),
                 {{s.top, s.left}, {s.top, s.right}, {s.bottom, s.left}, {s.bottom, s.right}});
}

// True when some point is the corner of exactly four squares, by counting
// every point against every other: quadratic, for small tilings only.
bool crossByCounting(const quad::Tiling& tiling, const quad::PlacedSquare& enclosing) {
  std::vector<Corner> corners;
  for (const quad::PlacedSquare& s : tiling.squares) addCorners(s, corners);
  addCorners(enclosing, corners);
  for (const Corner& c : corners) {
    int count = 0;
    for (const Corner& d : corners) count += c == d ? 1 : 0;
    if (count == 4) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::CrossLineWork work;
  if (!quad::findCross(line, work).empty()) {
    if (work.crossed) std::abort();
    return 0;
  }
  const quad::BouwkampCode& code = work.line.code;
  if (code.size() < 2) std::abort();
  if (code.size() < 3) {
    if (work.crossed) std::abort();
    return 0;
  }
  if (work.line.tiling.squares.size() != code.size() - 3) std::abort();
  if (code.size() <= 67 &&
      crossByCounting(work.line.tiling, quad::enclosingSquare(code)) != work.crossed) {
    std::abort();
  }
  return 0;
}
