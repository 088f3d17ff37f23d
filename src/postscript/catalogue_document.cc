#include "postscript/catalogue_document.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "shared/code_file.h"
#include "shared/code_line.h"
#include "shared/skip_reason.h"

namespace quad {
namespace {

// The characters a PostScript string literal holds only behind a backslash.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> table{};
  table['\\'] = table['('] = table[')'] = true;
  return table;
}();

// Escapes for a PostScript string literal, so that no text of a line can end
// the literal early.
void appendEscaped(std::string& out, std::string_view token) {
  std::size_t from = 0;
  for (std::size_t at = 0; at < token.size(); ++at) {
    if (!kEscaped[static_cast<unsigned char>(token[at])]) continue;
    out.append(token.data() + from, at - from);
    out.push_back('\\');
    from = at;
  }
  out.append(token.data() + from, token.size() - from);
}

// The pages' text is written and read back in blocks of this size.
constexpr std::size_t kPageTextBlock = std::size_t{1} << 18;

// Ghostscript reads no number of more digits than this (cvi stops).
constexpr std::size_t kLongestNumber = 1023;
// Ghostscript makes no string longer than this: a longer literal, or the
// number string with the blank BouwkampRender appends, stops it.
constexpr std::int64_t kLongestString = std::int64_t{1} << 24;
// While the title array is read, its elements wait on Ghostscript's operand
// stack (300,000 objects) beside the page's earlier cells.
constexpr std::int64_t kMostTitleElements = 250000;
// The value of a run of digits too long for any count of sizes.
constexpr std::uint64_t kHugeValue = std::numeric_limits<std::uint64_t>::max();

// The value of `token` when it is made of the digits 0-9 alone, saturated
// at kHugeValue; false for an empty token or one with any other character.
bool digitsValue(std::string_view token, std::uint64_t& value) {
  if (token.empty()) return false;
  value = 0;
  for (char c : token) {
    const unsigned digit = static_cast<unsigned char>(c - '0');
    if (digit > 9) return false;
    value = value > (kHugeValue - 9) / 10 ? kHugeValue : value * 10 + digit;
  }
  return true;
}

// Calls `take(token)` for every token of `line` as its entry reads them:
// the code part's with commas and brackets as blanks, then the title tail's
// from the first "*" on, where a free-standing star is a "*" token and a
// glued one (*21) an ordinary token. A line that begins with "*" is all
// title and gives none.
template <typename Take>
void forEachEntryToken(std::string_view line, Take&& take) {
  if (!line.empty() && line.front() == '*') return;
  const CodeLine parts = splitAtStar(line);
  forEachToken(parts.codePart, Separators::kBlanked, take);
  if (parts.starPosition != std::string_view::npos) {
    forEachToken(line.substr(parts.starPosition), Separators::kKept, take);
  }
}

// The characters of a code part as the plain reading sees them: kInToken
// above the character the number string takes, a separator's a blank. Any
// character but a digit or a separator is taken as NUL, which no number holds.
constexpr unsigned kInToken = 1 << 8;
constexpr std::array<std::uint16_t, 256> kCodeCharacter = [] {
  std::array<std::uint16_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const char character = static_cast<char>(c);
    const bool separator = isCodeWhiteSpace(character) || c == ',' || c == '(' || c == ')';
    table[c] = static_cast<std::uint16_t>(c >= '0' && c <= '9' ? kInToken | c
                                          : separator          ? ' '
                                                               : kInToken);
  }
  return table;
}();

// A longer line is checked before its entry is made, so that a line skipped
// takes no more memory than the line itself.
constexpr std::size_t kLongestPlainLine = std::size_t{1} << 16;

// Numbers of up to 9 digits without a leading zero: none is 0 or beyond 32
// bits, and the order is read without care for overflow.
constexpr std::size_t kLongestPlainNumber = 9;

