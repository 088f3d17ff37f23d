// quadorbit's work on one line: split, parse, rebuild and list all eight
// orientations, each line checked against a plain model of the orientation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "coordinate_orientation_model.h"
#include "orientation/orbit_block.h"
#include "shared/code_line.h"
#include "shared/tiling.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::OrbitLister orbits;
  static quad::CodeLineWork work;
  static quad::BouwkampCode listed;
  struct Collected : quad::BlockParts {
    void write(std::string_view part) override { text.append(part); }
    std::string text;
  };
  static Collected collected;
  const quad::SkipReason skip = orbits.orbitBlock(line);
  if (skip != quad::readTilingLine(line, quad::Separators::kBlanked, 3, work)) std::abort();
  if (!skip.empty()) return 0;
  collected.text.clear();
  orbits.writeBlock(collected);
  // Eight lines of as many numbers as the input, each ending in " \n", then
  // an empty line.
  std::string_view block = collected.text;
  for (int r = 1; r <= 8; ++r) {
    const std::size_t end = block.find('\n');
    if (end == std::string_view::npos || end == 0 || block[end - 1] != ' ') std::abort();
    quad::parseCodeLine(block.substr(0, end), quad::Separators::kKept, listed);
    if (listed != quad::fuzz::orientationByModel(r, work.code, work.tiling)) std::abort();
    block.remove_prefix(end + 1);
  }
  if (block != "\n") std::abort();
  return 0;
}
