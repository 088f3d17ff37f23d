#include "shared/code_line.h"

#include <charconv>

#include "shared/digit_run.h"
#include "shared/int_range.h"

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
  std::int64_t value;
  readDigitRun(token.data() + i, token.data() + token.size(), value);
  return clampToInt32(negative ? -value : value);
}

namespace {

// For every character: whether it ends a token, with separators kept and
// with them blanked.
struct SeparatorTable {
  bool kept[256] = {};
  bool blanked[256] = {};
  constexpr SeparatorTable() {
    for (int c = 0; c < 256; ++c) {
      kept[c] = isCodeWhiteSpace(static_cast<char>(c));
      blanked[c] = kept[c] || c == ',' || c == '(' || c == ')';
    }
  }
};
constexpr SeparatorTable kSeparatorTable;

}  // namespace

void parseCodeLine(std::string_view codePart, Separators separators, BouwkampCode& code) {
  // The tokens of forEachToken, each converted by convertToken; a token of
  // digits alone, by far the most common, is converted on the way.
  const bool* isSeparator =
      separators == Separators::kBlanked ? kSeparatorTable.blanked : kSeparatorTable.kept;
  code.clear();
  const char* p = codePart.data();
  const char* const end = p + codePart.size();
  while (true) {
    while (p != end && isSeparator[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) return;
    const char* const begin = p;
    std::int64_t value;
    p = readDigitRun(p, end, value);
    if (p != begin && (p == end || isSeparator[static_cast<unsigned char>(*p)])) {
      code.push_back(clampToInt32(value));
      continue;
    }
    while (p != end && !isSeparator[static_cast<unsigned char>(*p)]) ++p;
    code.push_back(convertToken(std::string_view(begin, static_cast<std::size_t>(p - begin))));
  }
}

void appendNumber(std::string& out, std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace quad
