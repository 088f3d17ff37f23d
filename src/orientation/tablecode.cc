#include "orientation/tablecode.h"

namespace quad {

void TopLeftLister::list(std::int32_t order, std::int32_t width, std::int32_t height,
                         const std::vector<PlacedSquare>& squares, BouwkampCode& listed) {
  lister_.list(1, order, width, height, squares, listed);
}

}  // namespace quad
