// Lines a program cannot use, and why.
//
// Every function that works on one input line (or on one compound of two
// lines) returns a SkipReason: empty when it used the line, otherwise one of
// the texts below. What it made of a used line is left in the work object it
// was given, or in the object it was called on; a skipped line leaves nothing
// there worth reading. The program prints the reason at the end of its
// message, "line N of X skipped: REASON".
#ifndef QUAD_SHARED_SKIP_REASON_H_
#define QUAD_SHARED_SKIP_REASON_H_

#include <string_view>

namespace quad {

// Empty when the line was used; otherwise one of the skip_reason texts.
using SkipReason = std::string_view;

namespace skip_reason {
inline constexpr SkipReason kFewerThanThree = "fewer than three numbers";
inline constexpr SkipReason kFewerThanTwo = "fewer than two numbers";
inline constexpr SkipReason kWidthZero = "width 0";
inline constexpr SkipReason kWidthAndHeightBelowOne = "width and height below 1";
inline constexpr SkipReason kOutsideRectangle = "squares outside the rectangle";
inline constexpr SkipReason kBeyond32Bits = "sizes beyond 32 bits";
inline constexpr SkipReason kNoNumbers = "no numbers";
inline constexpr SkipReason kLongerThan64MiB = "longer than 64 MiB";
// quadplot's entries that its document could not draw (with kNoNumbers,
// kFewerThanThree and kBeyond32Bits).
inline constexpr SkipReason kNotANumber = "a token that is not a number";
inline constexpr SkipReason kOrderAndSizesDiffer = "order and sizes differ";
inline constexpr SkipReason kWidthOrSizeZero = "a width or size of 0";
inline constexpr SkipReason kTitleWithoutOrder = "title does not begin with the order";
inline constexpr SkipReason kTitleElementTooLong = "title element too long";
inline constexpr SkipReason kNumberTooLong = "number too long";
inline constexpr SkipReason kNumberStringTooLong = "number string too long";
inline constexpr SkipReason kTitleTooLong = "title too long";
// quadnest's pictures hold their squares in one array, built on the
// interpreter's operand stack.
inline constexpr SkipReason kTooManySquares = "more than 250000 squares";
}  // namespace skip_reason

}  // namespace quad

#endif  // QUAD_SHARED_SKIP_REASON_H_
