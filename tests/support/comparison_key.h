// The comparison key of a code, written plainly, apart from the library's
// key text that canonical codes are chosen by: the reference the tests and
// the quadnorm fuzz target compare the chosen code's key with.
#ifndef QUAD_TESTS_SUPPORT_COMPARISON_KEY_H_
#define QUAD_TESTS_SUPPORT_COMPARISON_KEY_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/code_line.h"

namespace quad::testing {

// Replaces `key` by the comparison key of `code` for `digitWidth`: every
// entry in decimal, padded on the left with "0" to the digit width (the
// padding in front of a "-"), with nothing between entries.
inline void comparisonKey(const BouwkampCode& code, int digitWidth, std::string& key) {
  key.clear();
  for (std::int32_t entry : code) {
    const std::string text = std::to_string(entry);
    const std::size_t width = static_cast<std::size_t>(digitWidth);
    if (text.size() < width) key.append(width - text.size(), '0');
    key += text;
  }
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_COMPARISON_KEY_H_
