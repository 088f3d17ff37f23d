// Distinct sizes: whether the squares of a tiling all differ in size, which
// makes the tiling perfect.
#ifndef QUAD_COMPOUND_DISTINCT_SIZES_H_
#define QUAD_COMPOUND_DISTINCT_SIZES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quad {

// True when the `count` sizes size(0) ... size(count - 1) are all different.
// `sizes` is scratch storage, kept by the caller: only more than a few
// hundred sizes are copied into it and sorted.
template <typename Size>
bool allSizesDifferent(std::size_t count, Size size, std::vector<std::int32_t>& sizes) {
  if (count <= 509) {
    // A bit per hashed size: a size whose bit is already set is compared
    // with the sizes before it, so the answer is exact; with a few hundred
    // sizes in 8192 bits such false alarms are rare.
    std::uint64_t seen[128] = {};
    for (std::size_t k = 0; k < count; ++k) {
      const std::int32_t value = size(k);
      const std::uint32_t bit = static_cast<std::uint32_t>(
          (static_cast<std::uint32_t>(value) * 0x9E3779B97F4A7C15ull) >> 51);
      std::uint64_t& word = seen[bit >> 6];
      const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
      if ((word & mask) != 0) {
        for (std::size_t i = 0; i < k; ++i) {
          if (size(i) == value) return false;
        }
      }
      word |= mask;
    }
    return true;
  }
  sizes.resize(count);
  for (std::size_t k = 0; k < count; ++k) sizes[k] = size(k);
  std::sort(sizes.begin(), sizes.end());
  return std::adjacent_find(sizes.begin(), sizes.end()) == sizes.end();
}

}  // namespace quad

#endif  // QUAD_COMPOUND_DISTINCT_SIZES_H_
