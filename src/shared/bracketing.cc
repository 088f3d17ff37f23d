#include "shared/bracketing.h"

#include <algorithm>
#include <charconv>

namespace quad {

void formatBracketed(const BouwkampCode& code, const Tiling& tiling, std::string_view titleTail,
                     std::string& out) {
  // Written a block at a time into a buffer on the stack and appended from
  // there, so that `out` is never filled with anything before the text: a
  // number takes at most 11 characters, 13 with its two marks.
  constexpr std::size_t kNumberRoom = 13;
  char block[4096];
  char* const blockEnd = block + sizeof block;
  char* p = block;
  for (int i = 0; i < 3; ++i) {
    p = std::to_chars(p, blockEnd, code[i]).ptr;
    *p++ = ' ';
  }
  for (const PlacedSquare& square : tiling.squares) {
    if (blockEnd - p < static_cast<std::ptrdiff_t>(kNumberRoom)) {
      out.append(block, p);
      p = block;
    }
    *p++ = square.opensGroup ? '(' : ',';
    p = std::to_chars(p, blockEnd, square.size).ptr;
    if (square.closesGroup) *p++ = ')';
  }
  out.append(block, p);
  if (!titleTail.empty()) {
    out.append(" *");
    out.append(titleTail);
  }
  out.push_back('\n');
}

}  // namespace quad
