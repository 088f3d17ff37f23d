// The signed 32-bit range: every number of a code file, and every edge of a
// placed square, lies in it. Sums are taken in 64 bits and checked here.
#ifndef QUAD_SHARED_INT_RANGE_H_
#define QUAD_SHARED_INT_RANGE_H_

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quad {

inline constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// True when `value` lies in the signed 32-bit range.
constexpr bool fitsInt32(std::int64_t value) { return value >= kInt32Min && value <= kInt32Max; }

// `value`, or the end of the signed 32-bit range that it lies beyond.
constexpr std::int32_t clampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp(value, kInt32Min, kInt32Max));
}

}  // namespace quad

#endif  // QUAD_SHARED_INT_RANGE_H_
