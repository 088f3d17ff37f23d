// The code files of quadinlay and quadinset, read into one list of codes.
//
// Input ends at the end of the file or at the first line shorter than 8
// characters. In each line ",", "(" and ")" count as blanks, and integers are
// read one after another as formatted extraction reads them: white space
// skipped, an optional sign, decimal digits, the number ending at the first
// character that cannot continue it. The first read that fails ends the code:
// text that does not begin with a number, or a number beyond the signed
// 32-bit range (which is not taken). There is no split at "*":
//
//   21 112 112 (50,35,27)(8,19) ... (4,37)(33) * 21 : 112A   the numbers up to 33
//   9 33 32 18 15 7 8 14 4 10 1 9* title                      ... 1 9: "9*" gives 9
//   4 2 2 1 1 1 1 112A                                        one more element, 112
#ifndef QUAD_COMPOUND_CODE_LIST_H_
#define QUAD_COMPOUND_CODE_LIST_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "compound/compound.h"
#include "shared/code_line.h"
#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// The shortest line quadinlay and quadinset accept.
inline constexpr std::size_t kShortestCompoundLine = 8;

// Replaces `code` by the integers of `line`, read as described above; empty
// when the line does not begin with a number. Keeps the storage of `code`.
void readIntegers(std::string_view line, BouwkampCode& code);

// Every usable code of a file with its rebuilt corners, each rebuilt once,
// in file order. The codes are stored one after another, not one allocation
// each.
class CodeList {
 public:
  // Reads `line`, input line `lineNumber`, and adds its code. Skips a line
  // that can be neither host nor guest: fewer than two numbers, width 0,
  // sizes beyond 32 bits.
  SkipReason add(std::string_view line, std::int64_t lineNumber);

  std::size_t size() const { return entries_.size(); }

  // Code `i` with its corners; the views hold until the next add().
  PlacedCode operator[](std::size_t i) const;

  // The input line number of code `i`.
  std::int64_t lineNumber(std::size_t i) const { return entries_[i].lineNumber; }

 private:
  struct Entry {
    std::size_t numbersBegin;
    std::size_t cornersBegin;
    std::int64_t lineNumber;
  };

  std::vector<std::int32_t> numbers_;
  std::vector<Corner> corners_;
  std::vector<Entry> entries_;
  // Work storage of add().
  BouwkampCode code_;
  Tiling tiling_;
};

}  // namespace quad

#endif  // QUAD_COMPOUND_CODE_LIST_H_
