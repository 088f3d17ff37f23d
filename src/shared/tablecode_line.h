// Tablecode lines: a code written as its numbers alone, in two line forms.
//
// Both forms hold every entry of a code in order, in decimal with a "-"
// before a negative value, and no title; every program reads either one
// again as tablecode. They differ only in their blanks:
//
//   TablecodeLine          "9 33 32 18 15 7 8 14 4 10 1 9 \n"
//                          a blank after every entry, the last one too, then
//                          the newline (quadnorm, quadorbit, quadinlay,
//                          quadinset)
//
//   CompactTablecodeLine   "9 33 32 18 15 7 8 14 4 10 1 9"
//                          single blanks between the entries, none at either
//                          end; the writer adds the newline (quadtwins)
#ifndef QUAD_SHARED_TABLECODE_LINE_H_
#define QUAD_SHARED_TABLECODE_LINE_H_

#include <cstdint>
#include <span>
#include <string>

#include "shared/code_line.h"

namespace quad {

// Appends the TablecodeLine of `code` to `out`, newline included:
// 4 2 2 1 1 1 1 gives "4 2 2 1 1 1 1 \n", and no entry gives "\n".
void writeTablecode(const BouwkampCode& code, std::string& out);

// Appends the CompactTablecodeLine of `row` to `out`, without a newline:
// 4 2 2 1 1 1 1 gives "4 2 2 1 1 1 1", and no entry gives "".
void formatTablecode(std::span<const std::int32_t> row, std::string& out);

}  // namespace quad

#endif  // QUAD_SHARED_TABLECODE_LINE_H_
