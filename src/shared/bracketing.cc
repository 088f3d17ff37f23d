#include "shared/bracketing.h"

namespace quad {

void formatBracketed(const BouwkampCode& code, const Tiling& tiling, std::string_view titleTail,
                     std::string& out) {
  for (int i = 0; i < 3; ++i) {
    appendNumber(out, code[i]);
    out.push_back(' ');
  }
  for (const PlacedSquare& square : tiling.squares) {
    out.push_back(square.opensGroup ? '(' : ',');
    appendNumber(out, square.size);
    if (square.closesGroup) out.push_back(')');
  }
  if (!titleTail.empty()) {
    out.append(" *");
    out.append(titleTail);
  }
  out.push_back('\n');
}

}  // namespace quad
