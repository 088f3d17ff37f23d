#include "shared/code_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace quad {

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

}  // namespace

CodeFileReader::CodeFileReader(std::istream& in, std::size_t shortestLine)
    : in_(in), shortestLine_(shortestLine), block_(kBlockSize) {}

bool CodeFileReader::fillBlock() {
  blockBegin_ = 0;
  blockEnd_ = static_cast<std::size_t>(
      std::max<std::streamsize>(0, in_.rdbuf()->sgetn(block_.data(), kBlockSize)));
  return blockEnd_ > 0;
}

bool CodeFileReader::next() {
  if (stopped_) return false;
  line_.clear();
  bool readAny = false;
  while (true) {
    if (blockBegin_ == blockEnd_ && !fillBlock()) break;
    readAny = true;
    const char* begin = block_.data() + blockBegin_;
    const char* newline =
        static_cast<const char*>(std::memchr(begin, '\n', blockEnd_ - blockBegin_));
    if (newline != nullptr) {
      line_.append(begin, static_cast<std::size_t>(newline - begin));
      blockBegin_ += static_cast<std::size_t>(newline - begin) + 1;
      break;
    }
    line_.append(begin, blockEnd_ - blockBegin_);
    blockBegin_ = blockEnd_;
  }
  // A last line without its newline is a line like any other.
  if (!readAny || line_.size() < shortestLine_) {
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
