#include <gtest/gtest.h>

#include "fonts/stroke_font.hpp"
#include "fonts/text_layout.hpp"
#include "test_fonts.hpp"

namespace tessary::fonts {
namespace {

TextLayoutRequest request(double height) {
  TextLayoutRequest r;
  r.height = height;
  return r;
}

double box_width(const TextLayout& layout) { return layout.bounds[2] - layout.bounds[0]; }

TEST(TextLayout, AnEmptyTextIsOneEmptyLineOfTheBaseHeight) {
  const TextLayout empty = layout_text_runs("", request(2.0));
  EXPECT_EQ(empty.line_texts, (std::vector<std::string>{""}));
  EXPECT_TRUE(empty.runs.empty());
  EXPECT_EQ(box_width(empty), 0.0);
  EXPECT_NEAR(empty.bounds[1], -2.0, 1e-12);  // top at 0, baseline one height down
  TextLayoutRequest wrapped = request(2.0);
  wrapped.wrap_width = 30;
  EXPECT_EQ(box_width(layout_text_runs("", wrapped)), 30.0);
}

TEST(TextLayout, WrappingKeepsLongWordsAloneAndDropsLeadingBlanks) {
  TextLayoutRequest r = request(1.0);
  r.wrap_width = 1.5 * measure_stroke_text("a", 1.0, 1.0);
  const TextLayout layout = layout_text_runs("WWWWWWWW  a   b", r);
  ASSERT_EQ(layout.line_texts.size(), 3u);
  EXPECT_EQ(layout.line_texts[0], "WWWWWWWW");
  EXPECT_EQ(layout.line_texts[1], "a");
  EXPECT_EQ(layout.line_texts[2], "b");
  const TextLayout breaks = layout_text_runs("a   \\Pb", request(1.0));
  EXPECT_EQ(breaks.line_texts, (std::vector<std::string>{"a", "b"}));
}

TEST(TextLayout, StackedFractionShowsInTheLineText) {
  const TextLayout layout = layout_text_runs("1\\S1/2;", request(1.0));
  EXPECT_EQ(layout.line_texts[0], "11/2");
  const TextLayout diagonal = layout_text_runs("1\\S1#2;", request(1.0));
  EXPECT_EQ(diagonal.line_texts[0], "11/2");
  RunStyle base;
  const auto tokens = parse_inline_format("1\\S1/2;", base).tokens;
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(std::get<Token::Word>(tokens[0].value).pieces.size(), 2u);
}

TEST(TextLayout, AttachmentPlacesTheBoxAroundTheInsertionPoint) {
  TextLayoutRequest r = request(2.0);
  r.insertion = {100, 50};
  r.attachment = 0;  // counts as 1: top left
  const TextLayout top_left = layout_text_runs("AB", r);
  EXPECT_NEAR(top_left.bounds[0], 100.0, 1e-12);
  EXPECT_NEAR(top_left.bounds[3], 50.0, 1e-12);
  r.attachment = 12;  // counts as 9: bottom right
  const TextLayout bottom_right = layout_text_runs("AB", r);
  EXPECT_NEAR(bottom_right.bounds[2], 100.0, 1e-12);
  EXPECT_NEAR(bottom_right.bounds[1], 50.0, 1e-12);  // the baseline on the point
  EXPECT_NEAR(bottom_right.bounds[3], 52.0, 1e-12);
}

TEST(TextLayout, ExactSpacingIgnoresLargerLines) {
  TextLayoutRequest r = request(1.0);
  r.exact_spacing = true;
  const TextLayout exact = layout_text_runs("a\\P{\\H3;b}\\Pc", r);
  EXPECT_NEAR(exact.bounds[1], -(1.0 + 2 * 5.0 / 3.0), 1e-12);
  r.exact_spacing = false;
  const TextLayout at_least = layout_text_runs("a\\P{\\H3;b}\\Pc", r);
  EXPECT_NEAR(at_least.bounds[1], -(1.0 + 5.0 / 3.0 * 3 + 5.0 / 3.0), 1e-12);
}

TEST(TextLayout, RunsFollowColoursAndBracesRestoreStyles) {
  const TextLayout layout = layout_text_runs("a{\\C1;b}c\\C1;d\\c16711680;e", request(1.0));
  ASSERT_EQ(layout.runs.size(), 5u);
  EXPECT_EQ(layout.runs[0].color, RunColor{});
  EXPECT_EQ(layout.runs[1].color, RunColor{RunColor::Index{1}});
  EXPECT_EQ(layout.runs[2].color, RunColor{});
  EXPECT_EQ(layout.runs[3].color, RunColor{RunColor::Index{1}});
  EXPECT_EQ(layout.runs[4].color, (RunColor{RunColor::Rgb{0xFF0000}}));
  const TextLayout same = layout_text_runs("ab \\C3;c\\C3;d", request(1.0));
  EXPECT_EQ(same.runs.size(), 2u);
}

TEST(TextLayout, RightToLeftLinesAreReorderedAlone) {
  SKIP_WITHOUT_DEJAVU();
  TextLayoutRequest r = request(1.0);
  r.font = testing::dejavu_sans();
  const TextLayout layout = layout_text_runs("\u05D0\u05D1 abc\\Pabc \u05D0", r);
  ASSERT_EQ(layout.runs.size(), 1u);
  // Line one puts "abc" at the left; the glyph recorded for 'a' shows where.
  const auto& glyphs = layout.runs[0].glyphs.glyphs;
  const auto a_first = std::find_if(glyphs.begin(), glyphs.end(),
                                    [](const PlacedGlyph& g) { return g.code_point == U'a'; });
  ASSERT_NE(a_first, glyphs.end());
  EXPECT_NEAR(a_first->origin.x, 0.0, 1e-12);
  EXPECT_NEAR(a_first->origin.y, -1.0, 1e-12);
}

TEST(TextLayout, UnderlinedPiecesGetAStrokeUnderTheirWidth) {
  const TextLayout layout = layout_text_runs("\\Lab\\l", request(6.0));
  const double w = measure_stroke_text("ab", 6.0, 1.0);
  bool found = false;
  for (const auto& s : layout.runs[0].glyphs.strokes) {
    if (s.size() == 2 && s[0] == geom::Vec2{0, -6.0 - 1.2} && s[1] == geom::Vec2{w, -6.0 - 1.2}) {
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace tessary::fonts
