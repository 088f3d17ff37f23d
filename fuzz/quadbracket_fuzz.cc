// quadbracket's work on one line: split, parse, rebuild and bracket. The
// rebuild is checked against its straightforward form, square by square.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shared/bracketing.h"
#include "shared/tiling.h"
#include "support/straightforward_rebuild.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  // A line never holds a newline, so such input is dropped before parsing.
  if (line.find('\n') != std::string_view::npos) return 0;
  // The buffers are static, so they are reused from one input to the next.
  static quad::CodeLineWork work;
  static std::string record;
  static std::vector<quad::PlacedSquare> expected;
  const std::string_view skip = quad::readTilingLine(line, quad::Separators::kKept, 3, work);
  // With at least the three header numbers, the straightforward rebuild must succeed exactly when
  // readTilingLine reports no skip reason; shorter codes are judged by the skip alone.
  if (work.code.size() >= 3 &&
      quad::testing::straightforwardRebuild(work.code, expected) != skip.empty()) {
    std::abort();
  }
  if (!skip.empty()) return 0;
  // On success there is one placed square for each size after the header, and each matches the
  // model field by field, group marks included.
  if (work.tiling.squares.size() != work.code.size() - 3) std::abort();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const quad::PlacedSquare& a = work.tiling.squares[i];
    const quad::PlacedSquare& b = expected[i];
    if (a.size != b.size || a.left != b.left || a.top != b.top || a.right != b.right ||
        a.bottom != b.bottom || a.opensGroup != b.opensGroup || a.closesGroup != b.closesGroup) {
      std::abort();
    }
    // The edges are summed in 64 bits, so the check itself cannot overflow.
    if (static_cast<std::int64_t>(a.left) + a.size != a.right ||
        static_cast<std::int64_t>(a.top) + a.size != a.bottom) {
      std::abort();
    }
  }
  record.clear();
  quad::formatBracketed(work.code, work.tiling, work.parts.titleTail, record);
  // Bracketing a rebuilt tiling must give a non-empty record that ends in a newline.
  if (record.empty() || record.back() != '\n') std::abort();
  return 0;
}
