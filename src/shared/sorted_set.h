// A list of numbers made into the set of its values.
#ifndef QUAD_SHARED_SORTED_SET_H_
#define QUAD_SHARED_SORTED_SET_H_

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quad {

// Sorts `values` ascending and keeps one of each value: the set of what it
// held, strictly ascending. Keeps the storage; O(n log n).
inline void makeSortedSet(std::vector<std::int32_t>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace quad

#endif  // QUAD_SHARED_SORTED_SET_H_
