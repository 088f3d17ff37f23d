// A model of what a catalogue document can draw, for differential tests of
// entrySkipReason: it reads an entry back from its two literals, as
// formatEntry wrote them, and applies the limits one by one to the text,
// comparing numbers as digit strings rather than values.
#ifndef QUAD_TESTS_SUPPORT_CATALOGUE_ENTRY_MODEL_H_
#define QUAD_TESTS_SUPPORT_CATALOGUE_ENTRY_MODEL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/skip_reason.h"

namespace quad::testing {

// The strings of the literals "(...)" in `text`, escapes undone; `ok` turns
// false when a literal does not close.
inline std::vector<std::string> literalStrings(std::string_view text, bool& ok) {
  std::vector<std::string> strings;
  std::size_t i = 0;
  while ((i = text.find('(', i)) != std::string_view::npos) {
    std::string value;
    ++i;
    while (i < text.size() && text[i] != ')') {
      if (text[i] == '\\') ++i;
      if (i < text.size()) value.push_back(text[i++]);
    }
    if (i == text.size()) ok = false;
    ++i;
    strings.push_back(value);
  }
  return strings;
}

// `digits` without its leading zeros ("0" for a run of zeros).
inline std::string significant(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// Why the document could not draw the entry whose title array line is
// `title` and number string line `numbers` (both as formatEntry writes
// them), on a layout whose title string has `titleString` characters.
inline std::string_view modelSkipReason(std::string_view title, std::string_view numbers,
                                        int titleString) {
  bool ok = true;
  const std::vector<std::string> elements = literalStrings(title, ok);
  const std::vector<std::string> numberStrings = literalStrings(numbers, ok);
  if (!ok || numberStrings.size() != 1) return "unreadable entry";
  std::vector<std::string> tokens;
  std::string token;
  for (char c : numberStrings[0] + " ") {
    if (c != ' ') {
      token.push_back(c);
    } else if (!token.empty()) {
      tokens.push_back(token);
      token.clear();
    }
  }
  if (tokens.empty()) return skip_reason::kNoNumbers;
  for (const std::string& t : tokens) {
    if (t.find_first_not_of("0123456789") != std::string::npos) return skip_reason::kNotANumber;
  }
  if (tokens.size() < 3) return skip_reason::kFewerThanThree;
  const std::string order = significant(tokens[0]);
  if (order != std::to_string(tokens.size() - 3)) return skip_reason::kOrderAndSizesDiffer;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (i != 2 && significant(tokens[i]) == "0") return skip_reason::kWidthOrSizeZero;
  }
  if (elements.empty() || elements[0].empty() ||
      elements[0].find_first_not_of("0123456789") != std::string::npos ||
      significant(elements[0]) != order) {
    return skip_reason::kTitleWithoutOrder;
  }
  for (const std::string& e : elements) {
    if (e.size() > static_cast<std::size_t>(titleString)) return skip_reason::kTitleElementTooLong;
  }
  for (const std::string& t : tokens) {
    const std::string s = significant(t);
    if (s.size() > 10 || (s.size() == 10 && s > "2147483647")) return skip_reason::kBeyond32Bits;
  }
  for (const std::string& t : tokens) {
    if (t.size() > 1023) return skip_reason::kNumberTooLong;
  }
  if (numberStrings[0].size() + 1 > (std::size_t{1} << 24)) {
    return skip_reason::kNumberStringTooLong;
  }
  std::size_t titleText = static_cast<std::size_t>(titleString);
  for (const std::string& e : elements) titleText += 1 + e.size();
  if (elements.size() > 250000 || titleText > (std::size_t{1} << 24)) {
    return skip_reason::kTitleTooLong;
  }
  return {};
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_CATALOGUE_ENTRY_MODEL_H_
