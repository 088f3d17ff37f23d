#include "shared/code_line.h"

#include <charconv>
#include <limits>

namespace quad {

CodeLine splitAtStar(std::string_view line) {
  const std::size_t star = line.find('*');
  if (star == std::string_view::npos) return {line, {}, star};
  std::string_view title = line.substr(star + 1);
  if (star == 0) return {line, title, star};
  std::size_t codeEnd = star;
  if (isCodeWhiteSpace(line[star - 1])) --codeEnd;
  return {line.substr(0, codeEnd), title, star};
}

void blankSeparators(std::string& text) {
  for (char& c : text) {
    if (c == ',' || c == '(' || c == ')') c = ' ';
  }
}

std::int32_t convertToken(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  // Saturate while accumulating: the clamp only needs to know that the run
  // left the range, not by how much.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = value * 10 + (token[i] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

void parseCodeLine(std::string_view codePart, Separators separators, BouwkampCode& code) {
  code.clear();
  forEachToken(codePart, separators,
               [&code](std::string_view token) { code.push_back(convertToken(token)); });
}

void appendNumber(std::string& out, std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace quad
