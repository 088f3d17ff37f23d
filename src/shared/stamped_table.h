// A hash table for work redone line after line, emptied in O(1).
//
// Open addressing with linear probing. Every slot keeps the stamp of the
// round that filled it, and a slot of an earlier round counts as empty, so a
// new round costs nothing however large the table has grown.
#ifndef QUAD_SHARED_STAMPED_TABLE_H_
#define QUAD_SHARED_STAMPED_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quad {

// Maps keys (unsigned integers of up to 64 bits) to values, for one round at
// a time. The caller sizes each round: more slots than keys, always.
template <typename Key, typename Value>
class StampedTable {
 public:
  // Empties the table for a new round with at least `slots` slots (a power
  // of two, 16 at least). Keeps the storage.
  void startRound(std::size_t slots) {
    std::size_t size = 16;
    int bits = 4;
    while (size < slots) {
      size *= 2;
      ++bits;
    }
    if (slots_.size() < size) slots_.assign(size, Slot{});
    if (++stamp_ == 0) {
      for (Slot& slot : slots_) slot.stamp = 0;
      stamp_ = 1;
    }
    mask_ = size - 1;
    shift_ = 64 - bits;
  }

  // The value of `key`, set to `initial` first when this round does not hold
  // the key yet; `added` tells whether it did not.
  Value& findOrAdd(Key key, Value initial, bool& added) {
    std::size_t i = home(key);
    while (slots_[i].stamp == stamp_ && slots_[i].key != key) i = (i + 1) & mask_;
    Slot& slot = slots_[i];
    added = slot.stamp != stamp_;
    // Chosen without a branch: whether a key is new follows the data, which
    // no predictor learns.
    slot = {key, added ? initial : slot.value, stamp_};
    return slot.value;
  }

 private:
  struct Slot {
    Key key{};
    Value value{};
    std::uint32_t stamp = 0;  // the round that filled the slot
  };

  // Fibonacci hashing: the top bits of the key times 2^64 divided by the
  // golden ratio.
  std::size_t home(Key key) const {
    return static_cast<std::size_t>((std::uint64_t{key} * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 60;
  std::uint32_t stamp_ = 0;
};

}  // namespace quad

#endif  // QUAD_SHARED_STAMPED_TABLE_H_
