// quadnest's work on one line: split, parse, rebuild, compose the picture and
// name its file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "postscript/nested_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::NestedPictureWork work;
  work.pictures = 0;
  if (!quad::composeNestedPicture(line, "in.txt", work).empty()) {
    if (work.pictures != 0) std::abort();
    return 0;
  }
  if (work.pictures != 1) std::abort();
  const std::string& name = work.fileName;
  if (name.rfind("in.txt", 0) != 0 || name.size() < 10 || name.substr(name.size() - 5) != "-1.ps") {
    std::abort();
  }
  const std::string& picture = work.picture;
  if (picture.rfind("%!PS-3.0\n", 0) != 0) std::abort();
  if (picture.size() < 10 || picture.substr(picture.size() - 9) != "showpage\n") std::abort();
  // One entry line per element, between "/squares [" and the line closing it.
  std::size_t begin = picture.find("/squares [\n");
  std::size_t end = picture.find("\t\t] def\n");
  if (begin == std::string::npos || end == std::string::npos || end < begin) std::abort();
  std::size_t entries = 0;
  for (std::size_t i = begin + 11; i < end; ++i) entries += picture[i] == '\n';
  if (entries != work.line.tiling.squares.size()) std::abort();
  return 0;
}
