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
  TextBlock text(out);
  for (std::size_t i = 0; i < row.size(); ++i) {
    char* p = text.room(kNumberRoom + 1);
    if (i != 0) *p++ = ' ';
    text.setEnd(writeNumber(p, row[i]));
  }
}

}  // namespace quad
