#include "shared/bracketing.h"

#include "shared/number_text.h"

namespace quad {

void formatBracketed(const BouwkampCode& code, const Tiling& tiling, std::string_view titleTail,
                     std::string& out) {
  TextBlock text(out);
  for (int i = 0; i < 3; ++i) {
    char* p = writeNumber(text.room(kNumberRoom), code[i]);
    *p++ = ' ';
    text.setEnd(p);
  }
  // Room for a number and its two marks; a ")" is stored after every size
  // and kept only where the group closes.
  for (const PlacedSquare& square : tiling.squares) {
    char* p = text.room(kNumberRoom + 2);
    *p++ = square.opensGroup ? '(' : ',';
    p = writeNumber(p, square.size);
    *p = ')';
    text.setEnd(p + square.closesGroup);
  }
  if (!titleTail.empty()) {
    text.append(" *", 2);
    text.append(titleTail.data(), titleTail.size());
  }
  char* p = text.room(1);
  *p++ = '\n';
  text.setEnd(p);
}

}  // namespace quad
