// Catalogue documents: a whole code file drawn as one PostScript document,
// 1, 6, 12 or 20 tilings a page.
//
// The program does no geometry. Every code line becomes an entry of two
// PostScript literals, each on a line of its own:
//
//   [(9) (:) (33) (x) (32)]              title array (default form)
//   (9 33 32 18 15 7 8 14 4 10 1 9)      number string
//
// and BouwkampRender, which the document carries, places and draws the
// squares. A line with a "*" token takes its title from the tokens after the
// last "*" token instead: «9 33 32 ... 9 * 9 : 112A» gives [(9) (:) (112A) ].
// A line whose first character is "*" is all title and makes no entry.
//
// BouwkampRender stops the whole document at a cell beyond its limits, so an
// entry is written only when, of its tokens as written before escaping,
//   - the number string holds three tokens or more, of the digits 0-9 only;
//   - the order (first token) is the count of sizes after width and height,
//     and neither the width nor any size is 0;
//   - the title's first element is the order in digits (leading zeros aside)
//     and no element is longer than the layout's title string (30 or 255);
//   - no number is above 2^31 - 1 (a label's font size reaches 0 from 10^13
//     on) or longer than 1023 digits, and the number string and the title
//     fit Ghostscript's longest string (2^24 characters, the title with its
//     blanks and fill) and the title's elements its operand stack.
//
// The document, in order: the header with the run's date, "%%Pages:  P", the
// prolog with the layout's title procedure, then every page (page label
// "%%Page:  p p", page head, its entries, page tail), then the trailer. A
// partial last page is made up to a full one with filler cells.
#ifndef QUAD_POSTSCRIPT_CATALOGUE_DOCUMENT_H_
#define QUAD_POSTSCRIPT_CATALOGUE_DOCUMENT_H_

#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>
#include <string_view>

#include "postscript/catalogue_templates.h"
#include "shared/code_file.h"

namespace quad {

// The layout that a layout word asks for: the word's lower-case letters o, s,
// d and t are tested in that order and the last one present wins ("dozen"
// gives 12 a page). Every other character is ignored; nullptr when the word
// holds none of the four.
const PageLayout* selectPageLayout(std::string_view word);

// The lines of `in` that have at least 2 characters, to the end of the input
// (shorter lines, empty ones included, neither count nor end the count; a
// line too long to hold counts), and their characters: room enough, with a
// little for every line, for the entries they become.
struct CodeLineCount {
  std::int64_t lines = 0;
  std::int64_t characters = 0;
};
CodeLineCount countCodeLines(ByteSource& in);

// The creation date of a document: day, month and year in full, joined by
// "-", without leading zeros, and a newline ("5-4-2013\n").
std::string dateLine(const std::tm& date);

// A catalogue in the making. Holds the entries as one text, two lines each.
struct PlotDocument {
  const PageLayout* layout = nullptr;
  std::string dateLine;
  std::string entryList;
  std::int64_t tilingCount = 0;  // entries in entryList
};

// Buffers reused by buildEntry from line to line.
struct EntryWork {
  std::string title;
  std::string numbers;
};

// Why the document could not draw the entry of `line` on pages of `layout`:
// the skip_reason text of the first limit above that the entry breaks, in
// the order listed, "no numbers" first. Empty when it can be drawn. Reads
// the line once and allocates nothing.
std::string_view entrySkipReason(std::string_view line, const PageLayout& layout);

// Makes the entry of one code line in `work`: its title array and its
// number string. The tokens before the first "*" token form the number
// string; backslashes and parentheses are escaped. Returns false when the
// number string would hold no token; `work` is then not an entry.
bool formatEntry(std::string_view line, EntryWork& work);

// Appends the entry of one code line to `document` and counts it, as
// formatEntry makes it, whether or not it can be drawn. Returns false, and
// appends nothing, for a line without numbers.
bool buildEntry(std::string_view line, EntryWork& work, PlotDocument& document);

// The pages of a document of `tilingCount` tilings, `perPage` a page.
struct CataloguePages {
  std::int64_t full = 0;       // pages of perPage tilings of the input
  std::int64_t remainder = 0;  // tilings on the partial page
  bool partial = false;        // a last page made up with filler cells
  std::int64_t written = 0;    // pages in the document
};
CataloguePages countPages(std::int64_t tilingCount, int perPage);

// Writes the whole document to `out`, a piece at a time. With one tiling a
// page the page tail follows on the number string's line.
void assembleDocument(const PlotDocument& document, std::ostream& out);

// Writes a document entry by entry, holding none of them: the header needs
// only the number of entries, known beforehand (a count pass over the
// input), and every entry goes to its page as it comes. The bytes are those
// of assembleDocument for the same entries.
class CatalogueWriter {
 public:
  // `document` gives the layout and the date; its entry list is not read.
  CatalogueWriter(const PlotDocument& document, std::int64_t tilingCount, std::ostream& out);

  // The header and the prolog.
  void begin();
  // The next entry; at most tilingCount of them.
  void entry(std::string_view title, std::string_view numbers);
  // The filler cells of a partial last page, the last page tail, the trailer.
  void end();

 private:
  const PageLayout& layout_;
  const std::string& dateLine_;
  CataloguePages pages_;
  std::ostream& out_;
  std::int64_t written_ = 0;  // entries so far
};

}  // namespace quad

#endif  // QUAD_POSTSCRIPT_CATALOGUE_DOCUMENT_H_
