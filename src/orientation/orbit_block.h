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

// Appends the orbit block of `codes` to `out`.
void writeOrbitBlock(const OrientationCodes& codes, std::string& out);

// Lists the orbits of code lines. Reuses its storage from line to line.
class OrbitLister {
 public:
  // quadorbit's work on one code line (Bouwkamp code or tablecode, title
  // ignored): makes record() its orbit block. Skips a line of fewer than
  // three numbers or with sizes beyond 32 bits.
  SkipReason orbitBlock(std::string_view line);

  // The orbit block of the last line orbitBlock used.
  const std::string& record() const { return record_; }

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
  std::string record_;
};

}  // namespace quad

#endif  // QUAD_ORIENTATION_ORBIT_BLOCK_H_
