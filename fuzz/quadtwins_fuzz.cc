// quadtwins' work on a few neighbouring rows: the isomer scanner over the
// lines of the input, its pairs checked against plain sets of sizes and every
// written row read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "analysis/isomer.h"
#include "shared/code_line.h"

namespace {

// The values of `row` from the height on, up to (not including) `end`.
std::set<std::int32_t> valuesFromHeight(const quad::BouwkampCode& row, std::size_t end) {
  // Positions start at 2, the height, and stop at the later row's length, so an earlier row of six
  // numbers beside a later one of five contributes only its positions 2 to 4.
  std::set<std::int32_t> values;
  for (std::size_t i = 2; i < end && i < row.size(); ++i) values.insert(row[i]);
  return values;
}

// The plain model of the scanner's test: equal width and height, then equal sets, duplicates
// counted once.
bool isomers(const quad::BouwkampCode& earlier, const quad::BouwkampCode& later) {
  if (earlier.size() < 3 || later.size() < 3) return false;
  return earlier[1] == later[1] && earlier[2] == later[2] &&
         valuesFromHeight(earlier, later.size()) == valuesFromHeight(later, later.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  quad::IsomerScanner scanner;
  quad::BouwkampCode previous;
  quad::BouwkampCode current;
  quad::BouwkampCode reread;
  bool previousWritten = false;
  // At most 16 lines are read. A final piece without a newline still counts as a line, while a
  // trailing newline adds no empty one.
  for (int lines = 0; !input.empty() && lines < 16; ++lines) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

    // Line numbers run from 1 without gaps, so every line neighbours the one before it.
    const quad::SkipReason skip = scanner.addLine(line, lines + 1);
    quad::parseCodeLine(quad::splitAtStar(line).codePart, quad::Separators::kBlanked, current);
    if (!skip.empty()) {
      // A skipped line must also parse to fewer than three numbers and give nothing to write.
      // Clearing `previous` keeps the next line from pairing across it.
      if (current.size() >= 3 || scanner.rowsToWrite() != 0) std::abort();
      previous.clear();
      previousWritten = false;
      continue;
    }
    const bool pair = isomers(previous, current);
    // A previous row that already closed the last pair is not written again. Three equal lines
    // therefore give 2 rows, then 1.
    const std::size_t expected = pair ? (previousWritten ? 1 : 2) : 0;
    if (scanner.rowsToWrite() != expected) std::abort();
    std::size_t newlines = 0;
    for (char c : scanner.record()) newlines += c == '\n' ? 1 : 0;
    if (newlines != expected) std::abort();
    for (std::size_t i = 0; i < scanner.rowsToWrite(); ++i) {
      quad::parseCodeLine(scanner.rowText(i), quad::Separators::kKept, reread);
      const bool last = i + 1 == scanner.rowsToWrite();
      // The last row written is the current line; when there are two, the first is the previous
      // line.
      if (reread != (last ? current : previous)) std::abort();
    }
    // The current row becomes the next previous row, and `previousWritten` records whether it has
    // already gone out.
    previous.swap(current);
    previousWritten = pair;
  }
  return 0;
}
