// Tiling rebuild: where every square of a code lies.
//
// A code lists its squares from the top of the rectangle downward, each time
// filling the highest gap that is left, the leftmost first. rebuildTiling
// recovers the position of every square from that list, and, as it goes, the
// groups of the Bouwkamp code: the squares whose tops lie on one horizontal
// segment, left to right.
//
// Coordinates: x grows to the right from the rectangle's left edge at 0,
// y grows downward from its top edge at 0; the unit is the code's unit.
#ifndef QUAD_SHARED_TILING_H_
#define QUAD_SHARED_TILING_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/code_line.h"
#include "shared/skip_reason.h"
#include "shared/sort_keys.h"

namespace quad {

// One square of a rebuilt tiling.
struct PlacedSquare {
  std::int32_t size;
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;   // left + size
  std::int32_t bottom;  // top + size
  bool opensGroup;      // the first square of a Bouwkamp group
  bool closesGroup;     // the square that closes its group
};

// The bottom edge of a square that no later square has been matched to yet,
// in a rebuild: pointKey(bottom, left) and the square's size.
struct ExposedEdge {
  std::uint64_t key;
  std::int32_t size;
};

// Room for the exposed edges of rebuildTiling, kept from code to code and
// left uninitialised, so that memory is taken only as edges are exposed. It
// holds nothing between rebuilds: a copy starts empty.
class ExposedEdgeRoom {
 public:
  ExposedEdgeRoom() = default;
  ExposedEdgeRoom(const ExposedEdgeRoom&) {}
  ExposedEdgeRoom& operator=(const ExposedEdgeRoom&) { return *this; }

  // Room for at least `count` edges.
  ExposedEdge* get(std::size_t count) {
    if (room_ < count) {
      edges_ = std::make_unique_for_overwrite<ExposedEdge[]>(count);
      room_ = count;
    }
    return edges_.get();
  }

  // The number of edges there is room for; with swap(), what giveBackIfWide
  // needs to give back the room of a wide code.
  std::size_t capacity() const { return room_; }

  // Exchanges the room of the two.
  void swap(ExposedEdgeRoom& other) noexcept {
    edges_.swap(other.edges_);
    std::swap(room_, other.room_);
  }

 private:
  std::unique_ptr<ExposedEdge[]> edges_;
  std::size_t room_ = 0;
};

// The placed squares of one code. squares[i] is element i, the code's
// entry i + 3. Reused from code to code: rebuildTiling keeps the storage.
struct Tiling {
  std::vector<PlacedSquare> squares;
  ExposedEdgeRoom exposed;  // work list of rebuildTiling
};

// The next gap, for both coordinates, when no bottom edge is exposed: the
// squares placed then land there.
inline constexpr std::int32_t kNoGap = 1000000000;

// Places every element of `code` (which must hold at least its order and
// width) into `tiling`: each square goes to the left end of the highest open
// gap, or right behind the square before it while a group is open. Nothing is
// checked: a code that is no true tiling still has every square placed by the
// same rule. Returns false when an edge would leave the signed 32-bit range;
// the tiling is then incomplete and must not be used.
bool rebuildTiling(const BouwkampCode& code, Tiling& tiling);

// rebuildTiling for the first `count` elements of `code`: the squares after
// them are placed only when that is needed to tell whether an edge leaves 32
// bits (tiling.squares then holds them all). Returns false when one would.
bool rebuildFirstSquares(const BouwkampCode& code, std::size_t count, Tiling& tiling);

// What a rebuild can also tell about the squares it placed.
struct RebuildFindings {
  // The squares fill the width x height rectangle without a gap or an
  // overlap: a true tiling.
  bool tilesRectangle;
  // In a true tiling: some point is a corner of four squares.
  bool fourSquaresMeet;
};

// rebuildTiling, also telling `findings`. The squares are placed as above.
bool rebuildTiling(const BouwkampCode& code, Tiling& tiling, RebuildFindings& findings);

// One code line taken apart: its split, its numbers and its squares. Reused
// from line to line so that reading a file does not allocate per line.
struct CodeLineWork {
  CodeLine parts;
  BouwkampCode code;
  Tiling tiling;
};

// Splits `line` at its first "*" and parses the code part; the tiling is
// left as it was. `fewestNumbers` (2 or 3) is the least the caller can work
// with. Returns why the line cannot be used (a skip_reason text), or an empty
// view.
SkipReason readCodeLine(std::string_view line, Separators separators, std::size_t fewestNumbers,
                        CodeLineWork& work);

// Splits `line` at its first "*", parses the code part and rebuilds the
// tiling. `fewestNumbers` (2 or 3) is the least the caller can work with.
// Returns why the line cannot be used (a skip_reason text), or an empty view
// when `work` holds the line's code and tiling. With `findings`, the rebuild
// also fills them in.
SkipReason readTilingLine(std::string_view line, Separators separators, std::size_t fewestNumbers,
                          CodeLineWork& work, RebuildFindings* findings = nullptr);

// The square of the width's size at the top-left corner, also when the
// height differs.
PlacedSquare enclosingSquare(const BouwkampCode& code);

}  // namespace quad

#endif  // QUAD_SHARED_TILING_H_
