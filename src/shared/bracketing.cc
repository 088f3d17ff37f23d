#include "shared/bracketing.h"

#include <algorithm>
#include <charconv>

namespace quad {

void formatBracketed(const BouwkampCode& code, const Tiling& tiling, std::string_view titleTail,
                     std::string& out) {
  // Written in place: room for every number (at most 11 characters) with its
  // two marks, the title and the newline, then cut to what was written.
  const std::size_t start = out.size();
  out.resize(start + 3 * 12 + tiling.squares.size() * 13 + titleTail.size() + 3);
  char* p = out.data() + start;
  char* const limit = out.data() + out.size();
  for (int i = 0; i < 3; ++i) {
    p = std::to_chars(p, limit, code[i]).ptr;
    *p++ = ' ';
  }
  for (const PlacedSquare& square : tiling.squares) {
    *p++ = square.opensGroup ? '(' : ',';
    p = std::to_chars(p, limit, square.size).ptr;
    if (square.closesGroup) *p++ = ')';
  }
  if (!titleTail.empty()) {
    *p++ = ' ';
    *p++ = '*';
    p = std::copy(titleTail.begin(), titleTail.end(), p);
  }
  *p++ = '\n';
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace quad
