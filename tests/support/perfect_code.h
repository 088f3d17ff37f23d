// Whether a listed code is perfect, by the compound library's own test of
// distinct sizes: for the tests and the compound fuzz target, which check
// what the perfect-only filter keeps.
#ifndef QUAD_TESTS_SUPPORT_PERFECT_CODE_H_
#define QUAD_TESTS_SUPPORT_PERFECT_CODE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "compound/distinct_sizes.h"
#include "shared/code_line.h"

namespace quad::testing {

// True when the element sizes of `listed` (the entries after order, width and
// height) are all different. `sizes` is scratch storage, kept by the caller.
inline bool isPerfect(const BouwkampCode& listed, std::vector<std::int32_t>& sizes) {
  if (listed.size() <= 3) return true;
  return allSizesDifferent(
      listed.size() - 3, [&listed](std::size_t k) { return listed[k + 3]; }, sizes);
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_PERFECT_CODE_H_
