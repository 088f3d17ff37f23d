// Arbitrary bytes through the code file reader and the line splitting and
// parsing every program shares; the parse checked against a reading of its
// own that compares digits as text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "shared/code_file.h"
#include "shared/code_line.h"
#include "support/text_source.h"

namespace {

// The value of one token: an optional sign, then the digits right after it
// (none: 0), held beyond the 32-bit range at its end by comparing the digits
// with that end's as text.
std::int32_t tokenValue(std::string_view token) {
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
  std::string_view digits = token.substr(0, token.find_first_not_of("0123456789"));
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  const std::string_view end = negative ? "2147483648" : "2147483647";
  if (digits.size() > end.size() || (digits.size() == end.size() && digits > end)) {
    return negative ? std::numeric_limits<std::int32_t>::min()
                    : std::numeric_limits<std::int32_t>::max();
  }
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return static_cast<std::int32_t>(negative ? -value : value);
}

// The numbers of `text`, its tokens cut at white space, commas and brackets.
void readNumbers(std::string_view text, quad::BouwkampCode& numbers) {
  numbers.clear();
  constexpr std::string_view kSeparators(" \t\n\r\v\f,()");
  for (std::size_t begin = text.find_first_not_of(kSeparators); begin != std::string_view::npos;) {
    const std::size_t end = std::min(text.find_first_of(kSeparators, begin), text.size());
    numbers.push_back(tokenValue(text.substr(begin, end - begin)));
    begin = text.find_first_not_of(kSeparators, end);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t shortest = data[0] % 2 == 0 ? quad::kShortestCodeLine : 8;
  // The bytes come whole, or a few at a time as from a pipe.
  const std::size_t piece = data[0] / 2 % 8;
  quad::testing::TextSource in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                               piece == 0 ? quad::testing::TextSource::kNever : piece);
  quad::CodeFileReader reader(in, shortest);
  quad::BouwkampCode code;
  static quad::BouwkampCode plain;
  std::string blanked;
  int expectedNumber = 0;
  while (reader.next()) {
    const std::string_view line = reader.line();
    if (reader.tooLong()) std::abort();
    if (++expectedNumber != reader.lineNumber()) std::abort();
    if (line.size() < shortest || line.find('\n') != std::string_view::npos) std::abort();
    quad::CodeLine parts = quad::splitAtStar(line);
    if (parts.codePart.data() != line.data() || parts.codePart.size() > line.size()) std::abort();
    quad::parseCodeLine(parts.codePart, quad::Separators::kBlanked, code);
    readNumbers(parts.codePart, plain);
    if (plain != code) std::abort();
    // Blanking the separators first must give the same numbers.
    blanked.assign(parts.codePart);
    quad::blankSeparators(blanked);
    quad::BouwkampCode again;
    quad::parseCodeLine(blanked, quad::Separators::kKept, again);
    if (again != code) std::abort();
  }
  return 0;
}
