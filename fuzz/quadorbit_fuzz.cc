// quadorbit's work on one line: split, parse, rebuild and list all eight
// orientations.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "orientation/orbit_block.h"
#include "shared/code_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::OrbitLister orbits;
  static std::string record;
  static quad::BouwkampCode input;
  static quad::BouwkampCode listed;
  if (!orbits.orbitBlock(line, record).empty()) return 0;
  quad::parseCodeLine(quad::splitAtStar(line).codePart, quad::Separators::kBlanked, input);
  // Eight lines of as many numbers as the input, each ending in " \n", the
  // first four with the width first, then an empty line.
  std::string_view block = record;
  for (int r = 1; r <= 8; ++r) {
    const std::size_t end = block.find('\n');
    if (end == std::string_view::npos || end == 0 || block[end - 1] != ' ') std::abort();
    quad::parseCodeLine(block.substr(0, end), quad::Separators::kKept, listed);
    if (listed.size() != input.size() || listed[0] != input[0]) std::abort();
    if (listed[1] != input[r <= 4 ? 1 : 2] || listed[2] != input[r <= 4 ? 2 : 1]) std::abort();
    block.remove_prefix(end + 1);
  }
  if (block != "\n") std::abort();
  return 0;
}
