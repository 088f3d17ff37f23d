#include "orientation/tablecode.h"

#include <algorithm>

namespace quad {

void writeTablecode(const BouwkampCode& code, std::string& out) {
  for (std::int32_t entry : code) {
    appendNumber(out, entry);
    out.push_back(' ');
  }
  out.push_back('\n');
}

void TopLeftLister::list(std::int32_t order, std::int32_t width, std::int32_t height,
                         const std::vector<PlacedSquare>& squares, BouwkampCode& listed) {
  keys_.clear();
  keys_.reserve(squares.size());
  for (std::size_t i = 0; i < squares.size(); ++i) {
    // Flipping the sign bit makes the unsigned order of a 32-bit value its signed order.
    const std::uint64_t top = static_cast<std::uint32_t>(squares[i].top) ^ 0x80000000u;
    const std::uint64_t left = static_cast<std::uint32_t>(squares[i].left) ^ 0x80000000u;
    keys_.push_back({static_cast<std::int64_t>((top << 32 | left) ^ (std::uint64_t{1} << 63)),
                     static_cast<std::int32_t>(i)});
  }
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
    return a.corner != b.corner ? a.corner < b.corner : a.index < b.index;
  });
  listed.clear();
  listed.reserve(squares.size() + 3);
  listed.push_back(order);
  listed.push_back(width);
  listed.push_back(height);
  for (const Key& key : keys_) listed.push_back(squares[key.index].size);
}

}  // namespace quad
