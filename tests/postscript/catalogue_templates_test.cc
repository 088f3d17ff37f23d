// The fixed texts of catalogue documents, line by line, TABs and blanks included.
#include "postscript/catalogue_templates.h"

#include <string>
#include <string_view>

#include "gtest/gtest.h"

namespace quad {
namespace {

TEST(CataloguePieces, HeaderLabelsTrailerAndFiller) {
  // Only the header opening and the trailer end with a line end; the date, pages and page labels
  // end with a blank and the title ends with no line end.
  EXPECT_EQ(catalogue::kHeaderOpening,
            "%!PS-Adobe-3.0\n"
            "%%Creator: quad suite developers (see README.md); mergestr: quad suite developers\n");
  EXPECT_EQ(catalogue::kCreationDateLabel, "%%CreationDate: ");
  EXPECT_EQ(catalogue::kHeaderTitle, "%%Title: Squared Rectangles, Squared Squares");
  EXPECT_EQ(catalogue::kPagesLabel, "%%Pages: ");
  EXPECT_EQ(catalogue::kPageLabel, "%%Page: ");
  EXPECT_EQ(catalogue::kTrailer, "%%Trailer\n%%EOF\n");
  // The filler is a bracketed title followed by a numbers string of order 4: a 202 by 202 square
  // filled by four squares of 101, as 2 × 101 = 202.
  EXPECT_EQ(catalogue::kFillerCode, "[(4) (:) (202)(x)(202)]\n(4 202 202 101 101 101 101)\n");
}

TEST(CataloguePieces, PrologOpensAndClosesItsProcedures) {
  // Only the start and the end of the prolog body are compared, so text in its middle can change
  // without this test failing.
  const std::string_view body = catalogue::kPrologBody;
  const std::string opening =
      "% Bouwkamp code, a notation for squared rectangle and squared square tilings; Bouwkamp "
      "code is named after C. J. Bouwkamp, who introduced it\n"
      "% BouwkampRender, the rendering code for squared rectangles and squared squares; written "
      "by the quad suite developers\n"
      "% order(sum(n)) width height element1 element2 .... element n\n"
      "% Title; For rectangles; order width height.  \n"
      "% Title; For squared squares; identifier order width height discoverer year\n"
      "%%BeginProlog\n"
      "/pagebegin {\n"
      "gsave\n"
      "0 setgray\n"
      ".1 setlinewidth\n";
  EXPECT_EQ(body.substr(0, opening.size()), opening);
  const std::string_view baseFont = "\n/Times-Roman findfont 24 scalefont setfont\n\n";
  // The assertion stops the test before substr, because a body shorter than the font line would
  // make the unsigned start position wrap and substr throw std::out_of_range.
  ASSERT_GE(body.size(), baseFont.size());
  EXPECT_EQ(body.substr(body.size() - baseFont.size()), baseFont);

  // The prolog end closes BouwkampRender, defines page-end, then closes pagebegin, in that order.
  const std::string_view end = catalogue::kPrologEnd;
  const std::string closing =
      "\n\n"
      "} def % BouwkampRender\n"
      "/page-end {\n"
      "grestore\n"
      "showpage\n"
      "} def\n"
      "} def % pagebegin\n"
      "%%EndProlog\n";
  // As above, this guards the substr from a start position that wraps.
  ASSERT_GE(end.size(), closing.size());
  EXPECT_EQ(end.substr(end.size() - closing.size()), closing);
}

TEST(CataloguePieces, LayoutsHeadsAndTails) {
  struct Expected {
    char letter;
    int perPage;
    std::string_view suffix;
    std::string_view head;
    std::string_view tail;
  };
  // Rows follow the order of kPageLayouts, with 1, 6, 12 and 20 tilings per page; each tail walks
  // a grid of rows times columns (3×2, 4×3, 5×4) and steps inc by 2 per cell because the array
  // alternates a title and a numbers entry for each tiling.
  const Expected expected[] = {
      {'o', 1, "1pp.ps", "pagebegin\n /SingleBk [\n",
       "] def\n"
       "\t/THIStitle SingleBk 0 get def\n"
       "\t/THISarray SingleBk 1 get def\n"
       "\t.02 1 320 75 THISarray THIStitle BouwkampRender\n"
       "page-end\n"},
      {'s', 6, "6pp.ps", "pagebegin\n /SixBk [\n",
       "] def\n/inc 0 def\n-260 510 translate\n100 1000 moveto\n3{\n  2 {\n"
       "\t270 0 translate\n\tgsave\n"
       " /THIStitle SixBk inc get def\n"
       "\t/THISarray SixBk inc 1 add get def\n"
       "\t.02 0.47 144 72 THISarray THIStitle BouwkampRender\n"
       "\t/inc inc 2 add def\n \tgrestore\n  } repeat\n -540 -270 translate\n} repeat\n"
       "page-end\n"},
      {'d', 12, "12pp.ps", "pagebegin\n /TwelveBk [\n",
       "] def\n/inc 0 def\n-190 570 translate\n100 1000 moveto\n4{\n  3 {\n"
       "\t190 0 translate\n\tgsave\n"
       "\t/THIStitle TwelveBk inc get def\n"
       "\t/THISarray TwelveBk inc 1 add get def\n"
       "\t.02 0.32 144 72 THISarray THIStitle BouwkampRender\n"
       "\t/inc inc 2 add def\n \tgrestore\n  } repeat\n -570 -190 translate\n} repeat\n"
       "page-end\n"},
      {'t', 20, "20pp.ps", "pagebegin\n /TwentyBk [\n",
       "] def\n/inc 0 def\n-132 600 translate\n100 1000 moveto\n5{\n  4 {\n"
       "\t140 0 translate\n\tgsave\n"
       "\t/THIStitle TwentyBk inc get def\n"
       "\t/THISarray TwentyBk inc 1 add get def\n"
       ".02 0.24 144 72 THISarray THIStitle BouwkampRender\n"
       "\t/inc inc 2 add def\n \tgrestore\n  } repeat\n -560 -140 translate\n} repeat\n"
       "page-end\n"},
  };
  // The bound of 4 is fixed, so a layout added after these four would go unchecked.
  for (int i = 0; i < 4; ++i) {
    const PageLayout& layout = kPageLayouts[i];
    // Each failure inside the loop is tagged with the layout's letter.
    SCOPED_TRACE(expected[i].letter);
    EXPECT_EQ(layout.letter, expected[i].letter);
    EXPECT_EQ(layout.tilingsPerPage, expected[i].perPage);
    EXPECT_EQ(layout.outputSuffix, expected[i].suffix);
    EXPECT_EQ(layout.pageHead, expected[i].head);
    // The column steps add back up: 2 × 270 = 540, 3 × 190 = 570 and 4 × 140 = 560 are what each
    // row's return translate undoes.
    EXPECT_EQ(layout.pageTail, expected[i].tail);
    // Each title procedure defines RenderTitle, calls it, and ends with an empty line.
    EXPECT_TRUE(layout.titleProcedure.find("/RenderTitle {\n") != std::string_view::npos);
    EXPECT_TRUE(layout.titleProcedure.ends_with("\nRenderTitle\n\n"));
  }
}

}  // namespace
}  // namespace quad