// The numbers of `joined` (tokens of digits and NULs, one blank between
// each two) when they are all plain: their count, else -1. Reads the text
// eight characters a step; a blank (0x20) is the one character of the eight
// without bit 4, a "0" (0x30) the one digit whose low four bits are 0.
std::int64_t countPlainNumbers(std::string_view joined) {
  static_assert(std::endian::native == std::endian::little,
                "a word's first character is its low byte");
  constexpr std::uint64_t kBit4 = 0x1010101010101010;
  constexpr std::uint64_t kLowBits = 0x0F0F0F0F0F0F0F0F;
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  std::int64_t blanks = 0;
  unsigned notPlain = 0;
  // Digits since the last blank; the text begins as if after one.
  unsigned run = 0;
  std::uint64_t blankBefore = kBit4 & 0xFF;
  auto read = [&](std::uint64_t word) {
    notPlain |= ((word - kOnes) & ~word & (kOnes << 7)) != 0;  // a NUL
    const std::uint64_t blank = ~word & kBit4;
    const std::uint64_t zero = ~((word & kLowBits) + kLowBits) & word & kBit4;
    notPlain |= (zero & ((blank << 8) | blankBefore)) != 0;
    blankBefore = blank >> 56;
    // One per blank, summed in the top byte.
    blanks += static_cast<std::int64_t>(((blank >> 4) * kOnes) >> 56);
    // A run of 10 digits crosses at least one word's start.
    notPlain |= run + static_cast<unsigned>(std::countr_zero(blank) / 8) > kLongestPlainNumber;
    run = blank == 0 ? run + 8 : static_cast<unsigned>(std::countl_zero(blank) - 3) / 8;
  };
  std::size_t at = 0;
  for (; at + 8 <= joined.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, joined.data() + at, 8);
    read(word);
  }
  std::uint64_t last = 0x2020202020202020;
  std::memcpy(&last, joined.data() + at, joined.size() - at);
  read(last);
  // The blanks filling out the last word.
  blanks -= static_cast<std::int64_t>(8 - (joined.size() - at));
  return notPlain != 0 ? -1 : blanks + 1;
}

// The number string of `codePart` when its tokens are all plain numbers:
// "(" and the numbers joined by single blanks and ")" in `numbers`, their
// count returned. -1, `numbers` then undefined, for any other code part;
// the general reading tells what is wrong with it. One branch-free pass: a
// separator ending a token writes a blank, any other one is overwritten.
std::int64_t plainNumberString(std::string_view codePart, std::string& numbers) {
  numbers.resize(codePart.size() + 2);
  char* const first = numbers.data();
  char* written = first + 1;
  unsigned afterToken = 0;
#pragma GCC unroll 4
  for (const char character : codePart) {
    const unsigned kind = kCodeCharacter[static_cast<unsigned char>(character)];
    const unsigned inToken = kind >> 8;
    *written = static_cast<char>(kind);
    written += inToken | afterToken;
    afterToken = inToken;
  }
  if (written == first + 1) return -1;
  // The blank after the last token, unless the line ended in one.
  if (afterToken == 0) --written;
  const std::string_view joined(first + 1, static_cast<std::size_t>(written - first - 1));
  const std::int64_t count = countPlainNumbers(joined);
  first[0] = '(';
  *written++ = ')';
  numbers.resize(static_cast<std::size_t>(written - first));
  return count;
}

// The value of a plain number.
std::uint64_t plainValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

