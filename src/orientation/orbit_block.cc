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
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 3, work_, &findings_);
  if (!skip.empty()) return skip;
  // The order, width and height are all the block needs of the code: a wide
  // line's numbers are given back, so that its orderings and its record can
  // use that memory.
  const std::int32_t code[3] = {work_.code[0], work_.code[1], work_.code[2]};
  if (work_.code.capacity() > kMostCopiedSizes) BouwkampCode().swap(work_.code);
  const std::vector<PlacedSquare>& squares = work_.tiling.squares;
  lister_.startReading(squares, findings_.tilesRectangle ? Placement::kTiling : Placement::kAnyhow);
  // Every size is written eight times: its text is made once, then copied;
  // on a very wide line each is written anew, as the texts would take 16
  // bytes a square.
  const bool copied = squares.size() <= kMostCopiedSizes;
  sizeTexts_.resize(copied ? squares.size() : 0);
  std::size_t sizesLength = 0;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    char text[kNumberRoom];
    char* end = writeNumber(text, squares[i].size);
    *end++ = ' ';
    sizesLength += static_cast<std::size_t>(end - text);
    if (!copied) continue;
    SizeText& size = sizeTexts_[i];
    std::memcpy(size.text, text, sizeof size.text);
    size.length = static_cast<std::uint8_t>(end - text);
  }
  record_.clear();
  // A line whose text surely fits in the block is written without a check
  // for room at every size.
  const std::size_t lineRoom = (squares.size() + 4) * sizeof(SizeText);
  const bool fits = lineRoom <= TextBlock::kBlockSize;
  if (!fits) {
    // Room for the whole block at once: grown by doubling, a wide line's
    // record would hold its old text and up to twice the new at once.
    char header[kNumberRoom * 3];
    char* headerEnd = header;
    for (std::int32_t entry : {code[0], code[1], code[2]}) {
      headerEnd = writeNumber(headerEnd, entry);
      *headerEnd++ = ' ';
    }
    record_.reserve(
        kOrientationCount * (static_cast<std::size_t>(headerEnd - header) + sizesLength + 1) + 1);
  }
  TextBlock text(record_);
  const SizeText* const texts = sizeTexts_.data();
  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    const bool turned = r > 4;
    char* p = text.room(fits ? lineRoom : kNumberRoom * 3);
    for (std::int32_t entry : {code[0], turned ? code[2] : code[1], turned ? code[1] : code[2]}) {
      p = writeNumber(p, entry);
      *p++ = ' ';
    }
    const std::vector<std::uint32_t>& order = lister_.readingOrder(r);
    if (fits) {
      for (std::uint32_t index : order) {
        std::memcpy(p, &texts[index], sizeof(SizeText));
        p += texts[index].length;
      }
    } else if (copied) {
      for (std::uint32_t index : order) {
        text.setEnd(p);
        p = text.room(sizeof(SizeText));
        std::memcpy(p, &texts[index], sizeof(SizeText));
        p += texts[index].length;
      }
    } else {
      for (std::uint32_t index : order) {
        text.setEnd(p);
        p = text.room(kNumberRoom);
        p = writeNumber(p, squares[index].size);
        *p++ = ' ';
      }
    }
    text.setEnd(p);
    p = text.room(1);
    *p++ = '\n';
    text.setEnd(p);
  }
  char* p = text.room(1);
  *p++ = '\n';
  text.setEnd(p);
  return {};
}

}  // namespace quad
