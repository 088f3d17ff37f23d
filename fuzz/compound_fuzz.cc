// quadinlay's and quadinset's work: arbitrary lines read into the code list,
// then every compound of the first few codes built and checked against
// exact 128-bit arithmetic: made exactly when every value fits 32 bits, with
// the very squares the scaling gives, listed by top edge then left edge, and
// written as a TablecodeLine that reads back to the listed code.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "compound/code_list.h"
#include "compound/compound.h"
#include "shared/int_range.h"
#include "support/perfect_code.h"

namespace {

using Wide = __int128;

constexpr std::int64_t kCodes = 3;    // hosts and guests looked at
constexpr std::size_t kElements = 8;  // host elements replaced

bool fits(Wide v) { return v >= INT32_MIN && v <= INT32_MAX; }

struct Square {
  Wide size, left, top;
  bool operator<(const Square& o) const {
    return std::tie(size, left, top) < std::tie(o.size, o.left, o.top);
  }
  bool operator==(const Square& o) const {
    return size == o.size && left == o.left && top == o.top;
  }
};

// The compound's squares computed exactly; false when a value leaves 32 bits.
bool exactSquares(const quad::PlacedCode& host, const quad::PlacedCode& guest, std::size_t k,
                  Wide g, std::vector<Square>& squares) {
  squares.clear();
  const Wide b1 = guest.code[1];
  const Wide ak = host.code[k];
  bool inRange = fits(static_cast<Wide>(host.code[1]) * b1 / g) &&
                 fits(static_cast<Wide>(host.code.size()) + guest.code.size() - 7);
  auto add = [&](Wide size, Wide left, Wide top) {
    inRange =
        inRange && fits(size) && fits(left) && fits(top) && fits(left + size) && fits(top + size);
    squares.push_back({size, left, top});
  };
  for (std::size_t i = 3; i < host.code.size(); ++i) {
    if (i == k) continue;
    add(b1 * host.code[i] / g, b1 * host.corners[i - 3].left / g, b1 * host.corners[i - 3].top / g);
  }
  const Wide x0 = host.corners[k - 3].left * b1 / g;
  const Wide y0 = host.corners[k - 3].top * b1 / g;
  for (std::size_t j = 3; j < guest.code.size(); ++j) {
    add(ak * guest.code[j] / g, ak * guest.corners[j - 3].left / g + x0,
        ak * guest.corners[j - 3].top / g + y0);
  }
  return inRange;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  quad::CodeList codes;
  for (std::size_t begin = 0; begin < text.size() && codes.size() < kCodes;) {
    std::size_t end = std::min(text.find('\n', begin), text.size());
    codes.add(text.substr(begin, end - begin), 1);
    begin = end + 1;
  }
  static quad::CompoundBuilder builder;
  static std::vector<Square> expected, made;
  static quad::BouwkampCode readBack;
  static std::vector<std::int32_t> scratch;
  quad::CodeList::Cursor hosts = codes.cursor();
  quad::CodeList::Cursor guests = codes.cursor();
  while (hosts.next()) {
    const quad::PlacedCode& host = hosts.code();
    if (host.code[1] == 0) std::abort();  // the list keeps no width 0
    guests.rewind();
    while (guests.next(hosts)) {
      const quad::PlacedCode& guest = guests.code();
      const std::size_t lastK = std::min(host.code.size(), 3 + kElements);
      for (std::size_t k = 3; k < lastK; ++k) {
        const std::int32_t divisor = quad::GCD(host.code[k], guest.code[1]);
        if (divisor == 0) std::abort();  // guests have a width other than 0
        const bool inRange = exactSquares(host, guest, k, divisor, expected);
        const quad::SkipReason skip = builder.build(host, guest, k, quad::CompoundFilter::kAll);
        if (skip.empty() != inRange || builder.record().empty() != !inRange) std::abort();
        if (!inRange) continue;

        const quad::Compound& compound = builder.compound();
        made.clear();
        for (const quad::CompoundSquare& s : compound.squares) {
          // Every edge of a compound made fits 32 bits.
          if (!quad::fitsInt32(static_cast<std::int64_t>(s.left) + s.size) ||
              !quad::fitsInt32(static_cast<std::int64_t>(s.top) + s.size)) {
            std::abort();
          }
          made.push_back({s.size, s.left, s.top});
        }
        if (made != expected) std::abort();  // gathering order, same squares

        const quad::BouwkampCode& listed = builder.listed();
        if (listed.size() != expected.size() + 3 || listed[1] != listed[2]) std::abort();
        std::stable_sort(expected.begin(), expected.end(), [](const Square& a, const Square& b) {
          return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        for (std::size_t i = 0; i < expected.size(); ++i) {
          if (listed[i + 3] != expected[i].size) std::abort();
        }
        const std::string& record = builder.record();
        if (record.back() != '\n') std::abort();
        quad::readIntegers(record, readBack);
        if (readBack != listed) std::abort();

        const bool perfect = quad::testing::isPerfect(listed, scratch);
        if (!builder.build(host, guest, k, quad::CompoundFilter::kPerfectOnly).empty() ||
            builder.record().empty() == perfect) {
          std::abort();
        }
      }
    }
  }
  return 0;
}
