// Tablecode order: squares listed by top edge, then left edge, as a code
// reads them. The line forms that write a code are in
// shared/tablecode_line.h.
#ifndef QUAD_ORIENTATION_TABLECODE_H_
#define QUAD_ORIENTATION_TABLECODE_H_

#include <cstdint>
#include <span>
#include <vector>

#include "shared/code_line.h"

namespace quad {

// A square by its size and top-left corner: all tablecode order reads.
struct CornerSquare {
  std::int32_t size;
  std::int32_t left;
  std::int32_t top;
};

// Lists squares in tablecode order: by top edge, then by left edge, squares
// with the same top-left corner (only in a code that is no true tiling) in
// the order given: the reading order of orientation 1. Reuses its storage
// from call to call, but for a wide line's; O(m log m) for m squares, with 4
// bytes a square beside them.
class TopLeftLister {
 public:
  // Replaces `listed` by order, width, height, then the sizes of `squares`
  // in tablecode order.
  void list(std::int32_t order, std::int32_t width, std::int32_t height,
            std::span<const CornerSquare> squares, BouwkampCode& listed);

 private:
  std::vector<std::uint32_t> indices_;
};

}  // namespace quad

#endif  // QUAD_ORIENTATION_TABLECODE_H_
