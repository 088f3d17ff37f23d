// Sort keys for signed 32-bit coordinates: unsigned numbers whose order is
// the coordinates' own, so that a pair of them sorts as one 64-bit number.
#ifndef QUAD_SHARED_SORT_KEYS_H_
#define QUAD_SHARED_SORT_KEYS_H_

#include <cstdint>

namespace quad {

// A key whose unsigned order is the signed order of `value`: flipping the
// sign bit puts the negative values below the others. Its complement (~)
// gives the descending order without the overflow of a negation.
constexpr std::uint32_t ascendingKey(std::int32_t value) {
  return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}

// (y, x) of a point as one number whose unsigned order is that of y, then x.
constexpr std::uint64_t pointKey(std::int32_t y, std::int32_t x) {
  return std::uint64_t{ascendingKey(y)} << 32 | ascendingKey(x);
}

// The y and the x of a pointKey.
constexpr std::int32_t pointY(std::uint64_t key) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32) ^ 0x80000000u);
}
constexpr std::int32_t pointX(std::uint64_t key) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(key) ^ 0x80000000u);
}

}  // namespace quad

#endif  // QUAD_SHARED_SORT_KEYS_H_
