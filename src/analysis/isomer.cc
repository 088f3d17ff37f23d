#include "analysis/isomer.h"

#include <algorithm>
#include <utility>

#include "shared/skip_reason.h"
#include "shared/sorted_set.h"
#include "shared/tablecode_line.h"

namespace quad {
namespace {

void appendRow(std::span<const std::int32_t> row, std::string& out) {
  formatTablecode(row, out);
  out.push_back('\n');
}

}  // namespace

bool isIsomerPair(std::span<const std::int32_t> earlier, std::span<const std::int32_t> later,
                  IsomerSets& sets) {
  if (earlier.size() < 3 || later.size() < 3) return false;
  // Width and height first: most neighbours differ there, and then no set
  // needs sorting.
  if (earlier[1] != later[1] || earlier[2] != later[2]) return false;
  // The later row's length bounds the scan; where the earlier row is the
  // shorter one, the positions it lacks add nothing to its set.
  const std::size_t shared = std::min(earlier.size(), later.size());
  const std::span<const std::int32_t> earlierValues = earlier.subspan(2, shared - 2);
  const std::span<const std::int32_t> laterValues = later.subspan(2);
  // A line repeated, as sorted files hold many, has its own set.
  if (std::equal(laterValues.begin(), laterValues.end(), earlierValues.begin(),
                 earlierValues.end())) {
    return true;
  }
  // Values over a span of few words: a bit for each value.
  const auto [least, most] = std::minmax_element(laterValues.begin(), laterValues.end());
  const std::int64_t span = std::int64_t{*most} - *least;
  if (span / 64 <= static_cast<std::int64_t>(laterValues.size()) + 16) {
    const std::size_t words = static_cast<std::size_t>(span / 64 + 1);
    sets.earlierBits.assign(words, 0);
    sets.laterBits.assign(words, 0);
    for (std::int32_t value : laterValues) {
      const auto bit = static_cast<std::uint64_t>(std::int64_t{value} - *least);
      sets.laterBits[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    for (std::int32_t value : earlierValues) {
      const auto bit = static_cast<std::uint64_t>(std::int64_t{value} - *least);
      // A value outside the later row's span is in one set only.
      if (bit / 64 >= words) return false;
      sets.earlierBits[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    return sets.earlierBits == sets.laterBits;
  }
  sets.earlier.assign(earlierValues.begin(), earlierValues.end());
  sets.later.assign(laterValues.begin(), laterValues.end());
  makeSortedSet(sets.earlier);
  makeSortedSet(sets.later);
  return sets.earlier == sets.later;
}

SkipReason IsomerScanner::addLine(std::string_view line, std::int64_t lineNumber) {
  record_.clear();
  rows_ = 0;
  // Only the rows of neighbouring lines form a pair.
  if (lineNumber != previousLine_ + 1) hasPrevious_ = false;
  previousLine_ = lineNumber;
  // Most neighbours differ in width or height: a row is read whole only when
  // they agree, the line before from its kept text.
  const std::string_view codePart = splitAtStar(line).codePart;
  parseLeadingNumbers(codePart, Separators::kBlanked, 3, current_);
  if (current_.size() < 3) {
    hasPrevious_ = false;
    return skip_reason::kFewerThanThree;
  }
  bool currentWhole = false;
  if (hasPrevious_ && previous_[1] == current_[1] && previous_[2] == current_[2]) {
    if (!previousWhole_) parseCodeLine(previousText_, Separators::kBlanked, previous_);
    parseCodeLine(codePart, Separators::kBlanked, current_);
    currentWhole = true;
    if (isIsomerPair(previous_, current_, sets_)) {
      // The earlier row is already out when it closed the pair before this one.
      if (lastWritten_ + 1 != lineNumber) {
        appendRow(previous_, record_);
        rowEnds_[rows_++] = record_.size();
      }
      appendRow(current_, record_);
      rowEnds_[rows_++] = record_.size();
      lastWritten_ = lineNumber;
    }
  }
  std::swap(previous_, current_);
  previousText_.assign(codePart);
  previousWhole_ = currentWhole;
  hasPrevious_ = true;
  return {};
}

std::string_view IsomerScanner::rowText(std::size_t i) const {
  const std::size_t begin = i == 0 ? 0 : rowEnds_[i - 1];
  return std::string_view(record_).substr(begin, rowEnds_[i] - 1 - begin);
}

}  // namespace quad
