#include "orientation/orbit_block.h"

#include <algorithm>
#include <cstring>

#include "shared/number_text.h"

namespace quad {

SkipReason OrbitLister::orbitBlock(std::string_view line) {
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 3, work_, &findings_);
  if (!skip.empty()) return skip;
  // The order, width and height are all the block needs of the code: a wide
  // line's numbers are given back, so that its orderings can use that memory.
  std::copy_n(work_.code.begin(), 3, header_);
  giveBackIfWide(work_.code);
  const std::vector<PlacedSquare>& squares = work_.tiling.squares;
  lister_.startReading(squares, findings_.tilesRectangle ? Placement::kTiling : Placement::kAnyhow);
  // Every size is written eight times: its text is made once, then copied;
  // on a very wide line each is written anew, as the texts would take 16
  // bytes a square.
  const bool copied = squares.size() <= kMostCopiedSizes;
  sizeTexts_.resize(copied ? squares.size() : 0);
  if (!copied) return {};
  for (std::size_t i = 0; i < squares.size(); ++i) {
    SizeText& size = sizeTexts_[i];
    char text[kNumberRoom];
    char* end = writeNumber(text, squares[i].size);
    *end++ = ' ';
    std::memcpy(size.text, text, sizeof size.text);
    size.length = static_cast<std::uint8_t>(end - text);
  }
  return {};
}

void OrbitLister::writeBlock(BlockParts& parts) {
  const std::vector<PlacedSquare>& squares = work_.tiling.squares;
  const bool copied = squares.size() <= kMostCopiedSizes;
  record_.clear();
  // A line whose text surely fits in the block is written without a check
  // for room at every size.
  const std::size_t lineRoom = (squares.size() + 4) * sizeof(SizeText);
  const bool fits = lineRoom <= TextBlock::kBlockSize;
  TextBlock text(record_);
  const SizeText* const texts = sizeTexts_.data();
  for (Orientation r = 1; r <= kOrientationCount; ++r) {
    const bool turned = r > 4;
    char* p = text.room(fits ? lineRoom : kNumberRoom * 3);
    for (std::int32_t entry :
         {header_[0], turned ? header_[2] : header_[1], turned ? header_[1] : header_[2]}) {
      p = writeNumber(p, entry);
      *p++ = ' ';
    }
    const std::vector<std::uint32_t>& order = lister_.readingOrder(r);
    if (fits) {
      for (std::uint32_t index : order) {
        std::memcpy(p, &texts[index], sizeof(SizeText));
        p += texts[index].length;
      }
    }
    text.setEnd(p);
    // A long block goes on in parts, so that its text is never held whole.
    for (std::size_t start = 0; !fits && start < order.size(); start += kBatchSizes) {
      const std::size_t end = std::min(order.size(), start + kBatchSizes);
      if (copied) {
        for (std::size_t k = start; k < end; ++k) {
          p = text.room(sizeof(SizeText));
          std::memcpy(p, &texts[order[k]], sizeof(SizeText));
          text.setEnd(p + texts[order[k]].length);
        }
      } else {
        for (std::size_t k = start; k < end; ++k) {
          p = writeNumber(text.room(kNumberRoom), squares[order[k]].size);
          *p++ = ' ';
          text.setEnd(p);
        }
      }
      text.flush();
      if (record_.size() >= kPartSize) {
        parts.write(record_);
        record_.clear();
      }
    }
    p = text.room(1);
    *p++ = '\n';
    text.setEnd(p);
  }
  char* p = text.room(1);
  *p++ = '\n';
  text.setEnd(p);
  text.flush();
  parts.write(record_);
}

}  // namespace quad
