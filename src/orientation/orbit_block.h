// Orbit blocks: the codes of all eight orientations of one tiling.
//
// An orbit block is nine lines: the TablecodeLines of orientations 1 to 8 in
// that order, then an empty line. A tiling with symmetries repeats lines.
//
//   9 33 32 18 15 7 8 14 4 10 1 9 \n
//   9 33 32 15 18 8 7 4 14 1 10 9 \n
//   ... (orientations 3 to 8)
//   \n
#ifndef QUAD_ORIENTATION_ORBIT_BLOCK_H_
#define QUAD_ORIENTATION_ORBIT_BLOCK_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orientation/orientation.h"
#include "shared/number_text.h"
#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// Takes an orbit block part by part, in order.
class BlockParts {
 public:
  virtual void write(std::string_view part) = 0;

 protected:
  ~BlockParts() = default;
};

// Lists the orbits of code lines. Reuses its storage from line to line.
class OrbitLister {
 public:
  // quadorbit's work on one code line (Bouwkamp code or tablecode, title
  // ignored): reads it for writeBlock. Skips a line of fewer than three
  // numbers or with sizes beyond 32 bits.
  SkipReason orbitBlock(std::string_view line);

  // Writes the orbit block of the line orbitBlock last read and did not skip
  // to `parts`: a block shorter than kPartSize in one part, a longer one in
  // parts of less than kPartSize + kLongestBatch bytes, each but the last at
  // least kPartSize.
  void writeBlock(BlockParts& parts);

  // Parts of a long block: kBatchSizes sizes are written at a time, and the
  // text is handed on once it holds kPartSize bytes; a batch, with the header
  // or line end around it, adds less than kLongestBatch.
  static constexpr std::size_t kPartSize = std::size_t{1} << 18;
  static constexpr std::size_t kBatchSizes = 4096;
  static constexpr std::size_t kLongestBatch = (kBatchSizes + 4) * kNumberRoom;

 private:
  // The text of one size and its blank (at most 12 characters), and its
  // length: copied whole, 16 bytes at once.
  struct SizeText {
    char text[15];
    std::uint8_t length;
  };

  // Lines of at most this many sizes keep a text of each.
  static constexpr std::size_t kMostCopiedSizes = std::size_t{1} << 16;

  CodeLineWork work_;
  RebuildFindings findings_{};
  OrientationLister lister_;
  std::vector<SizeText> sizeTexts_;
  std::int32_t header_[3] = {};  // order, width and height
  std::string record_;
};

}  // namespace quad

#endif  // QUAD_ORIENTATION_ORBIT_BLOCK_H_
