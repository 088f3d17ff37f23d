#include "orientation/tablecode.h"

#include <algorithm>
#include <numeric>

#include "shared/sort_keys.h"

namespace quad {

void TopLeftLister::list(std::int32_t order, std::int32_t width, std::int32_t height,
                         std::span<const CornerSquare> squares, BouwkampCode& listed) {
  // The squares stay where they are; their indices are sorted, so that a
  // wide line costs 4 bytes a square more, not a copy of its squares.
  indices_.resize(squares.size());
  std::iota(indices_.begin(), indices_.end(), 0u);
  std::sort(indices_.begin(), indices_.end(), [squares](std::uint32_t a, std::uint32_t b) {
    const std::uint64_t keyA = pointKey(squares[a].top, squares[a].left);
    const std::uint64_t keyB = pointKey(squares[b].top, squares[b].left);
    return keyA != keyB ? keyA < keyB : a < b;
  });
  listed.resize(squares.size() + 3);
  listed[0] = order;
  listed[1] = width;
  listed[2] = height;
  for (std::size_t k = 0; k < indices_.size(); ++k) listed[k + 3] = squares[indices_[k]].size;
  giveBackIfWide(indices_);
}

}  // namespace quad
