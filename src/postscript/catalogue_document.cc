#include "postscript/catalogue_document.h"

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

CodeLineCount countCodeLines(std::istream& in) {
  // A shortest length of 0 reads every line, so short ones do not end the count.
  CodeFileReader reader(in, 0);
  CodeLineCount count;
  while (reader.next()) {
    if (reader.line().size() < kShortestCodeLine) continue;
    ++count.lines;
    count.characters += static_cast<std::int64_t>(reader.line().size());
  }
  return count;
}

bool rewindInput(std::istream& in) {
  in.clear();
  in.seekg(0);
  return !in.fail();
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
  appendLine(document.entryList, work.title);
  appendLine(document.entryList, work.numbers);
  ++document.tilingCount;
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
  const PageLayout& layout = *document.layout;
  const int perPage = layout.tilingsPerPage;
  const CataloguePages pages = countPages(document.tilingCount, perPage);

  out << catalogue::kHeaderOpening << catalogue::kCreationDateLabel << document.dateLine
      << catalogue::kHeaderTitle << '\n';
  writeNumberedLabel(out, catalogue::kPagesLabel, pages.written, false);
  out << catalogue::kPrologBody << layout.titleProcedure << catalogue::kPrologEnd;

  // Entries are read back line by line from the start of the list.
  const std::string_view entries = document.entryList;
  std::size_t next = 0;
  auto writeEntry = [&](bool lastLineEnd) {
    std::size_t titleEnd = entries.find('\n', next) + 1;
    std::size_t numbersEnd = entries.find('\n', titleEnd);
    out << entries.substr(next, numbersEnd - next + (lastLineEnd ? 1 : 0));
    next = numbersEnd + 1;
  };

  for (std::int64_t page = 1; page <= pages.full; ++page) {
    writeNumberedLabel(out, catalogue::kPageLabel, page, true);
    out << layout.pageHead;
    // One a page: the tail's "] def" closes the array on the number line.
    for (int cell = 0; cell < perPage; ++cell) writeEntry(perPage > 1);
    out << layout.pageTail;
  }
  if (pages.partial) {
    writeNumberedLabel(out, catalogue::kPageLabel, pages.full + 1, true);
    out << layout.pageHead;
    for (std::int64_t cell = 0; cell < pages.remainder; ++cell) writeEntry(true);
    for (std::int64_t cell = pages.remainder; cell < perPage; ++cell) {
      out << catalogue::kFillerCode;
    }
    out << layout.pageTail;
  }
  out << catalogue::kTrailer;
}

}  // namespace quad
