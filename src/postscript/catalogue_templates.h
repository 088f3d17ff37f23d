// The fixed pieces of a catalogue document, and its four page layouts.
//
// A catalogue document is one PostScript program. Its fixed pieces, in the
// order a document uses them:
//
//   document header   "%!PS-Adobe-3.0", "%%Creator: ...", then the
//                     creation-date label and the run's date line, then
//                     "%%Title: ..." without a line end
//   pages label       "%%Pages: ", completed with " " + pages + "\n"
//   prolog body       comments, "%%BeginProlog", and the procedures up to the
//                     base font of BouwkampRender
//   title procedure   RenderTitle of the page layout, and its call
//   prolog end        the drawing steps of BouwkampRender, page-end,
//                     "%%EndProlog"
//   page label        "%%Page: ", completed with " " + p + " " + p + "\n"
//   page head         "pagebegin" and the opening of the layout's page array
//   page tail         the closing of the page array, the walk over the
//                     page's cells, "page-end"
//   trailer           "%%Trailer", "%%EOF"
//
// The prolog defines pagebegin, which on every page defines mergestr,
// BouwkampRender and page-end. BouwkampRender takes, from the bottom of the
// stack to its top, linethick, scaling, ypos, xpos, the tiling's number
// string and its title array; it places every square the way rebuildTiling
// does, with the y axis pointing up, and draws the squares with their sizes
// and the title. The page array holds two elements a cell: the title array,
// whose first element is the order, and the number string "order width
// height sizes...".
#ifndef QUAD_POSTSCRIPT_CATALOGUE_TEMPLATES_H_
#define QUAD_POSTSCRIPT_CATALOGUE_TEMPLATES_H_

#include <string_view>

namespace quad::catalogue {

// The document header: the text before the run's date line, the creation-date
// label (ending with one blank, no line end) and the title line after the
// date line (no line end).
extern const std::string_view kHeaderOpening;
extern const std::string_view kCreationDateLabel;
extern const std::string_view kHeaderTitle;

// "%%Pages: " and "%%Page: ", each ending with one blank and no line end.
extern const std::string_view kPagesLabel;
extern const std::string_view kPageLabel;

// The prolog around the layout's title procedure.
extern const std::string_view kPrologBody;
extern const std::string_view kPrologEnd;

// "%%Trailer" and "%%EOF", each with its line end.
extern const std::string_view kTrailer;

// The placeholder cell of a partial page: a square of 202 cut into four
// squares of 101, title line and number line, each with its line end.
extern const std::string_view kFillerCode;

}  // namespace quad::catalogue

namespace quad {

// One of the four ways to lay tilings on a page.
struct PageLayout {
  char letter;                      // o, s, d or t
  int tilingsPerPage;               // 1, 6, 12 or 20
  std::string_view outputSuffix;    // "1pp.ps" ...
  std::string_view titleProcedure;  // defines RenderTitle and calls it
  int titleString;                  // 30 or 255: the length of its str and tmpstr
  std::string_view pageHead;        // "pagebegin" and the opening of the page array
  std::string_view pageTail;        // closes the array and draws its cells
};

// The layouts in the order their letters are tested: o, s, d, t.
extern const PageLayout kPageLayouts[4];

}  // namespace quad

#endif  // QUAD_POSTSCRIPT_CATALOGUE_TEMPLATES_H_
