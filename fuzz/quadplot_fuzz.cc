// quadplot's work on one line: its catalogue entry, a title array and a
// number string, each checked to be PostScript literals that read as
// intended: every bracket and backslash of the line escaped, nothing
// spilling out of its string. The skip reason must tell what the entry
// shows, and the line written a few times must give, through the pages,
// the document assembled in memory, or one without entries when it is
// skipped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "postscript/catalogue_document.h"
#include "shared/skip_reason.h"
#include "support/catalogue_document_model.h"
#include "support/catalogue_entry_model.h"

namespace {

// Reads one string literal at the front of `text` (from its "(" to its ")")
// and removes it; aborts when the literal does not end on the line or holds
// an unescaped bracket.
void takeLiteral(std::string_view& text) {
  if (text.empty() || text.front() != '(') std::abort();
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      if (++i == text.size()) std::abort();
      const char escaped = text[i];
      if (escaped != '\\' && escaped != '(' && escaped != ')') std::abort();
    } else if (text[i] == '(' || text[i] == '\n') {
      std::abort();
    } else if (text[i] == ')') {
      text.remove_prefix(i + 1);
      return;
    }
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the layout and how many times the entry is drawn.
  const char* const kLayoutWords[] = {"o", "s", "d", "t"};
  const int copies = 1 + data[0] / 4 % 25;
  const quad::PageLayout* layout = quad::selectPageLayout(kLayoutWords[data[0] % 4]);
  std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::EntryWork work;
  const bool isEntry = quad::formatEntry(line, work);
  // entrySkipReason never makes the entry: it must say "no numbers" exactly
  // for the lines formatEntry makes nothing of, and of the others what the
  // entry formatEntry made shows.
  const std::string_view reason = quad::entrySkipReason(line, *layout);
  if ((reason == quad::skip_reason::kNoNumbers) == isEntry) std::abort();
  // makeEntry, which the document's pass asks, agrees with both.
  static quad::EntryWork made;
  if (quad::makeEntry(line, *layout, made) != reason) std::abort();
  if (reason.empty() && (made.title != work.title || made.numbers != work.numbers)) std::abort();
  if (!isEntry) return 0;
  if (reason != quad::testing::modelSkipReason(work.title, work.numbers, layout->titleString)) {
    std::abort();
  }

  // The title array: "[" literals "]", each literal followed by one blank in
  // the starred form, joined by blanks in the default form of five.
  std::string_view title = work.title;
  if (title.empty() || title.front() != '[') std::abort();
  title.remove_prefix(1);
  while (!title.empty() && title.front() == '(') {
    takeLiteral(title);
    if (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  }
  if (title != "]") std::abort();
  // The number string: one literal holding a token at least.
  std::string_view numbers = work.numbers;
  if (numbers.substr(0, 2) == "()") std::abort();
  takeLiteral(numbers);
  if (!numbers.empty()) std::abort();

  // Through the pages, the line written a few times gives the document
  // the model assembles in memory. (A byte-order mark would be left out of
  // the first copy only.)
  if (line.starts_with("\xEF\xBB\xBF")) return 0;
  quad::testing::CatalogueModel model(*layout);
  std::vector<std::string> lines;
  for (int i = 0; i < copies; ++i) {
    model.add(line);
    lines.emplace_back(line);
  }
  std::string problems;
  const std::string written =
      quad::testing::writtenCatalogue(*layout, "14-12-2026\n", lines, problems);
  if (reason.empty()) {
    if (!problems.empty() || written != model.document("14-12-2026\n")) std::abort();
  } else if (written != quad::testing::CatalogueModel(*layout).document("14-12-2026\n")) {
    std::abort();
  }
  return 0;
}
