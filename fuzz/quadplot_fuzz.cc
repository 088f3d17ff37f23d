// quadplot's work on one line: its catalogue entry, a title array and a
// number string, each checked to be PostScript literals that read as
// intended: every bracket and backslash of the line escaped, nothing
// spilling out of its string.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "postscript/catalogue_document.h"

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
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::EntryWork work;
  quad::PlotDocument document;
  if (!quad::buildEntry(line, work, document)) {
    if (document.tilingCount != 0 || !document.entryList.empty()) std::abort();
    return 0;
  }
  if (document.tilingCount != 1) std::abort();
  std::string_view entry = document.entryList;
  // The title array: "[" literals "]", each literal followed by one blank in
  // the starred form, joined by blanks in the default form of five.
  if (entry.empty() || entry.front() != '[') std::abort();
  entry.remove_prefix(1);
  while (!entry.empty() && entry.front() == '(') {
    takeLiteral(entry);
    if (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
  }
  if (entry.substr(0, 2) != "]\n") std::abort();
  entry.remove_prefix(2);
  // The number string: one literal on its own line, holding a token at least.
  if (entry.substr(0, 2) == "()") std::abort();
  takeLiteral(entry);
  if (entry != "\n") std::abort();
  return 0;
}