// The skip_reason of a line with the plain number string `numbers` of
// `count` numbers, count at least 3, and its title array made in `title`
// from `tail` (from the first "*" on; empty without one). False, leaving the
// line to the general reading, when the tail's first token is no "*" token.
bool plainEntryReason(std::string_view numbers, std::int64_t count, std::string_view tail,
                      const PageLayout& layout, std::string& title, std::string_view& reason) {
  // "(order width height ...)": the three are plain numbers.
  std::string_view header[3];
  std::size_t from = 1;
  for (std::string_view& token : header) {
    const std::size_t blank = std::min(numbers.find(' ', from), numbers.size() - 1);
    token = numbers.substr(from, blank - from);
    from = blank + 1;
  }
  const std::uint64_t order = plainValue(header[0]);
  // The tokens, a blank between each two and the blank appended when drawn.
  const bool numberStringTooLong = static_cast<std::int64_t>(numbers.size()) - 1 > kLongestString;
  title.clear();
  if (tail.empty()) {
    title.append("[(").append(header[0]).append(") (:) (").append(header[1]);
    title.append(") (x) (").append(header[2]).append(")]");
    reason = order != static_cast<std::uint64_t>(count - 3) ? skip_reason::kOrderAndSizesDiffer
             : numberStringTooLong                          ? skip_reason::kNumberStringTooLong
                                                            : std::string_view{};
    return true;
  }
  bool lead = true;
  bool lone = true;
  std::string_view firstElement;
  std::int64_t elements = 0;
  std::int64_t elementCharacters = 0;
  std::size_t longestElement = 0;
  forEachToken(tail, Separators::kKept, [&](std::string_view token) {
    if (lead) {
      lead = false;
      lone = token == "*";
      title.push_back('[');
      return;
    }
    if (token == "*") {
      title.resize(1);
      firstElement = {};
      elements = 0;
      elementCharacters = 0;
      longestElement = 0;
      return;
    }
    if (elements++ == 0) firstElement = token;
    elementCharacters += static_cast<std::int64_t>(token.size());
    longestElement = std::max(longestElement, token.size());
    title.push_back('(');
    appendEscaped(title, token);
    title.append(") ");
  });
  if (!lone) return false;
  title.push_back(']');
  std::uint64_t titleOrder = 0;
  if (order != static_cast<std::uint64_t>(count - 3)) {
    reason = skip_reason::kOrderAndSizesDiffer;
  } else if (!digitsValue(firstElement, titleOrder) || titleOrder != order) {
    reason = skip_reason::kTitleWithoutOrder;
  } else if (longestElement > static_cast<std::size_t>(layout.titleString)) {
    reason = skip_reason::kTitleElementTooLong;
  } else if (numberStringTooLong) {
    reason = skip_reason::kNumberStringTooLong;
  } else if (elements > kMostTitleElements ||
             layout.titleString + elements + elementCharacters > kLongestString) {
    reason = skip_reason::kTitleTooLong;
  } else {
    reason = {};
  }
  return true;
}

// label + " " + number, with " " + number again when `twice`, and a newline.
void appendNumberedLabel(std::string& out, std::string_view label, std::int64_t number,
                         bool twice) {
  char blankAndNumber[24] = {' '};
  const char* end = std::to_chars(blankAndNumber + 1, std::end(blankAndNumber), number).ptr;
  out.append(label);
  for (int i = twice ? 2 : 1; i > 0; --i)
    out.append(blankAndNumber, static_cast<std::size_t>(end - blankAndNumber));
  out.push_back('\n');
}

// The pages of a catalogue written entry by entry, each page opened before
// its first entry and closed after its last, through one block of text.
class PageText {
 public:
  PageText(const PageLayout& layout, std::ostream& out) : layout_(layout), out_(out) {
    block_.reserve(kPageTextBlock);
  }

  void add(const EntryWork& entry) {
    const int perPage = layout_.tilingsPerPage;
    if (entries_ % perPage == 0) {
      appendNumberedLabel(label_.erase(), catalogue::kPageLabel, entries_ / perPage + 1, true);
      append(label_);
      append(layout_.pageHead);
    }
    append(entry.title);
    append("\n");
    append(entry.numbers);
    // One a page: the tail's "] def" closes the array on the number line.
    if (perPage > 1) append("\n");
    if (++entries_ % perPage == 0) append(layout_.pageTail);
  }

  // Makes up a partial last page with filler cells and writes out the rest.
  void finish() {
    const std::int64_t onLastPage = entries_ % layout_.tilingsPerPage;
    if (onLastPage > 0) {
      for (std::int64_t cell = onLastPage; cell < layout_.tilingsPerPage; ++cell) {
        append(catalogue::kFillerCode);
      }
      append(layout_.pageTail);
    }
    flush();
  }

  std::int64_t entries() const { return entries_; }
  std::int64_t size() const { return written_ + static_cast<std::int64_t>(block_.size()); }

 private:
  void append(std::string_view text) {
    if (text.size() > kPageTextBlock - block_.size()) {
      flush();
      if (text.size() >= kPageTextBlock) {
        write(text);
        return;
      }
    }
    block_.append(text);
  }
  void flush() {
    write(block_);
    block_.clear();
  }
  void write(std::string_view text) {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    written_ += static_cast<std::int64_t>(text.size());
  }

