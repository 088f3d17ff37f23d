#include "orientation/canonical_code.h"

#include <algorithm>
#include <charconv>

#include "orientation/tablecode.h"
#include "shared/skip_reason.h"
#include "shared/tablecode_line.h"

namespace quad {
namespace {

// Widths up to this many digits keep 10^width inside 64 bits.
constexpr int kWidestNumericCompare = 18;

std::int64_t powerOfTen(int exponent) {
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

int decimalLength(std::int32_t value) {
  char text[16];
  return static_cast<int>(std::to_chars(text, text + sizeof text, value).ptr - text);
}

// Compares the keys of two codes whose entries after the order all lie in
// [0, 10^width): each such entry is exactly `width` characters of key, whose
// text order is their numeric order, and the first r of those characters
// are the entry divided by 10^(width - r). `budget` is how many key
// characters after the order's count.
int compareFitted(const BouwkampCode& a, const BouwkampCode& b, int width, std::int64_t budget) {
  for (std::size_t k = 1; k < a.size() && budget > 0; ++k) {
    std::int64_t x = a[k];
    std::int64_t y = b[k];
    if (budget < width) {
      const std::int64_t cut = powerOfTen(width - static_cast<int>(budget));
      x /= cut;
      y /= cut;
    }
    if (x != y) return x < y ? -1 : 1;
    budget -= width;
  }
  return 0;
}

// The most characters one entry's key text takes: 11 for the text of a
// 32-bit value, up to 9 of padding.
constexpr std::size_t kKeyEntryRoom = 24;

// Writes the key text of `entry` at `out` and returns its end.
char* writeKeyEntry(char* out, std::int32_t entry, int digitWidth) {
  char text[16];
  const char* end = std::to_chars(text, text + sizeof text, entry).ptr;
  const int length = static_cast<int>(end - text);
  for (int i = length; i < digitWidth; ++i) *out++ = '0';
  return std::copy(static_cast<const char*>(text), end, out);
}

// The comparison key of a code, made a block at a time as it is read.
class KeyText {
 public:
  KeyText(const BouwkampCode& code, int digitWidth) : code_(code), digitWidth_(digitWidth) {
    fill();
  }

  // The next characters of the key; empty at its end.
  std::string_view next() const { return {begin_, end_}; }
  // Moves past `count` characters of next().
  void skip(std::size_t count) {
    begin_ += count;
    if (begin_ == end_) fill();
  }

 private:
  void fill() {
    begin_ = end_ = text_;
    while (entry_ < code_.size() && end_ + kKeyEntryRoom <= text_ + sizeof text_) {
      end_ = writeKeyEntry(end_, code_[entry_++], digitWidth_);
    }
  }

  const BouwkampCode& code_;
  int digitWidth_;
  std::size_t entry_ = 0;
  char text_[4096];
  char* begin_;
  char* end_;
};

// Compares the first `length` characters of the comparison keys of `a` and
// `b` by character code without holding either key.
int compareKeys(const BouwkampCode& a, const BouwkampCode& b, int digitWidth, std::size_t length) {
  KeyText x(a, digitWidth);
  KeyText y(b, digitWidth);
  while (length > 0) {
    const std::string_view p = x.next();
    const std::string_view q = y.next();
    const std::size_t count = std::min({p.size(), q.size(), length});
    if (count == 0) return p.size() == q.size() ? 0 : p.size() < q.size() ? -1 : 1;
    const int order = p.substr(0, count).compare(q.substr(0, count));
    if (order != 0) return order < 0 ? -1 : 1;
    x.skip(count);
    y.skip(count);
    length -= count;
  }
  return 0;
}

}  // namespace

int digitWidth(std::int32_t width, std::int32_t height) {
  std::int32_t m = std::max(width, height);
  int digits = 1;
  while (m >= 10) {
    m /= 10;
    ++digits;
  }
  return digits;
}

Orientation CanonicalCoder::canonicalCode(const OrientationCodes& codes, int digitWidth) {
  const std::size_t n = codes[0].size();
  if (n == 0) return 1;
  // The fast way needs one order for all eight codes (its key text is then a
  // common prefix) and every later entry exactly digitWidth characters long.
  bool fitted = digitWidth <= kWidestNumericCompare;
  const std::int64_t limit = fitted ? powerOfTen(digitWidth) : 0;
  for (const BouwkampCode& code : codes) {
    if (!fitted) break;
    fitted = code.size() == n && code[0] == codes[0][0];
    for (std::size_t k = 1; k < n && fitted; ++k) fitted = code[k] >= 0 && code[k] < limit;
  }
  if (!fitted) return greatestByKeys(codes, digitWidth);

  const std::int64_t budget =
      static_cast<std::int64_t>(n) * digitWidth - std::max(digitWidth, decimalLength(codes[0][0]));
  int best = 0;
  for (int r = 1; r < kOrientationCount; ++r) {
    if (compareFitted(codes[r], codes[best], digitWidth, budget) > 0) best = r;
  }
  return best + 1;
}

Orientation CanonicalCoder::greatestByKeys(const OrientationCodes& codes, int digitWidth) {
  // Every key holds at least digitWidth characters an entry.
  const std::size_t length = codes[0].size() * static_cast<std::size_t>(digitWidth);
  int best = 0;
  for (int r = 1; r < kOrientationCount; ++r) {
    if (compareKeys(codes[r], codes[best], digitWidth, length) > 0) best = r;
  }
  return best + 1;
}

Orientation CanonicalCoder::quickCanonical(int digitWidth) {
  const BouwkampCode& code = work_.code;
  const std::vector<PlacedSquare>& squares = work_.tiling.squares;
  const std::size_t n = code.size();
  if (n < 4 || digitWidth > kWidestNumericCompare) return 0;
  // canonicalCode would compare these codes as numbers (every entry after the
  // order fits the width; the eight codes hold the same entries), and the
  // width, the height and the first element in full.
  const std::int64_t limit = powerOfTen(digitWidth);
  for (std::size_t k = 1; k < n; ++k) {
    if (code[k] < 0 || code[k] >= limit) return 0;
  }
  const std::int64_t budget =
      static_cast<std::int64_t>(n) * digitWidth - std::max(digitWidth, decimalLength(code[0]));
  if (budget < 3 * std::int64_t{digitWidth}) return 0;

  // The leaders after three entries: orientations 1 to 4 read width, height,
  // 5 to 8 height, width; then each its first element.
  const Placement placement = findings_.tilesRectangle ? Placement::kTiling : Placement::kAnyhow;
  std::array<std::int32_t, kOrientationCount> first;
  lister_.firstSizes(squares, placement, first);
  auto leadsOver = [&](int a, int b) {
    const std::int32_t a1 = a >= 4 ? code[2] : code[1];
    const std::int32_t a2 = a >= 4 ? code[1] : code[2];
    const std::int32_t b1 = b >= 4 ? code[2] : code[1];
    const std::int32_t b2 = b >= 4 ? code[1] : code[2];
    if (a1 != b1) return a1 > b1 ? 1 : -1;
    if (a2 != b2) return a2 > b2 ? 1 : -1;
    if (first[a] != first[b]) return first[a] > first[b] ? 1 : -1;
    return 0;
  };
  int leader = 0;
  for (int r = 1; r < kOrientationCount; ++r) {
    if (leadsOver(r, leader) > 0) leader = r;
  }
  // Only orientations level with the leader can be canonical; the lowest of
  // the greatest wins, as in canonicalCode.
  int chosen = -1;
  for (int r = 0; r < kOrientationCount; ++r) {
    if (leadsOver(r, leader) != 0) continue;
    lister_.list(r + 1, code[0], code[1], code[2], squares, listed_, placement);
    if (chosen < 0 || compareFitted(listed_, best_, digitWidth, budget) > 0) {
      chosen = r;
      best_.swap(listed_);
    }
  }
  return chosen + 1;
}

SkipReason CanonicalCoder::canonicalLine(std::string_view line) {
  const SkipReason skip = readTilingLine(line, Separators::kBlanked, 3, work_, &findings_);
  if (!skip.empty()) return skip;
  const BouwkampCode& code = work_.code;
  if (std::max(code[1], code[2]) < 1) return skip_reason::kWidthAndHeightBelowOne;
  const int width = digitWidth(code[1], code[2]);
  chosen_ = quickCanonical(width);
  if (chosen_ == 0) chosen_ = greatestListed(width);
  record_.clear();
  writeTablecode(best_, record_);
  return {};
}

Orientation CanonicalCoder::greatestListed(int digitWidth) {
  // As greatestByKeys, with two codes held instead of eight: each code is
  // listed in turn and kept while it is the greatest.
  const BouwkampCode& code = work_.code;
  const Placement placement = findings_.tilesRectangle ? Placement::kTiling : Placement::kAnyhow;
  const std::size_t length = code.size() * static_cast<std::size_t>(digitWidth);
  int best = 0;
  for (int r = 0; r < kOrientationCount; ++r) {
    lister_.list(r + 1, code[0], code[1], code[2], work_.tiling.squares, listed_, placement);
    if (r == 0 || compareKeys(listed_, best_, digitWidth, length) > 0) {
      best = r;
      best_.swap(listed_);
    }
  }
  return best + 1;
}

}  // namespace quad
