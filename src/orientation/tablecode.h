// Tablecode lines and the top-then-left listing of placed squares.
//
// A TablecodeLine holds the entries of a code in order, each written in
// decimal and followed by exactly one blank, the last one included, then a
// newline:
//
//   9 33 32 18 15 7 8 14 4 10 1 9 \n
//
// It carries no title; every program reads it again as tablecode.
#ifndef QUAD_ORIENTATION_TABLECODE_H_
#define QUAD_ORIENTATION_TABLECODE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "orientation/orientation.h"
#include "shared/code_line.h"
#include "shared/tiling.h"

namespace quad {

// Appends the TablecodeLine of `code` to `out`.
void writeTablecode(const BouwkampCode& code, std::string& out);

// Lists placed squares in tablecode order: by top edge, then by left edge,
// squares with the same top-left corner (only in a code that is no true
// tiling) in the order given: the reading order of orientation 1. Only size,
// left and top are read, so it also serves squares placed by other means than
// rebuildTiling. Reuses its storage from call to call; O(m log m) for m squares.
class TopLeftLister {
 public:
  // Replaces `listed` by order, width, height, then the sizes of `squares`
  // in tablecode order.
  void list(std::int32_t order, std::int32_t width, std::int32_t height,
            const std::vector<PlacedSquare>& squares, BouwkampCode& listed);

 private:
  OrientationLister lister_;
};

}  // namespace quad

#endif  // QUAD_ORIENTATION_TABLECODE_H_