  const PageLayout& layout_;
  std::ostream& out_;
  std::string block_;
  std::string label_;
  std::int64_t entries_ = 0;
  std::int64_t written_ = 0;  // of the text before block_
};

}  // namespace

const PageLayout* selectPageLayout(std::string_view word) {
  const PageLayout* chosen = nullptr;
  for (const PageLayout& layout : kPageLayouts) {
    if (word.find(layout.letter) != std::string_view::npos) chosen = &layout;
  }
  return chosen;
}

std::string dateLine(const std::tm& date) {
  std::string line;
  appendNumber(line, date.tm_mday);
  line.push_back('-');
  appendNumber(line, date.tm_mon + 1);
  line.push_back('-');
  appendNumber(line, std::int64_t{date.tm_year} + 1900);
  line.push_back('\n');
  return line;
}

std::string todayDateLine() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return dateLine(local);
}

std::string_view entrySkipReason(std::string_view line, const PageLayout& layout) {
  std::int64_t numbers = 0;
  std::int64_t numberCharacters = 0;
  std::size_t longestNumber = 0;
  std::uint64_t order = 0;
  bool notANumber = false;
  bool zero = false;
  bool beyond32Bits = false;
  std::string_view header[3];
  // The title after the last "*" token, when there is one.
  bool starred = false;
  std::string_view firstElement;
  std::int64_t elements = 0;
  std::int64_t elementCharacters = 0;
  std::size_t longestElement = 0;
  forEachEntryToken(line, [&](std::string_view token) {
    if (token == "*") {
      starred = true;
      firstElement = {};
      elements = 0;
      elementCharacters = 0;
      longestElement = 0;
      return;
    }
    if (starred) {
      if (elements++ == 0) firstElement = token;
      elementCharacters += static_cast<std::int64_t>(token.size());
      longestElement = std::max(longestElement, token.size());
      return;
    }
    std::uint64_t value = 0;
    if (!digitsValue(token, value)) {
      notANumber = true;
    } else if (numbers == 0) {
      order = value;
    } else {
      // The height alone may be 0: nothing divides by it.
      zero = zero || (value == 0 && numbers != 2);
      beyond32Bits = beyond32Bits || value > std::numeric_limits<std::int32_t>::max();
    }
    if (numbers < 3) header[numbers] = token;
    ++numbers;
    numberCharacters += static_cast<std::int64_t>(token.size());
    longestNumber = std::max(longestNumber, token.size());
  });

  if (numbers == 0) return skip_reason::kNoNumbers;
  if (notANumber) return skip_reason::kNotANumber;
  if (numbers < 3) return skip_reason::kFewerThanThree;
  if (order != static_cast<std::uint64_t>(numbers - 3)) return skip_reason::kOrderAndSizesDiffer;
  if (zero) return skip_reason::kWidthOrSizeZero;
  if (!starred) {
    // The default title: order, ":", width, "x", height.
    firstElement = header[0];
    elements = 5;
    elementCharacters =
        static_cast<std::int64_t>(header[0].size() + header[1].size() + header[2].size() + 2);
    longestElement = std::max({header[0].size(), header[1].size(), header[2].size()});
  }
  std::uint64_t titleOrder = 0;
  if (!digitsValue(firstElement, titleOrder) || titleOrder != order) {
    return skip_reason::kTitleWithoutOrder;
  }
  if (longestElement > static_cast<std::size_t>(layout.titleString)) {
    return skip_reason::kTitleElementTooLong;
  }
  if (beyond32Bits) return skip_reason::kBeyond32Bits;
  if (longestNumber > kLongestNumber) return skip_reason::kNumberTooLong;
  // The tokens, a blank between each two and the blank appended when drawn.
  if (numberCharacters + numbers > kLongestString) return skip_reason::kNumberStringTooLong;
  // Every element after a blank, in front of the title string's fill.
  if (elements > kMostTitleElements ||
      layout.titleString + elements + elementCharacters > kLongestString) {
    return skip_reason::kTitleTooLong;
  }
  return {};
}

