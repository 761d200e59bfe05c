// One-line layouts in a loaded face: the plain left-to-right path and the
// shaped bidirectional path.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "color/unicode_text.hpp"
#include "fonts/arabic_joining.hpp"
#include "fonts/glyph_shape.hpp"
#include "fonts/shaped_line.hpp"
#include "fonts/stroke_font.hpp"
#include "fonts/truetype_line.hpp"
#include "test_fonts.hpp"

namespace tessary::fonts {
namespace {

using testing::dejavu_sans;

double advance_of(char32_t c, double h) {
  const auto shape = GlyphShape::get(dejavu_sans(), false, c);
  return shape->advance * h / shape->cap_height;
}

double outline_min_x(const std::vector<Polyline>& outline) {
  double x = 1e300;
  for (const auto& contour : outline) {
    for (const auto& p : contour) x = std::min(x, p.x);
  }
  return x;
}

TEST(TrueTypeLine, EmptyTextsAndSpaces) {
  SKIP_WITHOUT_DEJAVU();
  const auto empty = layout_truetype_line(dejavu_sans(), "", 2.0, 1.0, 0.0);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->outlines.empty());
  EXPECT_EQ(empty->width, 0.0);
  EXPECT_EQ(measure_truetype_line(dejavu_sans(), "", 2.0, 1.0), 0.0);
  const auto spaces = layout_truetype_line(dejavu_sans(), "   ", 2.0, 1.0, 0.0);
  EXPECT_TRUE(spaces->outlines.empty());
  EXPECT_TRUE(spaces->glyphs.empty());
  EXPECT_NEAR(spaces->width, 3 * advance_of(U' ', 2.0), 1e-9);
}

TEST(TrueTypeLine, CapHeightEqualsTheTextHeightAndGlyphsAreRecorded) {
  SKIP_WITHOUT_DEJAVU();
  const double h = 2.5;
  const auto set = layout_truetype_line(dejavu_sans(), "HI", h, 0.5, 0.0);
  ASSERT_TRUE(set.has_value());
  ASSERT_EQ(set->outlines.size(), 2u);
  ASSERT_EQ(set->glyphs.size(), 2u);
  double top = -1e300;
  for (const auto& contour : set->outlines[0]) {
    for (const auto& p : contour) top = std::max(top, p.y);
  }
  EXPECT_NEAR(top, h, 1e-9);
  const PlacedGlyph& second = set->glyphs[1];
  EXPECT_EQ(second.code_point, U'I');
  EXPECT_EQ(second.outline_index, 1u);
  EXPECT_NEAR(second.origin.x, advance_of(U'H', h) * 0.5, 1e-9);
  const double size = 1000.0 * h / GlyphShape::get(dejavu_sans(), false, U'I')->cap_height;
  EXPECT_NEAR(second.size, size, 1e-9);
  EXPECT_NEAR(second.matrix[0], 0.5 * size, 1e-9);
  EXPECT_EQ(second.matrix[2], 0.0);
  EXPECT_NEAR(second.matrix[3], size, 1e-9);
}

TEST(TrueTypeLine, SanitisedArgumentsAndMirroring) {
  SKIP_WITHOUT_DEJAVU();
  const double unit = layout_truetype_line(dejavu_sans(), "AB", 1.0, 1.0, 0.0)->width;
  for (double h : {0.0, -1.0, double(NAN)}) {
    EXPECT_DOUBLE_EQ(layout_truetype_line(dejavu_sans(), "AB", h, 1.0, 0.0)->width, unit);
  }
  EXPECT_DOUBLE_EQ(layout_truetype_line(dejavu_sans(), "AB", 1.0, 0.0, 0.0)->width, unit);
  EXPECT_DOUBLE_EQ(layout_truetype_line(dejavu_sans(), "AB", 1.0, 1e-7, 0.0)->width, unit);
  EXPECT_DOUBLE_EQ(layout_truetype_line(dejavu_sans(), "AB", 1.0, -1.0, 0.0)->width, -unit);
  EXPECT_DOUBLE_EQ(slant_of(89.9 * std::numbers::pi / 180.0), 10.0);
}

TEST(TrueTypeLine, ZeroWidthCharactersLeaveNoGapAndMeasureAgrees) {
  SKIP_WITHOUT_DEJAVU();
  const auto plain = layout_truetype_line(dejavu_sans(), "ab", 1.0, 1.0, 0.0);
  const auto joined = layout_truetype_line(dejavu_sans(), "a\u200D\uFEFFb", 1.0, 1.0, 0.0);
  EXPECT_EQ(plain->width, joined->width);
  EXPECT_EQ(joined->outlines.size(), 2u);
  for (const char* text : {"Tessary", "%%c12 %%p0.5", "a\u200Db"}) {
    EXPECT_NEAR(*measure_truetype_line(dejavu_sans(), text, 1.7, 0.9),
                layout_truetype_line(dejavu_sans(), text, 1.7, 0.9, 0.3)->width, 1e-9)
        << text;
  }
}

TEST(TrueTypeLine, PercentUnderlineRunsFromFirstToLastSpan) {
  SKIP_WITHOUT_DEJAVU();
  const auto set = layout_truetype_line(dejavu_sans(), "x%%uyz", 1.0, 1.0, 0.0);
  ASSERT_EQ(set->strokes.size(), 1u);
  EXPECT_NEAR(set->strokes[0][0].x, advance_of(U'x', 1.0), 1e-9);
  EXPECT_NEAR(set->strokes[0][1].x, set->width, 1e-9);
  EXPECT_DOUBLE_EQ(set->strokes[0][0].y, -0.2);
}

TEST(TrueTypeLine, AFaceThatDoesNotParseGivesNothing) {
  EXPECT_FALSE(layout_truetype_line(testing::face_of({1, 2, 3, 4}), "a", 1, 1, 0).has_value());
  EXPECT_FALSE(measure_truetype_line(testing::face_of({}), "a", 1, 1).has_value());
}

TEST(Bidi, RunsInVisualOrderAndLevels) {
  const auto latin_then_hebrew = color::decode_utf8("abc \u05D0\u05D1\u05D2");
  const auto runs = bidi_visual_runs(latin_then_hebrew);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].first, 0u);
  EXPECT_FALSE(runs[0].right_to_left);
  EXPECT_EQ(runs[1].first, 4u);
  EXPECT_TRUE(runs[1].right_to_left);
  // Hebrew first: a right-to-left paragraph puts the Latin word on the left.
  const auto hebrew_then_latin = color::decode_utf8("\u05D0\u05D1 abc");
  const auto rtl = bidi_visual_runs(hebrew_then_latin);
  ASSERT_EQ(rtl.size(), 2u);
  EXPECT_EQ(rtl[0].first, 3u);
  EXPECT_EQ(rtl[1].first, 0u);
  EXPECT_EQ(bidi_paragraph_levels(hebrew_then_latin, ParagraphDirection::FromText),
            (std::vector<std::uint8_t>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(bidi_paragraph_levels(color::decode_utf8("ab "), ParagraphDirection::RightToLeft),
            (std::vector<std::uint8_t>{2, 2, 1}));
  EXPECT_TRUE(bidi_visual_runs({}).empty());
  EXPECT_EQ(visual_order({0, 1, 1, 2, 2, 1, 0}), (std::vector<std::size_t>{0, 5, 3, 4, 2, 1, 6}));
}

TEST(ShapedLine, HebrewInALatinLineIsDrawnRightToLeft) {
  SKIP_WITHOUT_DEJAVU();
  const auto set = layout_truetype_run(dejavu_sans(), "abc \u05D0\u05D1\u05D2", 1.0, 1.0, 0.0);
  ASSERT_TRUE(set.has_value());
  ASSERT_EQ(set->outlines.size(), 6u);
  EXPECT_TRUE(set->glyphs.empty());  // shaped text is drawn from its outlines
  // The shaper's output order is visual: the last Hebrew letter comes first.
  const auto gimel = GlyphShape::get(dejavu_sans(), false, 0x05D2);
  const auto alef = GlyphShape::get(dejavu_sans(), false, 0x05D0);
  const double x_gimel = outline_min_x(set->outlines[3]);
  const double x_alef = outline_min_x(set->outlines[5]);
  EXPECT_LT(x_gimel, x_alef);
  EXPECT_NE(gimel->glyph_id, alef->glyph_id);
  EXPECT_GT(set->width, layout_truetype_line(dejavu_sans(), "abc ", 1, 1, 0)->width);
}

TEST(ShapedLine, LimitsAndEmptyTexts) {
  EXPECT_FALSE(layout_truetype_run(std::nullopt, "", 1, 1, 0).has_value());
  EXPECT_FALSE(layout_truetype_run(std::nullopt, std::string(10001, 'a'), 1, 1, 0).has_value());
  EXPECT_TRUE(layout_truetype_run(std::nullopt, std::string(10000, 'a'), 1, 1, 0).has_value());
}

TEST(ShapedLine, StrokeTextKeepsItsGapRuleAndBoxes) {
  // The primary font is the stroke font; a private-use character is a box.
  const auto set = layout_truetype_run(std::nullopt, "A\uE000", 6.0, 1.0, 0.0);
  ASSERT_TRUE(set.has_value());
  EXPECT_NEAR(set->width, 5.6 + 5.6 - 1.6, 1e-12);
  EXPECT_EQ(set->strokes.back(), (Polyline{{5.6, 0}, {9.6, 0}, {9.6, 6}, {5.6, 6}, {5.6, 0}}));
}

TEST(ArabicJoining, FormsPresentationFormsAndLamAlef) {
  // beh, yeh, teh: initial, medial, final
  const auto forms = arabic_joining_forms({0x0628, 0x064A, 0x062A});
  EXPECT_EQ(forms[0], std::optional<std::uint8_t>(2));
  EXPECT_EQ(forms[1], std::optional<std::uint8_t>(3));
  EXPECT_EQ(forms[2], std::optional<std::uint8_t>(1));
  // A transparent mark between letters does not break the join.
  const auto marked = arabic_joining_forms({0x0628, 0x064E, 0x062A});
  EXPECT_EQ(marked[0], std::optional<std::uint8_t>(2));
  EXPECT_FALSE(marked[1].has_value());
  // Alef joins only backwards: the letter after it starts afresh.
  const auto alef = arabic_joining_forms({0x0628, 0x0627, 0x0628});
  EXPECT_EQ(alef[1], std::optional<std::uint8_t>(1));
  EXPECT_EQ(alef[2], std::optional<std::uint8_t>(0));

  EXPECT_EQ(arabic_presentation_form(0x0628, 2), char32_t{0xFE91});
  EXPECT_EQ(arabic_presentation_form(0x0627, 3), char32_t{0xFE8E});  // medial shows final
  EXPECT_EQ(arabic_presentation_form(0x0627, 2), char32_t{0xFE8D});  // initial shows isolated
  EXPECT_FALSE(arabic_presentation_form(0x0621, 1).has_value());
  EXPECT_EQ(arabic_presentation_form(0x06CC, 3), char32_t{0xFBFF});
  EXPECT_EQ(lam_alef_ligature(0x0627, 0), char32_t{0xFEFB});
  EXPECT_EQ(lam_alef_ligature(0x0627, 3), char32_t{0xFEFC});
  EXPECT_EQ(arabic_joining_type(0x200D), JoiningType::JoinCausing);
}

TEST(ShapedLine, ArabicWordInDejaVuIsShapedWithItsJoiningForms) {
  SKIP_WITHOUT_DEJAVU();
  // DejaVu Sans carries the joining features: letters reach the shaper as
  // they are and come back joined (lam-alef as one glyph).
  const auto set = layout_truetype_run(dejavu_sans(), "\u0644\u0627", 1.0, 1.0, 0.0);
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->outlines.size(), 1u);
}

}  // namespace
}  // namespace tessary::fonts
