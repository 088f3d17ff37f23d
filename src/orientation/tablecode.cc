#include "orientation/tablecode.h"

#include <charconv>

namespace quad {

void writeTablecode(const BouwkampCode& code, std::string& out) {
  // Written in place: room for every number (at most 11 characters) and its
  // blank, and the newline, then cut to what was written.
  const std::size_t start = out.size();
  out.resize(start + code.size() * 12 + 1);
  char* p = out.data() + start;
  char* const limit = out.data() + out.size();
  for (std::int32_t entry : code) {
    p = std::to_chars(p, limit, entry).ptr;
    *p++ = ' ';
  }
  *p++ = '\n';
  out.resize(static_cast<std::size_t>(p - out.data()));
}

void TopLeftLister::list(std::int32_t order, std::int32_t width, std::int32_t height,
                         const std::vector<PlacedSquare>& squares, BouwkampCode& listed) {
  lister_.list(1, order, width, height, squares, listed);
}

}  // namespace quad
