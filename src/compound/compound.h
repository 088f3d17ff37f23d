// Compound squared squares: one squared square put, scaled, into an element
// of another.
//
// The host's element k is replaced by the guest. With g = GCD(host element,
// guest width) the host is scaled by guest width / g and the guest by host
// element / g, so that the scaled guest is exactly as wide as the scaled
// element and every size stays whole. The compound is declared a square of
// side host width x guest width / g; its elements are the host's others, in
// host code order, then the guest's, in guest code order (gathering order).
#ifndef QUAD_COMPOUND_COMPOUND_H_
#define QUAD_COMPOUND_COMPOUND_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "orientation/tablecode.h"
#include "shared/code_line.h"
#include "shared/skip_reason.h"
#include "shared/tiling.h"

namespace quad {

// The greatest common divisor by Euclid's remainder loop, with truncating
// remainders: GCD(a, 0) = a, GCD(0, b) = b, GCD(0, 0) = 0. Negative inputs
// give a result that may be negative; every input is safe, the smallest
// 32-bit value included.
std::int32_t GCD(std::int32_t a, std::int32_t b);

// The top-left corner of one element of a rebuilt code.
struct Corner {
  std::int32_t left;
  std::int32_t top;
};

// A code with its rebuilt corners, ready to be host or guest. `code` holds at
// least the order and the width; corners[i] belongs to element i, code entry
// i + 3. The viewed storage belongs to the caller.
struct PlacedCode {
  std::span<const std::int32_t> code;
  std::span<const Corner> corners;
};

// One square of a compound: its size and its top-left corner, all a listing
// reads (12 bytes where a PlacedSquare takes 24: a compound of a long line
// holds twice its squares).
using CompoundSquare = CornerSquare;

// One compound before listing: its header and its squares in gathering order.
struct Compound {
  std::int32_t order = 0;
  std::int32_t side = 0;
  std::vector<CompoundSquare> squares;
};

// Makes in `compound` the compound of `guest` put into element `k` of `host`
// (3 <= k < host.code.size()): order = host entries + guest entries - 7,
// side = host width x guest width / g. Every value is exact. Returns false,
// leaving `compound` unusable, when the order, the side or any size or edge
// of a square would leave the signed 32-bit range, or when g is 0 (an
// element of size 0 and a guest of width 0). Keeps its storage.
bool composeCompound(const PlacedCode& host, const PlacedCode& guest, std::size_t k,
                     Compound& compound);

// Which compounds a program writes.
enum class CompoundFilter { kAll, kPerfectOnly };

// The work of one compound: compose, list by top edge then left edge, filter
// and write the line. Reuses its storage, so that making compound after
// compound allocates nothing once the largest has been made.
class CompoundBuilder {
 public:
  // Builds the compound of `guest` in element `k` of `host`: record() becomes
  // its TablecodeLine, or empty when `filter` drops it. Skips the compound,
  // with record() empty, when a value would leave the signed 32-bit range.
  SkipReason build(const PlacedCode& host, const PlacedCode& guest, std::size_t k,
                   CompoundFilter filter);

  // The TablecodeLine, with its newline, of the last compound built and kept;
  // empty when the last build was dropped or skipped.
  const std::string& record() const { return record_; }

  // The listed compound of the last build that got as far as the listing
  // (a compound dropped by the filter is not listed).
  const BouwkampCode& listed() const { return listed_; }
  // The compound of the last build, in gathering order.
  const Compound& compound() const { return compound_; }

 private:
  // Lists compound_ into listed_ by merging its first `hostSquares` squares
  // with the rest; false, listing nothing, when either part is out of order.
  bool listByMerge(std::size_t hostSquares);

  Compound compound_;
  TopLeftLister lister_;
  BouwkampCode listed_;
  std::vector<std::int32_t> sizes_;
  std::string record_;
};

}  // namespace quad

#endif  // QUAD_COMPOUND_COMPOUND_H_
