// Runs of decimal digits, read with a value that stops growing once it has
// left the signed 32-bit range: a run of any length has a value, and a caller
// that adds a sign still knows whether the number fits.
#ifndef QUAD_SHARED_DIGIT_RUN_H_
#define QUAD_SHARED_DIGIT_RUN_H_

#include <algorithm>
#include <cstdint>

#include "shared/int_range.h"

namespace quad {

// One past the largest magnitude of a signed 32-bit value: a run of digits
// worth more is given this value, outside the range whatever its sign.
inline constexpr std::int64_t kDigitRunCeiling = -kInt32Min + 1;

// Reads the decimal digits at the start of [first, last) and returns the
// position after them; `value` becomes their value, at most
// kDigitRunCeiling, or 0 when `first` holds no digit.
constexpr const char* readDigitRun(const char* first, const char* last, std::int64_t& value) {
  value = 0;
  for (; first != last && static_cast<unsigned char>(*first - '0') <= 9; ++first) {
    value = std::min(value * 10 + (*first - '0'), kDigitRunCeiling);
  }
  return first;
}

}  // namespace quad

#endif  // QUAD_SHARED_DIGIT_RUN_H_