bool formatEntry(std::string_view line, EntryWork& work) {
  std::string_view firstTokens[3];
  int tokensSeen = 0;
  int numbersSeen = 0;
  bool starred = false;
  work.numbers.clear();
  work.numbers.push_back('(');
  auto take = [&](std::string_view token) {
    if (tokensSeen < 3) firstTokens[tokensSeen++] = token;
    if (token == "*") {
      // Each "*" token starts the title afresh and ends the numbers for good.
      starred = true;
      work.title.clear();
      work.title.push_back('[');
      return;
    }
    if (starred) {
      work.title.push_back('(');
      appendEscaped(work.title, token);
      work.title.append(") ");
      return;
    }
    if (numbersSeen++ > 0) work.numbers.push_back(' ');
    appendEscaped(work.numbers, token);
  };

  forEachEntryToken(line, take);
  if (numbersSeen == 0) return false;

  work.numbers.push_back(')');
  if (starred) {
    work.title.push_back(']');
  } else {
    work.title.clear();
    work.title.append("[(");
    appendEscaped(work.title, firstTokens[0]);
    work.title.append(") (:) (");
    appendEscaped(work.title, firstTokens[1]);
    work.title.append(") (x) (");
    appendEscaped(work.title, firstTokens[2]);
    work.title.append(")]");
  }
  return true;
}

std::string_view makeEntry(std::string_view line, const PageLayout& layout, EntryWork& work) {
  if (!line.empty() && line.front() != '*' && line.size() <= kLongestPlainLine) {
    const std::size_t star = line.find('*');
    const std::string_view codePart = line.substr(0, star);
    const std::string_view tail = star == std::string_view::npos ? "" : line.substr(star);
    const std::int64_t count = plainNumberString(codePart, work.numbers);
    std::string_view reason;
    if (count >= 3 && plainEntryReason(work.numbers, count, tail, layout, work.title, reason)) {
      return reason;
    }
  }
  const std::string_view reason = entrySkipReason(line, layout);
  if (reason.empty()) formatEntry(line, work);
  return reason;
}

CataloguePages countPages(std::int64_t tilingCount, int perPage) {
  CataloguePages pages;
  pages.full = tilingCount / perPage;
  pages.remainder = tilingCount - pages.full * perPage;
  pages.partial = perPage > 1 && pages.remainder > 0;
  pages.written = pages.full + (pages.partial ? 1 : 0);
  return pages;
}

std::int64_t pageCount(const PlotDocument& document) {
  return countPages(document.tilingCount, document.layout->tilingsPerPage).written;
}

void writePages(ByteSource& in, PlotDocument& document, std::ostream& pages,
                const SkippedLine& skipped) {
  // A shortest length of 0 reads every line, so short ones do not end the input.
  CodeFileReader reader(in, 0);
  const PageLayout& layout = *document.layout;
  EntryWork work;
  PageText text(layout, pages);
  while (reader.next()) {
    if (reader.line().size() < kShortestCodeLine && !reader.tooLong()) continue;
    const std::string_view skip =
        reader.tooLong() ? skip_reason::kLongerThan64MiB : makeEntry(reader.line(), layout, work);
    if (!skip.empty()) {
      skipped(reader.lineNumber(), skip);
      continue;
    }
    text.add(work);
  }
  text.finish();
  document.tilingCount = text.entries();
  document.pageTextSize = text.size();
}

bool assembleDocument(const PlotDocument& document, std::istream& pages, std::ostream& out) {
  const PageLayout& layout = *document.layout;
  std::string header(catalogue::kHeaderOpening);
  header.append(catalogue::kCreationDateLabel).append(document.dateLine);
  header.append(catalogue::kHeaderTitle).push_back('\n');
  appendNumberedLabel(header, catalogue::kPagesLabel, pageCount(document), false);
  header.append(catalogue::kPrologBody).append(layout.titleProcedure);
  header.append(catalogue::kPrologEnd);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::vector<char> block(kPageTextBlock);
  for (std::int64_t left = document.pageTextSize; left > 0;) {
    pages.read(block.data(), static_cast<std::streamsize>(std::min<std::int64_t>(
                                 left, static_cast<std::int64_t>(block.size()))));
    if (pages.gcount() == 0) return false;
    out.write(block.data(), pages.gcount());
    left -= pages.gcount();
  }
  out << catalogue::kTrailer;
  return true;
}

}  // namespace quad
