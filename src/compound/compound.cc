#include "compound/compound.h"

#include <bit>
#include <cstdlib>

#include "compound/distinct_sizes.h"
#include "shared/int_range.h"
#include "shared/sort_keys.h"
#include "shared/tablecode_line.h"

namespace quad {
namespace {

// Appends the square of `size` at (`left`, `top`) when its size and all four
// edges fit 32 bits. Size, left and top are checked first, so the sums below
// are taken on 32-bit values.
bool addSquare(std::int64_t size, std::int64_t left, std::int64_t top, Compound& compound) {
  if (!fitsInt32(size) || !fitsInt32(left) || !fitsInt32(top)) return false;
  const std::int64_t right = left + size;
  const std::int64_t bottom = top + size;
  if (!fitsInt32(right) || !fitsInt32(bottom)) return false;
  compound.squares.push_back({static_cast<std::int32_t>(size), static_cast<std::int32_t>(left),
                              static_cast<std::int32_t>(top)});
  return true;
}

// A bound on the magnitude of every element size and corner coordinate of
// `code`, times that of `scale`: every edge of its squares, scaled, lies
// within twice that of 0. The bound is the least power of two above them
// all, found with no branch (each factor is at most 2^31, the product at
// most 2^62).
std::uint64_t scaledReach(const PlacedCode& code, std::int64_t scale) {
  // v ^ (v >> 31) is |v| for v >= 0 and |v| - 1 below.
  std::uint32_t bits = 0;
  for (std::size_t i = 3; i < code.code.size(); ++i) {
    bits |= static_cast<std::uint32_t>(code.code[i] ^ (code.code[i] >> 31));
  }
  for (const Corner& corner : code.corners) {
    bits |= static_cast<std::uint32_t>(corner.left ^ (corner.left >> 31));
    bits |= static_cast<std::uint32_t>(corner.top ^ (corner.top >> 31));
  }
  return (std::uint64_t{1} << std::bit_width(bits)) * static_cast<std::uint64_t>(std::abs(scale));
}

}  // namespace

std::int32_t GCD(std::int32_t a, std::int32_t b) {
  if (b == 0) return a;
  // In 64 bits, so that the smallest 32-bit value divided by -1 is defined;
  // every value the loop holds is one of its inputs or a smaller remainder.
  std::int64_t x = a;
  std::int64_t y = b;
  while (true) {
    const std::int64_t r = x % y;
    if (r == 0) return static_cast<std::int32_t>(y);
    x = y;
    y = r;
  }
}

bool composeCompound(const PlacedCode& host, const PlacedCode& guest, std::size_t k,
                     Compound& compound) {
  compound.squares.clear();
  const std::int32_t hostWidth = host.code[1];
  const std::int32_t guestWidth = guest.code[1];
  const std::int32_t element = host.code[k];
  const std::int64_t g = GCD(element, guestWidth);
  if (g == 0) return false;
  // g divides both, so scaling by these factors gives exactly value x
  // multiplier / g, the product and the division taken without rounding.
  const std::int64_t hostScale = guestWidth / g;
  const std::int64_t guestScale = element / g;

  const std::int64_t order = static_cast<std::int64_t>(host.code.size()) +
                             static_cast<std::int64_t>(guest.code.size()) - 7;
  const std::int64_t side = hostWidth * hostScale;
  if (!fitsInt32(order) || !fitsInt32(side)) return false;
  compound.order = static_cast<std::int32_t>(order);
  compound.side = static_cast<std::int32_t>(side);

  // The host's elements but k, and the guest's, which may have none.
  const std::size_t count =
      host.code.size() - 4 + (guest.code.size() > 3 ? guest.code.size() - 3 : 0);
  compound.squares.reserve(count);
  if (scaledReach(host, hostScale) + scaledReach(guest, guestScale) <= kInt32Max / 2) {
    // Every edge, the guest's moved by at most the host's reach, lies within
    // twice the two reaches of 0: no check is needed.
    compound.squares.resize(count);
    CompoundSquare* out = compound.squares.data();
    auto place = [&out](std::int64_t size, std::int64_t left, std::int64_t top) {
      *out++ = {static_cast<std::int32_t>(size), static_cast<std::int32_t>(left),
                static_cast<std::int32_t>(top)};
    };
    for (std::size_t i = 3; i < host.code.size(); ++i) {
      if (i == k) continue;
      const Corner& corner = host.corners[i - 3];
      place(host.code[i] * hostScale, corner.left * hostScale, corner.top * hostScale);
    }
    const std::int64_t x0 = host.corners[k - 3].left * hostScale;
    const std::int64_t y0 = host.corners[k - 3].top * hostScale;
    for (std::size_t j = 3; j < guest.code.size(); ++j) {
      const Corner& corner = guest.corners[j - 3];
      place(guest.code[j] * guestScale, corner.left * guestScale + x0,
            corner.top * guestScale + y0);
    }
    return true;
  }

  std::int64_t x0 = 0;
  std::int64_t y0 = 0;
  for (std::size_t i = 3; i < host.code.size(); ++i) {
    const Corner& corner = host.corners[i - 3];
    if (i == k) {
      x0 = corner.left * hostScale;
      y0 = corner.top * hostScale;
      continue;
    }
    if (!addSquare(host.code[i] * hostScale, corner.left * hostScale, corner.top * hostScale,
                   compound)) {
      return false;
    }
  }
  for (std::size_t j = 3; j < guest.code.size(); ++j) {
    const Corner& corner = guest.corners[j - 3];
    // Each term is at most 2^62 in magnitude: only the sum of two such
    // extremes can leave 64 bits, and its exact value is then far outside 32.
    std::int64_t left;
    std::int64_t top;
    if (__builtin_add_overflow(corner.left * guestScale, x0, &left) ||
        __builtin_add_overflow(corner.top * guestScale, y0, &top) ||
        !addSquare(guest.code[j] * guestScale, left, top, compound)) {
      return false;
    }
  }
  return true;
}

bool CompoundBuilder::listByMerge(std::size_t hostSquares) {
  // Squares of true tilings come by top edge, then left edge, and scaling
  // and moving keep that order: the host's and the guest's squares are then
  // merged, the host's first among equals, as in gathering order. The keys
  // are made as they are compared, not kept: a compound of a long line
  // would hold 8 more bytes a square.
  const CompoundSquare* const squares = compound_.squares.data();
  const std::size_t n = compound_.squares.size();
  auto key = [squares](std::size_t i) { return pointKey(squares[i].top, squares[i].left); };
  bool inOrder = true;
  for (std::size_t i = 1; i < hostSquares; ++i) inOrder &= key(i - 1) <= key(i);
  for (std::size_t i = hostSquares + 1; i < n; ++i) inOrder &= key(i - 1) <= key(i);
  if (!inOrder) return false;
  listed_.resize(n + 3);
  listed_[0] = compound_.order;
  listed_[1] = compound_.side;
  listed_[2] = compound_.side;
  std::int32_t* out = listed_.data() + 3;
  std::size_t i = 0;
  std::size_t j = hostSquares;
  while (i < hostSquares && j < n) {
    const bool guestFirst = key(j) < key(i);
    *out++ = squares[guestFirst ? j : i].size;
    j += guestFirst;
    i += !guestFirst;
  }
  for (; i < hostSquares; ++i) *out++ = squares[i].size;
  for (; j < n; ++j) *out++ = squares[j].size;
  return true;
}

SkipReason CompoundBuilder::build(const PlacedCode& host, const PlacedCode& guest, std::size_t k,
                                  CompoundFilter filter) {
  record_.clear();
  if (!composeCompound(host, guest, k, compound_)) return skip_reason::kBeyond32Bits;
  // Whether the compound is perfect does not depend on the order of its
  // squares: a compound that is dropped is not listed.
  if (filter == CompoundFilter::kPerfectOnly) {
    const CompoundSquare* const squares = compound_.squares.data();
    if (!allSizesDifferent(
            compound_.squares.size(), [squares](std::size_t k) { return squares[k].size; },
            sizes_)) {
      return {};
    }
  }
  if (!listByMerge(host.code.size() - 4)) {
    // Only a code that is no true tiling comes out of order.
    lister_.list(compound_.order, compound_.side, compound_.side, compound_.squares, listed_);
  }
  writeTablecode(listed_, record_);
  return {};
}

}  // namespace quad
