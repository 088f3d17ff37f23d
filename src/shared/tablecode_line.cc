#include "shared/tablecode_line.h"

#include "shared/number_text.h"

namespace quad {

void writeTablecode(const BouwkampCode& code, std::string& out) {
  TextBlock text(out);
  for (std::int32_t entry : code) {
    char* p = writeNumber(text.room(kNumberRoom), entry);
    *p++ = ' ';
    text.setEnd(p);
  }
  char* p = text.room(1);
  *p++ = '\n';
  text.setEnd(p);
}

void formatTablecode(std::span<const std::int32_t> row, std::string& out) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i != 0) out.push_back(' ');
    appendNumber(out, row[i]);
  }
}

}  // namespace quad
