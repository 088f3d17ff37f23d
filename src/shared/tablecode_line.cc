#include "shared/tablecode_line.h"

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

void formatTablecode(std::span<const std::int32_t> row, std::string& out) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i != 0) out.push_back(' ');
    appendNumber(out, row[i]);
  }
}

}  // namespace quad
