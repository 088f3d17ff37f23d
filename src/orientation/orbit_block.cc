#include "orientation/orbit_block.h"

#include <cstring>

#include "shared/number_text.h"
#include "shared/tablecode_line.h"

namespace quad {

void writeOrbitBlock(const OrientationCodes& codes, std::string& out) {
  for (const BouwkampCode& code : codes) writeTablecode(code, out);
  out.push_back('\n');
}

SkipReason OrbitLister::orbitBlock(std::string_view line) {
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 3, work_);
  if (!skip.empty()) return skip;
  const BouwkampCode& code = work_.code;
  const std::vector<PlacedSquare>& squares = work_.tiling.squares;
  lister_.readingOrders(squares);
  // Every size is written eight times: its text is made once, then copied.
  sizeTexts_.resize(squares.size());
  for (std::size_t i = 0; i < squares.size(); ++i) {
    SizeText& size = sizeTexts_[i];
    char* end = writeNumber(size.text, squares[i].size);
    *end++ = ' ';
    size.length = static_cast<std::uint8_t>(end - size.text);
  }
  record_.clear();
  TextBlock text(record_);
  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    const bool turned = r > 4;
    for (std::int32_t entry : {code[0], turned ? code[2] : code[1], turned ? code[1] : code[2]}) {
      char* p = writeNumber(text.room(kNumberRoom), entry);
      *p++ = ' ';
      text.setEnd(p);
    }
    for (std::uint32_t index : lister_.readingOrder(r)) {
      const SizeText& size = sizeTexts_[index];
      char* p = text.room(sizeof size.text);
      std::memcpy(p, size.text, sizeof size.text);
      text.setEnd(p + size.length);
    }
    char* p = text.room(1);
    *p++ = '\n';
    text.setEnd(p);
  }
  char* p = text.room(1);
  *p++ = '\n';
  text.setEnd(p);
  return {};
}

}  // namespace quad
