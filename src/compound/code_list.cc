#include "compound/code_list.h"

#include "shared/digit_run.h"
#include "shared/int_range.h"
#include "shared/skip_reason.h"

namespace quad {

void readIntegers(std::string_view line, BouwkampCode& code) {
  code.clear();
  auto isBlank = [](char c) { return isCodeWhiteSpace(c) || c == ',' || c == '(' || c == ')'; };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (true) {
    while (i < n && isBlank(line[i])) ++i;
    bool negative = false;
    if (i < n && (line[i] == '+' || line[i] == '-')) {
      negative = line[i] == '-';
      ++i;
    }
    if (i == n || !isDigit(line[i])) return;
    std::int64_t value;
    i = static_cast<std::size_t>(readDigitRun(line.data() + i, line.data() + n, value) -
                                 line.data());
    if (negative) value = -value;
    if (!fitsInt32(value)) return;
    code.push_back(static_cast<std::int32_t>(value));
  }
}

SkipReason CodeList::add(std::string_view line, std::int64_t lineNumber) {
  readIntegers(line, code_);
  // Every code is the guest of every host, and a guest's width divides.
  if (code_.size() < 2) return skip_reason::kFewerThanTwo;
  if (code_[1] == 0) return skip_reason::kWidthZero;
  if (!rebuildTiling(code_, tiling_)) return skip_reason::kBeyond32Bits;
  entries_.push_back({numbers_.size(), corners_.size(), lineNumber});
  numbers_.insert(numbers_.end(), code_.begin(), code_.end());
  for (const PlacedSquare& square : tiling_.squares) corners_.push_back({square.left, square.top});
  return {};
}

PlacedCode CodeList::operator[](std::size_t i) const {
  const Entry& entry = entries_[i];
  const bool last = i + 1 == entries_.size();
  const std::size_t numbersEnd = last ? numbers_.size() : entries_[i + 1].numbersBegin;
  const std::size_t cornersEnd = last ? corners_.size() : entries_[i + 1].cornersBegin;
  return {std::span<const std::int32_t>(numbers_).subspan(entry.numbersBegin,
                                                          numbersEnd - entry.numbersBegin),
          std::span<const Corner>(corners_).subspan(entry.cornersBegin,
                                                    cornersEnd - entry.cornersBegin)};
}

}  // namespace quad
