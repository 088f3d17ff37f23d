/*
 * Reads code lines into one list that keeps the first codes, with their rebuilt corners, in three
 * flat arrays and spills every later code to a scratch file once the memory budget is spent. Each
 * add() reads and checks the line in reusable work storage, rebuilds its tiling and appends the
 * code either to memory or to the file. Cursors walk the in-memory entries first and then read the
 * file in sequence, so the list keeps file order. Making or rewinding a cursor flushes the file's
 * buffer first. A write fault stops all adding and drops the file's codes, and a read fault ends
 * every cursor.
 */
#include "compound/code_list.h"

#include <algorithm>
#include <utility>

#include "shared/int_range.h"
#include "shared/skip_reason.h"

namespace quad {

// Stops when readNumber consumes nothing and returns true, so trailing text ends the code: "9 33,
// 32* x" gives 9, 33, 32.
bool readIntegers(std::string_view line, BouwkampCode& code) {
  code.clear();
  auto isBlank = [](char c) { return isCodeWhiteSpace(c) || c == ',' || c == '(' || c == ')'; };
  const char* p = line.data();
  const char* const end = p + line.size();
  while (true) {
    while (p != end && isBlank(*p)) ++p;
    std::int64_t value;
    const char* const next = readNumber(p, end, value);
    if (next == p) return true;
    // The numbers read so far stay in `code`, but the caller skips the whole line.
    if (!fitsInt32(value)) return false;
    code.push_back(static_cast<std::int32_t>(value));
    p = next;
  }
}

CodeList::CodeList(std::string folder, std::size_t memory)
    : folder_(std::move(folder)), memory_(memory) {}

SkipReason CodeList::add(std::string_view line, std::int64_t lineNumber) {
  const SkipReason skip = addCode(line, lineNumber);
  // The work storage of a wide line is given back: the compounds made of
  // its code need that memory (28 bytes a number).
  giveBackIfWide(code_);
  giveBackIfWide(tiling_.squares);
  return skip;
}

SkipReason CodeList::addCode(std::string_view line, std::int64_t lineNumber) {
  if (!readIntegers(line, code_)) return skip_reason::kBeyond32Bits;
  // Every code is the guest of every host, and a guest's width divides.
  if (code_.size() < 2) return skip_reason::kFewerThanTwo;
  if (code_[1] == 0) return skip_reason::kWidthZero;
  if (!rebuildTiling(code_, tiling_)) return skip_reason::kBeyond32Bits;
  // A code of 10 numbers and 7 squares takes sizeof(Entry) + 10 x 4 + 7 x sizeof(Corner) bytes.
  const std::size_t bytes =
      sizeof(Entry) + code_.size() * sizeof(std::int32_t) + tiling_.squares.size() * sizeof(Corner);
  // Once one code has gone to the file, every later one follows it there,
  // so that the list stays in file order.
  if (file_.isOpen() || fault_ != Fault::kNone || bytes > memory_ - memoryUsed_) {
    if (fault_ == Fault::kNone && !addToFile(lineNumber)) failWriting();
    return {};
  }
  memoryUsed_ += bytes;
  // Only the begin offsets are stored; inMemory() takes a code's end from the next entry's begin.
  entries_.push_back({numbers_.size(), corners_.size(), lineNumber});
  numbers_.insert(numbers_.end(), code_.begin(), code_.end());
  for (const PlacedSquare& square : tiling_.squares) corners_.push_back({square.left, square.top});
  return {};
}

bool CodeList::addToFile(std::int64_t lineNumber) {
  if (!file_.isOpen() && !file_.create(folder_)) return false;
  const FileEntry entry = {lineNumber, code_.size(), tiling_.squares.size()};
  if (!file_.append(&entry, sizeof entry) ||
      !file_.append(code_.data(), code_.size() * sizeof(std::int32_t))) {
    return false;
  }
  for (const PlacedSquare& square : tiling_.squares) {
    const Corner corner = {square.left, square.top};
    if (!file_.append(&corner, sizeof corner)) return false;
  }
  // The count grows only after the header, the numbers and all the corners have been appended.
  ++fileCodes_;
  return true;
}

void CodeList::flushFile() {
  if (fault_ == Fault::kNone && file_.buffered() && !file_.flush()) failWriting();
}

void CodeList::failWriting() {
  fault_ = Fault::kCannotWrite;
  // With the count at 0, size() falls back to the in-memory codes, and passes already running see
  // this through min(end_, size()).
  fileCodes_ = 0;
  file_.close();
}

PlacedCode CodeList::inMemory(std::size_t i) const {
  const Entry& entry = entries_[i];
  const bool last = i + 1 == entries_.size();
  // With entries beginning at 0 and 5 and 12 numbers stored, entry 1 spans numbers 5 to 12.
  const std::size_t numbersEnd = last ? numbers_.size() : entries_[i + 1].numbersBegin;
  const std::size_t cornersEnd = last ? corners_.size() : entries_[i + 1].cornersBegin;
  return {std::span<const std::int32_t>(numbers_).subspan(entry.numbersBegin,
                                                          numbersEnd - entry.numbersBegin),
          std::span<const Corner>(corners_).subspan(entry.cornersBegin,
                                                    cornersEnd - entry.cornersBegin)};
}

CodeList::Cursor::Cursor(CodeList& list) : list_(&list), reader_(list.file_) { rewind(); }

void CodeList::Cursor::rewind() {
  list_->flushFile();
  index_ = 0;
  // This snapshot keeps codes added during a pass out of that pass.
  end_ = list_->size();
  reader_.rewind();
}

bool CodeList::Cursor::next() { return next(*this); }

bool CodeList::Cursor::next(const Cursor& other) {
  // A write fault after the rewind leaves fewer codes than the pass began with.
  if (index_ >= std::min(end_, list_->size()) || list_->fault_ == Fault::kCannotRead) {
    return false;
  }
  const std::size_t i = static_cast<std::size_t>(index_);
  // other's index_ counts the codes it has passed, the one it is at too.
  const bool atOther = &other != this && other.index_ == index_ + 1;
  // File codes follow all in-memory ones, and the reader is already at the next file code because
  // reads go in sequence.
  if (i < list_->entries_.size()) {
    code_ = list_->inMemory(i);
    lineNumber_ = list_->entries_[i].lineNumber;
  } else if (!readFromFile(atOther ? &other : nullptr)) {
    list_->fault_ = Fault::kCannotRead;
    return false;
  }
  ++index_;
  return true;
}

bool CodeList::Cursor::readFromFile(const Cursor* other) {
  FileEntry entry;
  if (!reader_.read(&entry, sizeof entry)) return false;
  if (other != nullptr) {
    // The bytes are skipped so that the reader stays at the next code's header.
    if (!reader_.skip(entry.numbers * sizeof(std::int32_t) + entry.corners * sizeof(Corner))) {
      return false;
    }
    code_ = other->code_;
    lineNumber_ = entry.lineNumber;
    return true;
  }
  // resize keeps the capacity, so a shorter code reuses the storage.
  numbers_.resize(entry.numbers);
  corners_.resize(entry.corners);
  if (!reader_.read(numbers_.data(), numbers_.size() * sizeof(std::int32_t)) ||
      !reader_.read(corners_.data(), corners_.size() * sizeof(Corner))) {
    return false;
  }
  code_ = {numbers_, corners_};
  lineNumber_ = entry.lineNumber;
  return true;
}

}  // namespace quad
