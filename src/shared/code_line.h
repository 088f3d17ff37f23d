// Code lines: the numbers and the title of one tiling.
//
// A code line holds one tiling, in one of two forms, optionally followed by a
// title after a "*":
//
//   Bouwkamp code:  9 33 32 (18,15)(7,8)(14,4)(10,1)(9) * 9 : a title
//   tablecode:      9 33 32 18 15 7 8 14 4 10 1 9
//
// The numbers are the order, the width, the height, then the sizes of the
// squares (the elements) in code order.
#ifndef QUAD_SHARED_CODE_LINE_H_
#define QUAD_SHARED_CODE_LINE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quad {

// The integers of one code line in order: [0] order, [1] width, [2] height,
// [3 ..] element sizes. Nothing checks that they describe a tiling.
using BouwkampCode = std::vector<std::int32_t>;

// Codes of more numbers than this are wide. Storage that grew for one is
// given back once its work is done, so that the next step of the same line
// can use that memory; a narrow line's is kept for the next line.
inline constexpr std::size_t kWideCode = std::size_t{1} << 16;

// Gives back the storage of `storage` (a std::vector, or any storage with
// capacity() and swap()) when it has room for more than kWideCode elements.
template <typename Storage>
void giveBackIfWide(Storage& storage) {
  if (storage.capacity() > kWideCode) Storage().swap(storage);
}

// One line split at its first "*".
struct CodeLine {
  std::string_view codePart;   // the text that carries the numbers
  std::string_view titleTail;  // the text after the first "*", empty without one
  std::size_t starPosition;    // position of the first "*", npos without one
};

// Splits `line` at its first "*". Without a star, or with the star as the
// first character, the code part is the whole line. Otherwise it is the text
// before the star, less the one character just before it when that character
// is white space (the usual " * " form): a digit glued to the star is kept.
// The views point into `line`.
CodeLine splitAtStar(std::string_view line);

// Replaces every ",", "(" and ")" of `text` by a blank; the length is kept.
void blankSeparators(std::string& text);

// True for the characters that separate tokens: blank, tab, newline, carriage
// return, vertical tab and form feed.
constexpr bool isCodeWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the number at the start of [first, last): an optional "+" or "-",
// then the longest run of decimal digits. Returns the position after the
// digits, or `first` when no digit follows the sign. `value` becomes the
// number when it fits in 32 bits, otherwise a value beyond the signed 32-bit
// range on the same side (fitsInt32 tells them apart); 0 without a digit.
const char* readNumber(const char* first, const char* last, std::int64_t& value);

// The value of one token: readNumber at its start; anything after the number
// is ignored ("112A" gives 112). A token without a digit there gives 0; values
// beyond the signed 32-bit range are clamped to it.
std::int32_t convertToken(std::string_view token);

// Whether ",", "(" and ")" count as blanks while the tokens are cut
// (the same as running blankSeparators first, without copying the text).
enum class Separators { kKept, kBlanked };

// Replaces `code` by the numbers of `codePart`, one for every token, converted
// by convertToken. `code` keeps its storage from line to line.
void parseCodeLine(std::string_view codePart, Separators separators, BouwkampCode& code);

// parseCodeLine for the first `count` tokens of `codePart` only (all of them
// when it has fewer): the rest of the text is not looked at.
void parseLeadingNumbers(std::string_view codePart, Separators separators, std::size_t count,
                         BouwkampCode& code);

// Calls `visit(token)` for every token of `text` in order. With
// Separators::kBlanked the characters ",", "(" and ")" also end a token.
template <typename Visit>
void forEachToken(std::string_view text, Separators separators, Visit&& visit) {
  auto isSeparator = [separators](char c) {
    return isCodeWhiteSpace(c) ||
           (separators == Separators::kBlanked && (c == ',' || c == '(' || c == ')'));
  };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (true) {
    while (i < n && isSeparator(text[i])) ++i;
    if (i == n) return;
    std::size_t begin = i;
    while (i < n && !isSeparator(text[i])) ++i;
    visit(text.substr(begin, i - begin));
  }
}

// Appends the decimal text of `value` to `out`.
void appendNumber(std::string& out, std::int64_t value);

}  // namespace quad

#endif  // QUAD_SHARED_CODE_LINE_H_
