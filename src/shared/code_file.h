// Code files: text files of code lines, one tiling a line.
//
// Lines end at a newline (the last one may lack it). The input of a program
// ends at the end of the file or at the first line shorter than the program's
// shortest accepted length (2 characters; 8 in quadinlay and quadinset), so a
// blank line ends it and the lines after it are never read. A carriage return
// is an ordinary character of the line. A UTF-8 byte-order mark (EF BB BF) at
// the very start is no part of the first line.
//
// A line longer than 64 MiB is not held: the reader delivers it as too long
// and reads past the rest of it, so that no input, not even one without any
// line end, makes the reader's memory grow past that size.
#ifndef QUAD_SHARED_CODE_FILE_H_
#define QUAD_SHARED_CODE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/descriptor.h"

namespace quad {

// The shortest line most programs accept.
inline constexpr std::size_t kShortestCodeLine = 2;

// The longest line held: 64 MiB.
inline constexpr std::size_t kLongestCodeLine = std::size_t{1} << 26;

// Where the bytes of a code file come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads at most `size` bytes into `data`: the number read, 0 at the end of
  // the input, -1 when the system reported a read error.
  virtual std::ptrdiff_t read(char* data, std::size_t size) = 0;
};

// The input file named on the command line, read through its descriptor.
// Reads nothing (the end at once) while no file is open.
class InputFile : public ByteSource {
 public:
  InputFile() = default;
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens `name` for reading. False when it cannot be opened or is a folder.
  bool open(const char* name);
  std::ptrdiff_t read(char* data, std::size_t size) override;
  void close();

  // The file opened last; it stays known after close().
  const FileIdentity& identity() const { return identity_; }
  // True once a read has failed.
  bool failed() const { return failed_; }

 private:
  int fd_ = -1;
  FileIdentity identity_;
  bool failed_ = false;
};

// Reads the lines of a code file one at a time, in large blocks, reusing its
// buffers from line to line.
class CodeFileReader {
 public:
  // `linesBefore` is the number given to the line before the first one read
  // (0 for a whole file).
  CodeFileReader(ByteSource& source, std::size_t shortestLine, std::int64_t linesBefore = 0);

  // Reads the next line. Returns false, and reads nothing more, at the end of
  // the input, at the first line shorter than the shortest accepted length or
  // at a read error; a line that a read error cuts short is not delivered.
  bool next();

  // The line just read, without its newline, exactly as it stands in the
  // file; empty for a line too long to hold. Valid until the next call of next().
  std::string_view line() const { return {line_.data(), line_.size()}; }

  // True when the line just read is longer than kLongestCodeLine.
  bool tooLong() const { return tooLong_; }

  // The number of the line just read, counted from 1.
  std::int64_t lineNumber() const { return lineNumber_; }

  // True when the reading stopped at a read error.
  bool readFailed() const { return readFailed_; }

 private:
  enum class Scan { kNothing, kLine, kLastLine, kTooLong };

  // Reads on to the end of the current line. With `hold` its bytes go to
  // line_, until they pass kLongestCodeLine (kTooLong). kLastLine: the input
  // ended the line; kNothing: it ended before any byte, or a read error cut it.
  Scan scanLine(bool hold);
  // Fills block_ anew, a byte-order mark at the start left out; false at the
  // end of the input or after a read error.
  bool fillBlock();
  bool stop();

  ByteSource& source_;
  std::size_t shortestLine_;
  std::vector<char> line_;
  std::vector<char> block_;
  std::size_t blockBegin_ = 0;
  std::size_t blockEnd_ = 0;
  std::int64_t lineNumber_;
  bool atStart_ = true;
  bool tooLong_ = false;
  bool passing_ = false;  // the rest of a line too long is still to be read past
  bool readFailed_ = false;
  bool stopped_ = false;
};

// The outcome of opening the input named on the command line.
enum class InputStatus { kOpened, kNoArgument, kUnreadable };

// Opens the input `path` for reading into `in`. A null `path` (no argument
// given) gives kNoArgument; a path that cannot be opened or read as a file
// (a folder, say) gives kUnreadable.
InputStatus openInput(const char* path, InputFile& in);

}  // namespace quad

#endif  // QUAD_SHARED_CODE_FILE_H_
