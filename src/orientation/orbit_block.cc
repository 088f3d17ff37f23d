#include "orientation/orbit_block.h"

#include "shared/tablecode_line.h"

namespace quad {

void writeOrbitBlock(const OrientationCodes& codes, std::string& out) {
  for (const BouwkampCode& code : codes) writeTablecode(code, out);
  out.push_back('\n');
}

SkipReason OrbitLister::orbitBlock(std::string_view line) {
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 3, work_);
  if (!skip.empty()) return skip;
  lister_.orientationCodes(work_.code, work_.tiling, codes_);
  record_.clear();
  writeOrbitBlock(codes_, record_);
  return {};
}

}  // namespace quad
