#include "shared/code_line.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#include "shared/digit_run.h"
#include "shared/int_range.h"

namespace quad {

CodeLine splitAtStar(std::string_view line) {
  const std::size_t star = line.find('*');
  if (star == std::string_view::npos) return {line, {}, star};
  std::string_view title = line.substr(star + 1);
  if (star == 0) return {line, title, star};
  std::size_t codeEnd = star;
  if (isCodeWhiteSpace(line[star - 1])) --codeEnd;
  return {line.substr(0, codeEnd), title, star};
}

void blankSeparators(std::string& text) {
  for (char& c : text) {
    if (c == ',' || c == '(' || c == ')') c = ' ';
  }
}

const char* readNumber(const char* first, const char* last, std::int64_t& value) {
  const char* digits = first;
  const bool negative = digits != last && *digits == '-';
  if (digits != last && (*digits == '+' || negative)) ++digits;
  const char* const end = readDigitRun(digits, last, value);
  if (negative) value = -value;
  return end == digits ? first : end;
}

std::int32_t convertToken(std::string_view token) {
  std::int64_t value;
  readNumber(token.data(), token.data() + token.size(), value);
  return clampToInt32(value);
}

namespace {

// For every character: whether it ends a token, with separators kept and
// with them blanked.
struct SeparatorTable {
  bool kept[256] = {};
  bool blanked[256] = {};
  constexpr SeparatorTable() {
    for (int c = 0; c < 256; ++c) {
      kept[c] = isCodeWhiteSpace(static_cast<char>(c));
      blanked[c] = kept[c] || c == ',' || c == '(' || c == ')';
    }
  }
};
constexpr SeparatorTable kSeparatorTable;

// Parses the tokens that start before `stop` one character at a time and
// returns the position after the last of them (or after the separators
// that reach `stop` or `end`). A token of digits alone, by far the most
// common, is converted on the way.
const char* parseTokens(const char* p, const char* stop, const char* end, const bool* isSeparator,
                        BouwkampCode& code) {
  while (true) {
    while (p != end && isSeparator[static_cast<unsigned char>(*p)]) ++p;
    if (p == end || p >= stop) return p;
    const char* const begin = p;
    // Digits are taken without readDigitRun's check on every one; a run of
    // more than nine, which could leave the range that check keeps to, is
    // read again with it. Unsigned, a long run wraps harmlessly.
    std::uint64_t digits = 0;
    for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p - '0')) <= 9; ++p) {
      digits = digits * 10 + digit;
    }
    if (p != begin && p - begin <= 9 && (p == end || isSeparator[static_cast<unsigned char>(*p)])) {
      code.push_back(static_cast<std::int32_t>(digits));
      continue;
    }
    std::int64_t value;
    p = readDigitRun(begin, end, value);
    if (p != begin && (p == end || isSeparator[static_cast<unsigned char>(*p)])) {
      code.push_back(clampToInt32(value));
      continue;
    }
    while (p != end && !isSeparator[static_cast<unsigned char>(*p)]) ++p;
    code.push_back(convertToken(std::string_view(begin, static_cast<std::size_t>(p - begin))));
  }
}

// Eight bytes at a time: the top bit of a byte marks it.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kTops = 0x8080808080808080ull;

// The bytes of `w` below 0x80 that are at least `least`.
constexpr std::uint64_t atLeast(std::uint64_t w, unsigned least) {
  return ((w & ~kTops) + kOnes * (0x80 - least)) & ~w & kTops;
}

// The bytes of `w` equal to `c`.
constexpr std::uint64_t equalTo(std::uint64_t w, unsigned c) {
  const std::uint64_t x = w ^ (kOnes * c);
  return ~(((x & ~kTops) + ~kTops) | x) & kTops;
}

// Byte i's mark as bit i.
constexpr std::uint64_t gatherMarks(std::uint64_t marks) {
  return ((marks >> 7) * 0x0102040810204080ull) >> 56;
}

// The separators of Bouwkamp code (blanks, commas and brackets) and the
// digits among 64 bytes, one bit a byte. `plain` is false when a control
// character is among them: the white space among them is then not told apart
// from the other control characters, and the block is parsed one character
// at a time.
struct BlockMarks {
  std::uint64_t separators = 0;
  std::uint64_t digits = 0;
  bool plain = true;
};

BlockMarks markBlock(const char* block) {
  BlockMarks marks;
  std::uint64_t controls = 0;
  for (int i = 0; i < 8; ++i) {
    std::uint64_t w;
    std::memcpy(&w, block + 8 * i, 8);
    const std::uint64_t blank = equalTo(w, ' ');
    controls |= ~atLeast(w, ' ') & ~w & kTops;
    const std::uint64_t separator =
        blank | equalTo(w, ',') | (atLeast(w, '(') & ~atLeast(w, ')' + 1));
    const std::uint64_t digit = atLeast(w, '0') & ~atLeast(w, '9' + 1);
    marks.separators |= gatherMarks(separator) << (8 * i);
    marks.digits |= gatherMarks(digit) << (8 * i);
  }
  marks.plain = controls == 0;
  return marks;
}

