#include "shared/code_file.h"

#include <sys/stat.h>

namespace quad {

CodeFileReader::CodeFileReader(std::istream& in, std::size_t shortestLine)
    : in_(in), shortestLine_(shortestLine) {}

bool CodeFileReader::next() {
  if (stopped_ || !readLine(in_, line_) || line_.size() < shortestLine_) {
    stopped_ = true;
    return false;
  }
  ++lineNumber_;
  return true;
}

bool readLine(std::istream& in, std::string& line) {
  return static_cast<bool>(std::getline(in, line));
}

InputStatus openInput(int argc, char** argv, std::ifstream& in) {
  if (argc < 2) return InputStatus::kNoArgument;
  const char* name = argv[1];
  struct stat info;
  // A directory opens as a stream on this platform but reads nothing.
  if (::stat(name, &info) != 0 || S_ISDIR(info.st_mode)) return InputStatus::kUnreadable;
  in.open(name, std::ios::in);
  if (!in.is_open()) return InputStatus::kUnreadable;
  return InputStatus::kOpened;
}

}  // namespace quad
