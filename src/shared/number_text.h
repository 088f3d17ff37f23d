// Decimal text of numbers, written straight into a block of characters.
//
// Lines of numbers are the suite's output. They are built in a block on the
// stack and appended to their string a block at a time, so that the string
// is never filled with anything before its text.
#ifndef QUAD_SHARED_NUMBER_TEXT_H_
#define QUAD_SHARED_NUMBER_TEXT_H_

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace quad {

// The most writeNumber stores: a 32-bit number takes at most 11 characters,
// and a short one is stored as 4 bytes whatever its length.
inline constexpr std::size_t kNumberRoom = 16;

namespace number_text_detail {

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
inline constexpr DigitPairs kDigitPairs;

// 0 to 999, the most common sizes, as their digits in the low bytes
// (first digit lowest) and their length in the high byte.
struct ShortNumbers {
  std::uint32_t text[1000];
  constexpr ShortNumbers() : text() {
    for (std::uint32_t i = 0; i < 1000; ++i) {
      const std::uint32_t length = 1 + (i >= 10) + (i >= 100);
      std::uint32_t digits = 0;
      for (std::uint32_t k = 0, rest = i; k < length; ++k, rest /= 10) {
        digits |= ('0' + rest % 10) << (8 * (length - 1 - k));
      }
      text[i] = digits | length << 24;
    }
  }
};
inline constexpr ShortNumbers kShortNumbers;

// Writes `value` (0 to 9999) as four digits, leading zeros kept.
inline char* writeFourDigits(char* p, std::uint32_t value) {
  std::memcpy(p, kDigitPairs.text + 2 * (value / 100), 2);
  std::memcpy(p + 2, kDigitPairs.text + 2 * (value % 100), 2);
  return p + 4;
}

}  // namespace number_text_detail

// Writes `value` in decimal at `p` (kNumberRoom bytes of room) and returns
// the end of its text. Values from 0 to 99999999, nearly all sizes, are
// written from tables, four digits at a time.
inline char* writeNumber(char* p, std::int32_t value) {
  static_assert(std::endian::native == std::endian::little);
  const auto u = static_cast<std::uint32_t>(value);
  if (u < 1000) {
    const std::uint32_t text = number_text_detail::kShortNumbers.text[u];
    std::memcpy(p, &text, 4);
    return p + (text >> 24);
  }
  if (u >= 100000000) return std::to_chars(p, p + kNumberRoom, value).ptr;
  // The last four digits always, before them the rest, 0 to 9999, with as
  // many digits as it has (none for 0).
  const std::uint32_t high = u / 10000;
  const std::uint32_t low = u % 10000;
  char* end = p;
  if (high < 1000) {
    const std::uint32_t text = number_text_detail::kShortNumbers.text[high];
    std::memcpy(end, &text, 4);
    end += high == 0 ? 0 : text >> 24;
  } else {
    end = number_text_detail::writeFourDigits(end, high);
  }
  return number_text_detail::writeFourDigits(end, low);
}

// A block of text on its way to the end of a string. Take room, write into
// it, move the end; the block goes to the string when it is full and when
// the TextBlock ends.
class TextBlock {
 public:
  explicit TextBlock(std::string& out) : out_(out) {}
  ~TextBlock() { flush(); }
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Where `room` bytes (at most kBlockSize) can be written.
  char* room(std::size_t room) {
    if (static_cast<std::size_t>(block_ + kBlockSize - end_) < room) flush();
    return end_;
  }
  // The text now ends at `end`, within the room last taken.
  void setEnd(char* end) { end_ = end; }

  // Appends `text` (any length).
  void append(const char* text, std::size_t length) {
    if (length > kBlockSize / 2) {
      flush();
      out_.append(text, length);
      return;
    }
    char* p = room(length);
    std::memcpy(p, text, length);
    end_ = p + length;
  }

  // Moves the block's text to the string.
  void flush() {
    out_.append(block_, end_);
    end_ = block_;
  }

  static constexpr std::size_t kBlockSize = 4096;

 private:
  std::string& out_;
  char block_[kBlockSize];
  char* end_ = block_;
};

}  // namespace quad

#endif  // QUAD_SHARED_NUMBER_TEXT_H_
