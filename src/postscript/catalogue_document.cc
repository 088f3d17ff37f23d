#include "postscript/catalogue_document.h"

#include <utility>

#include "shared/code_file.h"
#include "shared/code_line.h"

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

bool hasEntryNumbers(std::string_view line) {
  // The first token formatEntry would see, as it cuts the line: a token of
  // the code part is a number (the code part holds no "*"); otherwise the
  // first token from the star on is one unless it is "*" itself.
  auto firstToken = [](std::string_view text, Separators separators) {
    std::string_view first;
    bool found = false;
    forEachToken(text, separators, [&](std::string_view token) {
      if (!found) first = token;
      found = true;
    });
    return std::make_pair(found, first);
  };
  const CodeLine parts = splitAtStar(line);
  if (parts.starPosition == 0) {
    const auto [found, token] = firstToken(line, Separators::kKept);
    return found && token != "*";
  }
  if (firstToken(parts.codePart, Separators::kBlanked).first) return true;
  if (parts.starPosition == std::string_view::npos) return false;
  const auto [found, token] = firstToken(line.substr(parts.starPosition), Separators::kKept);
  return found && token != "*";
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

  const CodeLine parts = splitAtStar(line);
  if (parts.starPosition == 0) {
    // Nothing stands before the star: the whole line is the title tail, read once.
    forEachToken(line, Separators::kKept, take);
  } else {
    // Commas and brackets separate the numbers of Bouwkamp code; the title
    // tail keeps them. The tail starts at the star itself, so a free-standing
    // star is a "*" token and a glued one (*21) an ordinary token.
    forEachToken(parts.codePart, Separators::kBlanked, take);
    if (parts.starPosition != std::string_view::npos) {
      forEachToken(line.substr(parts.starPosition), Separators::kKept, take);
    }
  }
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
