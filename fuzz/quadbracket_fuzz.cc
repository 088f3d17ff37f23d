// quadbracket's work on one line: split, parse, rebuild and bracket.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shared/bracketing.h"
#include "shared/tiling.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::CodeLineWork work;
  static std::string record;
  if (!quad::readTilingLine(line, quad::Separators::kKept, 3, work).empty()) return 0;
  if (work.tiling.squares.size() != work.code.size() - 3) std::abort();
  for (const quad::PlacedSquare& s : work.tiling.squares) {
    if (static_cast<std::int64_t>(s.left) + s.size != s.right ||
        static_cast<std::int64_t>(s.top) + s.size != s.bottom) {
      std::abort();
    }
  }
  record.clear();
  quad::formatBracketed(work.code, work.tiling, work.parts.titleTail, record);
  if (record.empty() || record.back() != '\n') std::abort();
  return 0;
}
