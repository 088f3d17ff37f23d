#include "shared/bracketing.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace quad {
namespace {

// The two digits of 0 to 99, as "00" to "99".
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

// Writes `value` in decimal at `p` and returns the end. Sizes below 10000,
// nearly all of them, are written without a branch on their length: four
// digits are stored and the pointer moves by as many as the number has.
char* writeSize(char* p, char* limit, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  if (u >= 10000) return std::to_chars(p, limit, value).ptr;
  const int length = 1 + (u >= 10) + (u >= 100) + (u >= 1000);
  std::uint16_t high;
  std::uint16_t low;
  std::memcpy(&high, kDigitPairs.text + 2 * (u / 100), 2);
  std::memcpy(&low, kDigitPairs.text + 2 * (u % 100), 2);
  const std::uint32_t digits = (std::uint32_t{low} << 16 | high) >> (8 * (4 - length));
  std::memcpy(p, &digits, 4);
  return p + length;
}

}  // namespace

void formatBracketed(const BouwkampCode& code, const Tiling& tiling, std::string_view titleTail,
                     std::string& out) {
  // Written a block at a time into a buffer on the stack and appended from
  // there, so that `out` is never filled with anything before the text: a
  // number takes at most 11 characters, 13 with its two marks (writeSize may
  // store a little past its digits).
  constexpr std::size_t kNumberRoom = 16;
  char block[4096];
  char* const blockEnd = block + sizeof block;
  char* p = block;
  for (int i = 0; i < 3; ++i) {
    p = std::to_chars(p, blockEnd, code[i]).ptr;
    *p++ = ' ';
  }
  for (const PlacedSquare& square : tiling.squares) {
    if (blockEnd - p < static_cast<std::ptrdiff_t>(kNumberRoom)) {
      out.append(block, p);
      p = block;
    }
    *p++ = square.opensGroup ? '(' : ',';
    p = writeSize(p, blockEnd, square.size);
    *p = ')';
    p += square.closesGroup;
  }
  out.append(block, p);
  if (!titleTail.empty()) {
    out.append(" *");
    out.append(titleTail);
  }
  out.push_back('\n');
}

}  // namespace quad