// The value of the `length` (1 to 8) digits at `p`, of which 8 bytes can be read.
std::int32_t convertDigits(const char* p, int length) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  // Digit values moved to the top bytes, then pairs, fours and eights joined.
  v = (v ^ (kOnes * '0')) << (64 - 8 * length);
  v = (v * 10 + (v >> 8)) & 0x00ff00ff00ff00ffull;
  v = (v * 100 + (v >> 16)) & 0x0000ffff0000ffffull;
  v = (v * 10000 + (v >> 32)) & 0xffffffffull;
  return static_cast<std::int32_t>(v);
}

constexpr std::ptrdiff_t kBlock = 64;

// Parses the tokens of Bouwkamp code that start among the 64 bytes at `p`,
// which must be where a token starts or after one has ended, and of which 72
// bytes can be read (the text ends at `end`, the bytes up to p + 72 past it
// are blanks).
// Returns where the next block starts: where a token runs past this one, or
// after it. Every token of at most eight digits that ends in the block is
// converted from its bytes at once: no branch depends on a number's length.
const char* parseBlock(const char* p, const char* end, BouwkampCode& code) {
  const bool* const isSeparator = kSeparatorTable.blanked;
  const BlockMarks marks = markBlock(p);
  if (!marks.plain) return parseTokens(p, p + kBlock, end, isSeparator, code);
  const std::uint64_t separator = marks.separators;
  const std::uint64_t separatorAfter = isSeparator[static_cast<unsigned char>(p[kBlock])];
  std::uint64_t starts = ~separator & (separator << 1 | 1);
  const std::uint64_t lasts = ~separator & (separator >> 1 | separatorAfter << 63);
  while (starts != 0) {
    const int first = std::countr_zero(starts);
    const std::uint64_t lastsAfter = lasts >> first;
    if (lastsAfter == 0) {
      // The token runs past the block: the next block starts with it, or,
      // when it is longer than a block, it is taken alone.
      return first != 0 ? p + first : parseTokens(p, p + 1, end, isSeparator, code);
    }
    const int length = std::countr_zero(lastsAfter) + 1;
    const std::uint64_t all = (std::uint64_t{2} << (length - 1)) - 1;
    if (length <= 8 && ((marks.digits >> first) & all) == all) {
      code.push_back(convertDigits(p + first, length));
    } else {
      code.push_back(convertToken(std::string_view(p + first, static_cast<std::size_t>(length))));
    }
    starts &= starts - 1;
  }
  return p + kBlock;
}

}  // namespace

void parseCodeLine(std::string_view codePart, Separators separators, BouwkampCode& code) {
  // The tokens of forEachToken, each converted by convertToken. Tablecode,
  // numbers with a blank between them, is parsed fastest one character at a
  // time; Bouwkamp code, with its brackets and commas, 64 bytes at a time,
  // the last bytes copied and blanks put after them.
  static_assert(std::endian::native == std::endian::little);
  const bool* isSeparator =
      separators == Separators::kBlanked ? kSeparatorTable.blanked : kSeparatorTable.kept;
  code.clear();
  // Tokens are at least one character and one separator apart.
  code.reserve(codePart.size() / 2 + 1);
  const char* p = codePart.data();
  const char* const end = p + codePart.size();
  if (separators == Separators::kKept) {
    parseTokens(p, end, end, isSeparator, code);
    return;
  }
  while (end - p >= kBlock + 8) p = parseBlock(p, end, code);
  if (p == end) return;
  // The rest is shorter than 72 bytes; a token may start up to there and
  // its block read 72 bytes on.
  char padded[2 * kBlock + 16];
  const std::size_t rest = static_cast<std::size_t>(end - p);
  std::memcpy(padded, p, rest);
  std::memset(padded + rest, ' ', sizeof padded - rest);
  const char* q = padded;
  const char* const paddedEnd = padded + rest;
  while (q < paddedEnd) q = parseBlock(q, paddedEnd, code);
}

void parseLeadingNumbers(std::string_view codePart, Separators separators, std::size_t count,
                         BouwkampCode& code) {
  const bool* isSeparator =
      separators == Separators::kBlanked ? kSeparatorTable.blanked : kSeparatorTable.kept;
  code.clear();
  const char* p = codePart.data();
  const char* const end = p + codePart.size();
  // One token at a time: parseTokens takes those that start before p + 1.
  while (code.size() < count) {
    while (p != end && isSeparator[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) return;
    p = parseTokens(p, p + 1, end, isSeparator, code);
  }
}

void appendNumber(std::string& out, std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace quad
