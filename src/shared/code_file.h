// Code files: text files of code lines, one tiling a line.
//
// Lines end at a newline (the last one may lack it). The input of a program
// ends at the end of the file or at the first line shorter than the program's
// shortest accepted length (2 characters; 8 in quadinlay and quadinset), so a
// blank line ends it and the lines after it are never read. A carriage return
// is an ordinary character of the line.
#ifndef QUAD_SHARED_CODE_FILE_H_
#define QUAD_SHARED_CODE_FILE_H_

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quad {

// The shortest line most programs accept.
inline constexpr std::size_t kShortestCodeLine = 2;

// Reads the lines of a code file one at a time, in large blocks, reusing its
// buffers from line to line.
class CodeFileReader {
 public:
  CodeFileReader(std::istream& in, std::size_t shortestLine);

  // Reads the next line. Returns false, and reads nothing more, at the end of
  // the input or at the first line shorter than the shortest accepted length.
  bool next();

  // The line just read, without its newline, exactly as it stands in the file.
  const std::string& line() const { return line_; }

  // The number of the line just read, counted from 1.
  int lineNumber() const { return lineNumber_; }

 private:
  // Fills block_ anew; false at the end of the input.
  bool fillBlock();

  std::istream& in_;
  std::size_t shortestLine_;
  std::string line_;
  std::vector<char> block_;
  std::size_t blockBegin_ = 0;
  std::size_t blockEnd_ = 0;
  int lineNumber_ = 0;
  bool stopped_ = false;
};

// Reads the next line of `in` into `line` (newline not stored). Returns false
// at the end of the input when no character was read.
bool readLine(std::istream& in, std::string& line);

// The outcome of opening the input named on the command line.
enum class InputStatus { kOpened, kNoArgument, kUnreadable };

// Opens argv[1] for reading into `in`. A missing argument gives kNoArgument;
// a path that cannot be opened or read as a file (a directory, say) gives
// kUnreadable. Arguments after the first are not looked at.
InputStatus openInput(int argc, char** argv, std::ifstream& in);

}  // namespace quad

#endif  // QUAD_SHARED_CODE_FILE_H_
