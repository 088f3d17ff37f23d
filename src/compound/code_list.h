// The code files of quadinlay and quadinset, read into one list of codes.
//
// Input ends at the end of the file or at the first line shorter than 8
// characters. In each line ",", "(" and ")" count as blanks, and integers are
// read one after another as formatted extraction reads them: white space
// skipped, an optional sign, decimal digits, the number ending at the first
// character that cannot continue it. Text that does not begin with a number
// ends the code; a number beyond the signed 32-bit range, once the reading
// reaches it, makes the whole line unusable. There is no split at "*":
//
//   21 112 112 (50,35,27)(8,19) ... (4,37)(33) * 21 : 112A   the numbers up to 33
//   9 33 32 18 15 7 8 14 4 10 1 9* title                      ... 1 9: "9*" gives 9
//   4 2 2 1 1 1 1 112A                                        one more element, 112
#ifndef QUAD_COMPOUND_CODE_LIST_H_
#define QUAD_COMPOUND_CODE_LIST_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compound/compound.h"
#include "shared/code_line.h"
#include "shared/scratch_file.h"
#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// The shortest line quadinlay and quadinset accept.
inline constexpr std::size_t kShortestCompoundLine = 8;

// Replaces `code` by the integers of `line`, read as described above; empty
// when the line does not begin with a number. False when the reading stops at
// a number beyond the signed 32-bit range, which is not taken. Keeps the
// storage of `code`.
bool readIntegers(std::string_view line, BouwkampCode& code);

// The memory the code list gives its codes: 32 MiB. The codes beyond it go
// to a scratch file.
inline constexpr std::size_t kCodeListMemory = std::size_t{32} << 20;

// Every usable code of a file with its rebuilt corners, each rebuilt once,
// in file order. The first codes, as many as fit the list's memory, are
// stored one after another, not one allocation each; the later ones go to a
// scratch file, so the list's memory has a bound whatever the file's length.
// Both are read the same way, through cursors.
class CodeList {
 public:
  // What went wrong with the scratch file.
  enum class Fault {
    kNone,
    kCannotWrite,  // it could not be made or written: the list keeps only the codes in memory
    kCannotRead,   // reading it back failed: every cursor has ended
  };

  // Keeps the codes in memory until they take `memory` bytes; the scratch
  // file is made in `folder` only when a code does not fit.
  explicit CodeList(std::string folder = temporaryFolder(), std::size_t memory = kCodeListMemory);
  CodeList(const CodeList&) = delete;
  CodeList& operator=(const CodeList&) = delete;

  // Reads `line`, input line `lineNumber`, and adds its code. Skips a line
  // that can be neither host nor guest: sizes beyond 32 bits (a number read
  // or an edge placed), fewer than two numbers, width 0. After kCannotWrite
  // the lines are still looked at, but no code is added.
  SkipReason add(std::string_view line, std::int64_t lineNumber);

  std::int64_t size() const { return static_cast<std::int64_t>(entries_.size()) + fileCodes_; }

  Fault fault() const { return fault_; }
  // The folder of the scratch file.
  const std::string& folder() const { return folder_; }

  // One pass over the codes, in file order.
  class Cursor {
   public:
    // Moves to the next code. False past the last one, and from a fault of
    // the scratch file on.
    bool next();
    // next(), but a code of the scratch file that `other` (a cursor of the
    // same list) is at is viewed in other's copy, not read a second time:
    // a code as long as the list's memory is then held once, not twice. That
    // view holds only while `other` stays at the code, too.
    bool next(const Cursor& other);
    // Back before the first code, for a pass over the codes the list holds
    // now. Keeps the storage, so that passes allocate nothing once the
    // largest code has been read.
    void rewind();

    // The code moved to, with its corners; the views hold until the next
    // next(), rewind() or add().
    const PlacedCode& code() const { return code_; }
    // Its input line number.
    std::int64_t lineNumber() const { return lineNumber_; }

   private:
    friend class CodeList;
    explicit Cursor(CodeList& list);
    // Reads the next code of the scratch file; with `other`, passes over its
    // bytes and views other's copy.
    bool readFromFile(const Cursor* other);

    CodeList* list_;
    std::int64_t index_ = 0;  // codes passed
    std::int64_t end_ = 0;
    PlacedCode code_;
    std::int64_t lineNumber_ = 0;
    // A code of the scratch file, read back.
    ScratchReader reader_;
    std::vector<std::int32_t> numbers_;
    std::vector<Corner> corners_;
  };

  // A cursor before the first code, for a pass over the codes the list holds
  // now. Writes out the codes buffered for the scratch file, so that a fault
  // in doing so shows before the pass.
  Cursor cursor() { return Cursor(*this); }

 private:
  struct Entry {
    std::size_t numbersBegin;
    std::size_t cornersBegin;
    std::int64_t lineNumber;
  };
  // What precedes the numbers and the corners of a code in the scratch file.
  struct FileEntry {
    std::int64_t lineNumber;
    std::uint64_t numbers;
    std::uint64_t corners;
  };

  // add() but for giving back the work storage.
  SkipReason addCode(std::string_view line, std::int64_t lineNumber);
  PlacedCode inMemory(std::size_t i) const;
  bool addToFile(std::int64_t lineNumber);
  void flushFile();
  void failWriting();

  std::string folder_;
  std::size_t memory_;
  std::size_t memoryUsed_ = 0;
  std::vector<std::int32_t> numbers_;
  std::vector<Corner> corners_;
  std::vector<Entry> entries_;
  ScratchFile file_;
  std::int64_t fileCodes_ = 0;
  Fault fault_ = Fault::kNone;
  // Work storage of add().
  BouwkampCode code_;
  Tiling tiling_;
};

}  // namespace quad

#endif  // QUAD_COMPOUND_CODE_LIST_H_
