// Compound squared squares computed on the unit-grid model, for differential
// tests of composeCompound, quadinset and quadinlay.
//
// The model places the host's and guest's squares from their model positions
// (never from a rebuild) and lists the compound by sorting its corners: for a
// true tiling, placement at the highest, then leftmost, empty cell visits the
// corners in ascending (top, left) order, so that order is its tablecode.
#ifndef QUAD_TESTS_SUPPORT_COMPOUND_MODEL_H_
#define QUAD_TESTS_SUPPORT_COMPOUND_MODEL_H_

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "support/tiling_model.h"

namespace quad::testing {

// `guest` put into square `element` (0-based) of `host`, both squared squares
// with small sides; the squares in tablecode order.
inline ModelTiling modelCompound(const ModelTiling& host, const ModelTiling& guest,
                                 std::size_t element) {
  const ModelSquare& replaced = host.squares[element];
  const int g = std::gcd(replaced.size, guest.width);
  const int hostScale = guest.width / g;
  const int guestScale = replaced.size / g;
  ModelTiling compound;
  compound.width = host.width * hostScale;
  compound.height = compound.width;
  for (std::size_t i = 0; i < host.squares.size(); ++i) {
    if (i == element) continue;
    const ModelSquare& s = host.squares[i];
    compound.squares.push_back({s.size * hostScale, s.left * hostScale, s.top * hostScale});
  }
  for (const ModelSquare& s : guest.squares) {
    compound.squares.push_back({s.size * guestScale,
                                replaced.left * hostScale + s.left * guestScale,
                                replaced.top * hostScale + s.top * guestScale});
  }
  std::stable_sort(compound.squares.begin(), compound.squares.end(),
                   [](const ModelSquare& a, const ModelSquare& b) {
                     return a.top != b.top ? a.top < b.top : a.left < b.left;
                   });
  return compound;
}

// The tiling's code as the programs write it: every number followed by one
// blank, then a newline.
inline std::string modelTablecodeLine(const ModelTiling& tiling) {
  std::string line;
  for (int n : tiling.code()) line += std::to_string(n) + " ";
  return line + "\n";
}

inline bool modelIsPerfect(const ModelTiling& tiling) {
  std::set<int> sizes;
  for (const ModelSquare& s : tiling.squares) sizes.insert(s.size);
  return sizes.size() == tiling.squares.size();
}

// What quadinset (all) or quadinlay (perfect only) writes for a file of
// `codes`: host by host, guest by guest, element by element.
inline std::string modelCompoundFile(const std::vector<ModelTiling>& codes, bool perfectOnly) {
  std::string file;
  for (const ModelTiling& host : codes) {
    for (const ModelTiling& guest : codes) {
      for (std::size_t k = 0; k < host.squares.size(); ++k) {
        ModelTiling compound = modelCompound(host, guest, k);
        if (!perfectOnly || modelIsPerfect(compound)) file += modelTablecodeLine(compound);
      }
    }
  }
  return file;
}

// The 112 square of 21 elements and the 2 x 2 square of four unit squares.
inline ModelTiling square112() {
  return tilingFromSizes(
      112, 112, {50, 35, 27, 8, 19, 15, 17, 11, 6, 24, 29, 25, 9, 2, 7, 18, 16, 42, 4, 37, 33});
}
inline ModelTiling fourUnitSquares() { return tilingFromSizes(2, 2, {1, 1, 1, 1}); }

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_COMPOUND_MODEL_H_
