// Tablecode order: placed squares listed by top edge, then left edge, as a
// code reads them. The line forms that write a code are in
// shared/tablecode_line.h.
#ifndef QUAD_ORIENTATION_TABLECODE_H_
#define QUAD_ORIENTATION_TABLECODE_H_

#include <cstdint>
#include <vector>

#include "orientation/orientation.h"
#include "shared/code_line.h"
#include "shared/tiling.h"

namespace quad {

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
