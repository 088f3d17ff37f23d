/*
 * Holds the fixed PostScript text of a catalogue document as string constants, and binds each page
 * layout to its own title procedure, page head and page tail in kPageLayouts. The four title
 * procedures are spliced together from shared macros, which are undefined again after use. A
 * document writes the header pieces, the pages label, kPrologBody, the layout's title procedure
 * and kPrologEnd, then for each page its label, head, entries and tail, and last kTrailer. The
 * title procedure and kPrologEnd sit inside the BouwkampRender and pagebegin that kPrologBody
 * leaves open, so the pieces only work in this order.
 */
#include "postscript/catalogue_templates.h"

// Every piece is written one document line per literal, so that blanks, TABs
// and line ends stand where the reader can see them.

namespace quad::catalogue {

// Ends with a line end, so the kCreationDateLabel that follows starts a fresh line.
const std::string_view kHeaderOpening =
    "%!PS-Adobe-3.0\n"
    "%%Creator: quad suite developers (see README.md); mergestr: quad suite developers\n";

// The trailing blank separates the label from the dateLine text, which brings its own line end:
// "%%CreationDate: 5-4-2013\n".
const std::string_view kCreationDateLabel = "%%CreationDate: ";

// Has no line end: whatever is written next lands on the same line unless a line end is written
// first.
const std::string_view kHeaderTitle = "%%Title: Squared Rectangles, Squared Squares";

// Completed with " " + pages + "\n", it gives two blanks before the count: 3 pages make "%%Pages:
// 3\n".
const std::string_view kPagesLabel = "%%Pages: ";

// Page 2 becomes "%%Page:  2 2\n": the page's label and its ordinal are the same number.
const std::string_view kPageLabel = "%%Page: ";

// pagebegin stays open to the end of the prolog; BouwkampRender stays open
// through the title procedure into the prolog end.
const std::string_view kPrologBody =
    "% Bouwkamp code, a notation for squared rectangle and squared square tilings; "
    "Bouwkamp code is named after C. J. Bouwkamp, who introduced it\n"
    "% BouwkampRender, the rendering code for squared rectangles and squared squares; "
    "written by the quad suite developers\n"
    "% order(sum(n)) width height element1 element2 .... element n\n"
    "% Title; For rectangles; order width height.  \n"
    "% Title; For squared squares; identifier order width height discoverer year\n"
    "%%BeginProlog\n"
    "/pagebegin {\n"
    "gsave\n"
    "0 setgray\n"
    ".1 setlinewidth\n"
    "/str 30 string def\n"
    "/tmpstr 30 string def\n"
    "/textscalefactor { 30 } def\n"
    "% string a, string b: a new string holding a followed by b\n"
    "/mergestr {\n"
    "  dup length 2 index length add string\n"
    "  dup 3 index length 4 -1 roll putinterval\n"
    "  dup 0 4 -1 roll putinterval\n"
    "} def\n"
    "% linethick scaling ypos xpos BouwkampString BouwkampTitle: places and\n"
    "% draws one tiling and its title. Squares are numbered 1 to order in code\n"
    "% order; the y axis points up, the first row has its tops at RectHeight.\n"
    "/BouwkampRender {\n"
    "  /BouwkampTitle exch def\n"
    "  /BouwkampString exch def\n"
    "  /xpos exch def\n"
    "  /ypos exch def\n"
    "  /scaling exch def\n"
    "  /linethick exch def\n"
    "  /order BouwkampTitle 0 get cvi def\n"
    "  /Size order 1 add array def\n"
    "  /Left order 1 add array def\n"
    "  /Right order 1 add array def\n"
    "  /Top order 1 add array def\n"
    "  /Bottom order 1 add array def\n"
    "  /Boundary order 1 add array def\n"
    "  /j 1 def\n"
    "  /startx 0 def\n"
    "  /starty 0 def\n"
    "  /startrow true def\n"
    "  /BoundaryWidth 0 def\n"
    "  /s () def\n"
    "  /headercount 0 def\n"
    "  % placesquare: puts square j at the gap (startx, starty), or right of\n"
    "  % square j-1 while a group is open. A square is exposed (Boundary > 0)\n"
    "  % until a square placed below overlaps it; BoundaryWidth sums the sizes\n"
    "  % of the squares the open group has covered.\n"
    "  /placesquare {\n"
    "    startrow\n"
    "      { Left j startx put }\n"
    "      { Left j Left j 1 sub get Size j 1 sub get add put }\n"
    "    ifelse\n"
    "    /startrow false def\n"
    "    Right j Left j get Size j get add put\n"
    "    Top j starty put\n"
    "    Bottom j starty Size j get sub put\n"
    "    Boundary j j put\n"
    "    1 1 j 1 sub {\n"
    "      /k exch def\n"
    "      Boundary k get 0 gt\n"
    "      Top j get Bottom k get eq and\n"
    "      Left j get Right k get lt and\n"
    "      Left k get Right j get lt and {\n"
    "        /BoundaryWidth BoundaryWidth Size k get add def\n"
    "        Boundary k k neg put\n"
    "      } if\n"
    "    } for\n"
    "    % The group is closed: the next gap lies under the highest exposed\n"
    "    % bottom edge, at the leftmost exposed square of that height.\n"
    "    Right j get startx BoundaryWidth add sub 0 eq {\n"
    "      /startrow true def\n"
    "      /BoundaryWidth 0 def\n"
    "      /starty 0 def\n"
    "      1 1 j {\n"
    "        /m exch def\n"
    "        Boundary m get 0 gt {\n"
    "          Bottom m get starty gt {\n"
    "            /starty Bottom m get def\n"
    "            /startx Left m get def\n"
    "          } if\n"
    "          Bottom m get starty eq Left m get startx lt and {\n"
    "            /startx Left m get def\n"
    "          } if\n"
    "        } if\n"
    "      } for\n"
    "    } {\n"
    "      /startrow false def\n"
    "    } ifelse\n"
    "  } def\n"
    "  % takenumber: the header numbers set the rectangle, every later one is\n"
    "  % the size of the next square.\n"
    "  /takenumber {\n"
    "    headercount 3 lt {\n"
    "      headercount 1 eq {\n"
    "        dup /RectWidth exch def /BoundaryWidth exch def\n"
    "      } {\n"
    "        headercount 2 eq {\n"
    "          dup /RectHeight exch def /starty exch def\n"
    "        } {\n"
    "          pop\n"
    "        } ifelse\n"
    "      } ifelse\n"
    "      /headercount headercount 1 add def\n"
    "    } {\n"
    "      Size j 3 -1 roll put\n"
    "      placesquare\n"
    "      /j j 1 add def\n"
    "    } ifelse\n"
    "  } def\n"
    "  % A blank ends the last number too; every character other than a digit\n"
    "  % ends a number.\n"
    "  /BouwkampString BouwkampString ( ) mergestr def\n"
    "  BouwkampString {\n"
    "    dup 48 ge 1 index 57 le and {\n"
    "      1 string dup 0 4 -1 roll put\n"
    "      s exch mergestr /s exch def\n"
    "    } {\n"
    "      pop\n"
    "      s cvi\n"
    "      /s () def\n"
    "      takenumber\n"
    "    } ifelse\n"
    "  } forall\n"
    "  % xleft ytop side: the outline of one square from its top-left corner,\n"
    "  % right, down, left and up, labelled with its size.\n"
    "  /square {\n"
    "    /side exch def\n"
    "    /ytop exch def\n"
    "    /xleft exch def\n"
    "    /sizeoffont 14 side log ceiling sub def\n"
    "    /adj 4.5 side 1 add log ceiling mul side mul\n"
    "      sizeoffont side log ceiling 4 add mul div def\n"
    "    newpath\n"
    "    xleft ytop moveto\n"
    "    4 { side 0 rlineto -90 rotate } repeat\n"
    "    closepath\n"
    "    side 2.5 div adj sub side 1.6 div neg rmoveto\n"
    "    gsave\n"
    "    scaletext\n"
    "    showsize\n"
    "    grestore\n"
    "    stroke\n"
    "  } def\n"
    "  /scaletext {\n"
    "    /Times-Roman findfont sizeoffont scalefont setfont\n"
    "    side textscalefactor div dup scale\n"
    "  } def\n"
    "  /showsize { side str cvs show } def\n"
    "/Times-Roman findfont 24 scalefont setfont\n"
    "\n";

// The title procedures differ in font, string length and position; the
// 1-a-page one builds on the 30-character tmpstr of pagebegin. All of them
// put every title element, after a blank, in front of tmpstr's fill
// characters, and show the result ending at the layout's position.
#define QUAD_TITLE_OPENING \
  "  /RenderTitle {\n"     \
  "    scaling dup scale\n"
// Defines str and tmpstr anew at 255 characters, replacing pagebegin's 30-character ones. The
// 1-a-page procedure has these lines commented out, so its layout's title string stays 30. A title
// element longer than str makes cvs fail.
#define QUAD_TITLE_STRINGS    \
  "    /str 255 string def\n" \
  "    /tmpstr 255 string def\n"
// Walks the title from its last element to its first, each time putting the element's text and
// then a blank in front of tmpstr. For [(9) (:) (33)] the string grows to " 33", then " : 33",
// then " 9 : 33", each followed by tmpstr's fill characters.
#define QUAD_TITLE_WALK                                                 \
  "    BouwkampTitle length 1 sub -1 0 {\n"                             \
  "      /token exch def\n"                                             \
  "      /tmpstr BouwkampTitle token get str cvs tmpstr mergestr def\n" \
  "      /tmpstr ( ) tmpstr mergestr def\n"                             \
  "    } for\n"
// RenderTitle is defined and called at once, so the title is drawn while BouwkampRender runs,
// before kPrologEnd draws the squares.
#define QUAD_TITLE_CLOSING \
  "    tmpstr show\n"      \
  "  } def\n"              \
  "RenderTitle\n"          \
  "\n"

// clang-format off
const std::string_view kTitleOnePerPage =
    QUAD_TITLE_OPENING
    "    % /str 255 string def\n"
    "    % /tmpstr 255 string def\n"
    QUAD_TITLE_WALK
    "    280 2.1 tmpstr length mul sub 270 moveto\n"
    QUAD_TITLE_CLOSING;

// The title's start moves left by 2.1 for every character of tmpstr, fill included: " 9 : 33" with
// 255 fill characters is 262 long, giving x = 800 - 550.2 = 249.8, at y 80.
const std::string_view kTitleSixPerPage =
    QUAD_TITLE_OPENING
    QUAD_TITLE_STRINGS
    QUAD_TITLE_WALK
    "    800 2.1 tmpstr length mul sub 80 moveto\n"
    QUAD_TITLE_CLOSING;

// Same as the 6-a-page procedure except for the y of 100.
const std::string_view kTitleTwelvePerPage =
    QUAD_TITLE_OPENING
    QUAD_TITLE_STRINGS
    QUAD_TITLE_WALK
    "    800 2.1 tmpstr length mul sub 100 moveto\n"
    QUAD_TITLE_CLOSING;

// Sets a 36-point font in place of the 24-point one kPrologBody ends with, and moves the title's
// start left by 2.2 a character from 750.
const std::string_view kTitleTwentyPerPage =
    QUAD_TITLE_OPENING
    "    /Times-Roman findfont 36 scalefont setfont\n"
    QUAD_TITLE_STRINGS
    QUAD_TITLE_WALK
    "    750 2.2 tmpstr length mul sub 80 moveto\n"
    QUAD_TITLE_CLOSING;
// clang-format on

#undef QUAD_TITLE_OPENING
#undef QUAD_TITLE_STRINGS
#undef QUAD_TITLE_WALK
#undef QUAD_TITLE_CLOSING

// Completes BouwkampRender. It moves the origin to xpos ypos and scales so that the rectangle's
// width spans 440 units. It sets the line width to linethick times 5.5^(ln RectWidth)/RectWidth,
// so 0.02 and a width of 112 give about 0.56. The loop draws squares 1 to order, as Size holds
// order + 1 entries with index 0 unused. page-end's grestore matches pagebegin's gsave, and the
// last def closes pagebegin, so BouwkampRender and page-end exist only once pagebegin has run.
const std::string_view kPrologEnd =
    "  xpos ypos translate\n"
    "  440 RectWidth div dup scale\n"
    "  5.5 RectWidth ln exp RectWidth div linethick mul setlinewidth\n"
    "  1 1 Size length 1 sub {\n"
    "    /x exch def\n"
    "    Left x get Top x get Size x get square\n"
    "  } for\n"
    "\n"
    "} def % BouwkampRender\n"
    "/page-end {\n"
    "grestore\n"
    "showpage\n"
    "} def\n"
    "} def % pagebegin\n"
    "%%EndProlog\n";

// Ends the document after the last page's tail.
const std::string_view kTrailer =
    "%%Trailer\n"
    "%%EOF\n";

// Meets every entry rule: order 4 is the count of sizes after width and height. The first 101
// square takes the top left corner, the second fills the row and closes it at width 202, and the
// next gap falls under the first, at (0, 101).
const std::string_view kFillerCode =
    "[(4) (:) (202)(x)(202)]\n"
    "(4 202 202 101 101 101 101)\n";

namespace {

// Calls pagebegin, which opens a gsave, then opens an array named for the layout; the page's
// entries fill it and the tail closes it with "] def".
const std::string_view kHeadOnePerPage =
    "pagebegin\n"
    " /SingleBk [\n";

// The 6-a-page array, read two elements a cell by kTailSixPerPage.
const std::string_view kHeadSixPerPage =
    "pagebegin\n"
    " /SixBk [\n";

// The 12-a-page array, read by kTailTwelvePerPage.
const std::string_view kHeadTwelvePerPage =
    "pagebegin\n"
    " /TwelveBk [\n";

// The 20-a-page array, read by kTailTwentyPerPage.
const std::string_view kHeadTwentyPerPage =
    "pagebegin\n"
    " /TwentyBk [\n";

// The tails carry the quirks of their layouts: the 6-a-page title line opens
// with a blank, the 20-a-page render line has no TAB, and the grestore line
// is a blank and a TAB.
const std::string_view kTailOnePerPage =
    "] def\n"
    "\t/THIStitle SingleBk 0 get def\n"
    "\t/THISarray SingleBk 1 get def\n"
    "\t.02 1 320 75 THISarray THIStitle BouwkampRender\n"
    "page-end\n";

// Draws 3 rows of 2 cells: each cell moves 270 right, and after a row the origin moves back 540
// and down 270. inc steps by 2, reading the title at inc and the number string at inc + 1, so the
// array must hold all 12 elements. A get past its end would stop the document, so a partial page
// needs its filler cells. gsave and grestore keep one cell's scaling from reaching the next.
const std::string_view kTailSixPerPage =
    "] def\n"
    "/inc 0 def\n"
    "-260 510 translate\n"
    "100 1000 moveto\n"
    "3{\n"
    "  2 {\n"
    "\t270 0 translate\n"
    "\tgsave\n"
    " /THIStitle SixBk inc get def\n"
    "\t/THISarray SixBk inc 1 add get def\n"
    "\t.02 0.47 144 72 THISarray THIStitle BouwkampRender\n"
    "\t/inc inc 2 add def\n"
    " \tgrestore\n"
    "  } repeat\n"
    " -540 -270 translate\n"
    "} repeat\n"
    "page-end\n";

// 4 rows of 3 cells, 190 apart, reading 24 array elements; each row ends by moving back 570 and
// down 190.
const std::string_view kTailTwelvePerPage =
    "] def\n"
    "/inc 0 def\n"
    "-190 570 translate\n"
    "100 1000 moveto\n"
    "4{\n"
    "  3 {\n"
    "\t190 0 translate\n"
    "\tgsave\n"
    "\t/THIStitle TwelveBk inc get def\n"
    "\t/THISarray TwelveBk inc 1 add get def\n"
    "\t.02 0.32 144 72 THISarray THIStitle BouwkampRender\n"
    "\t/inc inc 2 add def\n"
    " \tgrestore\n"
    "  } repeat\n"
    " -570 -190 translate\n"
    "} repeat\n"
    "page-end\n";

// 5 rows of 4 cells, 140 apart, reading 40 array elements; each row ends by moving back 560 and
// down 140.
const std::string_view kTailTwentyPerPage =
    "] def\n"
    "/inc 0 def\n"
    "-132 600 translate\n"
    "100 1000 moveto\n"
    "5{\n"
    "  4 {\n"
    "\t140 0 translate\n"
    "\tgsave\n"
    "\t/THIStitle TwentyBk inc get def\n"
    "\t/THISarray TwentyBk inc 1 add get def\n"
    ".02 0.24 144 72 THISarray THIStitle BouwkampRender\n"
    "\t/inc inc 2 add def\n"
    " \tgrestore\n"
    "  } repeat\n"
    " -560 -140 translate\n"
    "} repeat\n"
    "page-end\n";

}  // namespace
}  // namespace quad::catalogue

namespace quad {

// Listed in the order selectPageLayout tests letters, so the last of o, s, d and t present in a
// word wins. titleString, which bounds a title element's length, is 30 only for the 1-a-page
// layout, whose title procedure keeps pagebegin's 30-character strings.
const PageLayout kPageLayouts[4] = {
    {'o', 1, "1pp.ps", catalogue::kTitleOnePerPage, 30, catalogue::kHeadOnePerPage,
     catalogue::kTailOnePerPage},
    {'s', 6, "6pp.ps", catalogue::kTitleSixPerPage, 255, catalogue::kHeadSixPerPage,
     catalogue::kTailSixPerPage},
    {'d', 12, "12pp.ps", catalogue::kTitleTwelvePerPage, 255, catalogue::kHeadTwelvePerPage,
     catalogue::kTailTwelvePerPage},
    {'t', 20, "20pp.ps", catalogue::kTitleTwentyPerPage, 255, catalogue::kHeadTwentyPerPage,
     catalogue::kTailTwentyPerPage},
};

}  // namespace quad
