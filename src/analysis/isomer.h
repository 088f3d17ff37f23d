// Isomers: neighbouring code lines with the same width, the same height and
// the same set of values from the height on.
//
// A row is every number of a line's code part (brackets and commas count as
// blanks, the title is dropped): order, width, height, element sizes. Isomer
// rows are written as CompactTablecodeLines (shared/tablecode_line.h),
// numbers joined by single blanks with none at either end, then a newline:
//
//   9 33 32 18 15 7 8 14 4 10 1 9
#ifndef QUAD_ANALYSIS_ISOMER_H_
#define QUAD_ANALYSIS_ISOMER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/code_line.h"
#include "shared/skip_reason.h"

namespace quad {

// The working storage of isIsomerPair, kept from call to call.
struct IsomerSets {
  std::vector<std::int32_t> earlier;
  std::vector<std::int32_t> later;
  std::vector<std::uint64_t> earlierBits;  // a bit for each value, over a short span
  std::vector<std::uint64_t> laterBits;
};

// True when `earlier` and `later` (the row right after it) are isomers: the
// values of `later` from position 2 (the height) to its end form the same set,
// each value counted once, as the values of `earlier` at those positions that
// it holds; then the widths and the heights agree. The order is not compared.
// Rows of fewer than three numbers are no isomers. O(n log n).
bool isIsomerPair(std::span<const std::int32_t> earlier, std::span<const std::int32_t> later,
                  IsomerSets& sets);

// Finds isomer pairs among neighbouring lines as they are read, holding two
// rows: the line before and the current one. Each row is written at most
// once, in file order: a row shared by two pairs goes out with the first.
class IsomerScanner {
 public:
  // Takes the next line of the file, exactly as read, with its line number.
  // A line of fewer than three numbers is skipped and takes part in no pair;
  // so does a line between two that the scanner is not given.
  SkipReason addLine(std::string_view line, std::int64_t lineNumber);

  // How many rows the last line gives to write: 0, 1 or 2.
  std::size_t rowsToWrite() const { return rows_; }

  // The rows to write for the last line: CompactTablecodeLines, each with its
  // newline, the earlier row first.
  const std::string& record() const { return record_; }

  // Row `i` (< rowsToWrite()) of record(), without its newline.
  std::string_view rowText(std::size_t i) const;

 private:
  // The previous row: its code part as read, and its numbers, all of them
  // or only order, width and height.
  std::string previousText_;
  BouwkampCode previous_;
  bool previousWhole_ = false;
  BouwkampCode current_;
  bool hasPrevious_ = false;
  // Line numbers of the row written last (0 before the first) and of the
  // previous row.
  std::int64_t lastWritten_ = 0;
  std::int64_t previousLine_ = 0;
  IsomerSets sets_;
  std::string record_;
  std::size_t rows_ = 0;
  std::size_t rowEnds_[2] = {0, 0};
};

}  // namespace quad

#endif  // QUAD_ANALYSIS_ISOMER_H_
