#include "postscript/catalogue_document.h"

#include <algorithm>
#include <limits>

#include "shared/code_file.h"
#include "shared/code_line.h"
#include "shared/skip_reason.h"

namespace quad {
namespace {

// Escapes for a PostScript string literal, so that no text of a line can end
// the literal early.
void appendEscaped(std::string& out, std::string_view token) {
  std::size_t from = 0;
  for (std::size_t at; (at = token.find_first_of("\\()", from)) != std::string_view::npos;) {
    out.append(token.substr(from, at - from));
    out.push_back('\\');
    out.push_back(token[at]);
    from = at + 1;
  }
  out.append(token.substr(from));
}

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

void appendLine(std::string& out, std::string_view text) {
  out.append(text);
  out.push_back('\n');
}

void writeNumberedLabel(std::ostream& out, std::string_view label, std::int64_t number,
                        bool twice) {
  std::string line(label);
  line.push_back(' ');
  appendNumber(line, number);
  if (twice) {
    line.push_back(' ');
    appendNumber(line, number);
  }
  line.push_back('\n');
  out << line;
}

}  // namespace

const PageLayout* selectPageLayout(std::string_view word) {
  const PageLayout* chosen = nullptr;
  for (const PageLayout& layout : kPageLayouts) {
    if (word.find(layout.letter) != std::string_view::npos) chosen = &layout;
  }
  return chosen;
}

CodeLineCount countCodeLines(ByteSource& in) {
  // A shortest length of 0 reads every line, so short ones do not end the count.
  CodeFileReader reader(in, 0);
  CodeLineCount count;
  while (reader.next()) {
    if (reader.line().size() < kShortestCodeLine && !reader.tooLong()) continue;
    ++count.lines;
    count.characters += static_cast<std::int64_t>(reader.line().size());
  }
  return count;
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

bool buildEntry(std::string_view line, EntryWork& work, PlotDocument& document) {
  if (!formatEntry(line, work)) return false;
  appendLine(document.entryList, work.title);
  appendLine(document.entryList, work.numbers);
  ++document.tilingCount;
  return true;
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

CataloguePages countPages(std::int64_t tilingCount, int perPage) {
  CataloguePages pages;
  pages.full = tilingCount / perPage;
  pages.remainder = tilingCount - pages.full * perPage;
  pages.partial = perPage > 1 && pages.remainder > 0;
  pages.written = pages.full + (pages.partial ? 1 : 0);
  return pages;
}

void assembleDocument(const PlotDocument& document, std::ostream& out) {
  CatalogueWriter writer(document, document.tilingCount, out);
  writer.begin();
  // Entries are read back line by line from the start of the list.
  const std::string_view entries = document.entryList;
  std::size_t next = 0;
  for (std::int64_t k = 0; k < document.tilingCount; ++k) {
    const std::size_t titleEnd = entries.find('\n', next);
    const std::size_t numbersEnd = entries.find('\n', titleEnd + 1);
    writer.entry(entries.substr(next, titleEnd - next),
                 entries.substr(titleEnd + 1, numbersEnd - titleEnd - 1));
    next = numbersEnd + 1;
  }
  writer.end();
}

CatalogueWriter::CatalogueWriter(const PlotDocument& document, std::int64_t tilingCount,
                                 std::ostream& out)
    : layout_(*document.layout),
      dateLine_(document.dateLine),
      pages_(countPages(tilingCount, document.layout->tilingsPerPage)),
      out_(out) {}

void CatalogueWriter::begin() {
  out_ << catalogue::kHeaderOpening << catalogue::kCreationDateLabel << dateLine_
       << catalogue::kHeaderTitle << '\n';
  writeNumberedLabel(out_, catalogue::kPagesLabel, pages_.written, false);
  out_ << catalogue::kPrologBody << layout_.titleProcedure << catalogue::kPrologEnd;
}

void CatalogueWriter::entry(std::string_view title, std::string_view numbers) {
  const int perPage = layout_.tilingsPerPage;
  const std::int64_t cell = written_ % perPage;
  if (cell == 0) {
    writeNumberedLabel(out_, catalogue::kPageLabel, written_ / perPage + 1, true);
    out_ << layout_.pageHead;
  }
  out_ << title << '\n' << numbers;
  // One a page: the tail's "] def" closes the array on the number line.
  if (perPage > 1) out_ << '\n';
  ++written_;
  if (cell + 1 == perPage) out_ << layout_.pageTail;
}

void CatalogueWriter::end() {
  const int perPage = layout_.tilingsPerPage;
  if (pages_.partial) {
    if (written_ % perPage == 0) {
      // Only when fewer entries came than were counted.
      writeNumberedLabel(out_, catalogue::kPageLabel, written_ / perPage + 1, true);
      out_ << layout_.pageHead;
    }
    for (std::int64_t cell = written_ % perPage; cell < perPage; ++cell) {
      out_ << catalogue::kFillerCode;
    }
    out_ << layout_.pageTail;
  }
  out_ << catalogue::kTrailer;
}

}  // namespace quad
