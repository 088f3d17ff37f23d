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
// A code file is read once: the pages of the lines that can be drawn are
// written as they come, and the document, whose header needs their number,
// is then assembled around them.
//
// The document, in order: the header with the run's date, "%%Pages:  P", the
// prolog with the layout's title procedure, then every page (page label
// "%%Page:  p p", page head, its entries, page tail), then the trailer. A
// partial last page is made up to a full one with filler cells.
#ifndef QUAD_POSTSCRIPT_CATALOGUE_DOCUMENT_H_
#define QUAD_POSTSCRIPT_CATALOGUE_DOCUMENT_H_

#include <cstdint>
#include <ctime>
#include <functional>
#include <istream>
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

// The creation date of a document: day, month and year in full, joined by
// "-", without leading zeros, and a newline ("5-4-2013\n").
std::string dateLine(const std::tm& date);

// The dateLine of today, in the local time zone: the creation date of a
// document made now.
std::string todayDateLine();

// A catalogue in the making: its layout, its date and its number of entries.
struct PlotDocument {
  const PageLayout* layout = nullptr;
  std::string dateLine;
  std::int64_t tilingCount = 0;
  std::int64_t pageTextSize = 0;  // bytes of its pages, as writePages wrote them
};

// Buffers reused by formatEntry from line to line.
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

// entrySkipReason and formatEntry at once: the skip_reason text for `line`
// and, when it is empty, the entry in `work`. A line of plain numbers (up to
// 64 KiB, no other character before the first "*", none of 10 digits or more
// or with a leading zero) is read in one pass; no allocation once `work` has
// grown.
std::string_view makeEntry(std::string_view line, const PageLayout& layout, EntryWork& work);

// Told of every line that makes no entry: its number, counted from 1, and
// the skip_reason text that says why.
using SkippedLine = std::function<void(std::int64_t lineNumber, std::string_view reason)>;

// The one pass over a code file. Reads `in` to its end, or to a read error,
// and treats every line of 2 characters or more (shorter ones, empty ones
// included, are passed over and do not end the input): the entry of a line
// the document can draw on pages of its layout goes on the pages written to
// `pages`; every other line goes to `skipped`, in input order, a line too
// long to hold with "longer than 64 MiB". Sets the document's tilingCount
// and pageTextSize.
void writePages(ByteSource& in, PlotDocument& document, std::ostream& pages,
                const SkippedLine& skipped);

// The pages of a document of `tilingCount` tilings, `perPage` a page.
struct CataloguePages {
  std::int64_t full = 0;       // pages of perPage tilings of the input
  std::int64_t remainder = 0;  // tilings on the partial page
  bool partial = false;        // a last page made up with filler cells
  std::int64_t written = 0;    // pages in the document
};
CataloguePages countPages(std::int64_t tilingCount, int perPage);

// The number of pages of `document` once its pages are written: the one
// its header gives.
std::int64_t pageCount(const PlotDocument& document);

// Writes the whole document to `out`: its header and prolog, the
// document.pageTextSize bytes of `pages` as writePages wrote them, copied in
// blocks, and its trailer. Returns false, the document unfinished, when
// `pages` ends before.
bool assembleDocument(const PlotDocument& document, std::istream& pages, std::ostream& out);

}  // namespace quad

#endif  // QUAD_POSTSCRIPT_CATALOGUE_DOCUMENT_H_
