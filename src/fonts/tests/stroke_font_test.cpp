#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fonts/stroke_font.hpp"
#include "test_fonts.hpp"

namespace tessary::fonts {
namespace {

std::u32string chars_of(const std::vector<DecodedChar>& decoded) {
  std::u32string out;
  for (const auto& d : decoded) out.push_back(d.c);
  return out;
}

double min_x(const GlyphSet& set, std::size_t first_stroke) {
  double x = 1e300;
  for (std::size_t i = first_stroke; i < set.strokes.size(); ++i) {
    for (const auto& p : set.strokes[i]) x = std::min(x, p.x);
  }
  return x;
}

TEST(PercentCodes, DecodeTable) {
  struct Case {
    const char* text;
    std::u32string expected;
  } cases[] = {
      {"30%%d", U"30\u00B0"},      {"%%065", U"A"}, {"50%", U"50%"}, {"%%%", U"%"},
      {"%%c%%P", U"\u2300\u00B1"}, {"%%x", U"%%x"}, {"%%", U"%%"},   {"%%0651", U"A1"},
      {"a%%%%db", U"a%%db"},
  };
  for (const auto& c : cases) EXPECT_EQ(chars_of(decode_text_codes(c.text)), c.expected) << c.text;
}

TEST(PercentCodes, UnderlineAndOverlineToggleForTheFollowingCharacters) {
  const auto d = decode_text_codes("a%%ub%%uc%%Od");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_FALSE(d[0].underline);
  EXPECT_TRUE(d[1].underline);
  EXPECT_FALSE(d[2].underline);
  EXPECT_TRUE(d[3].overline);
}

TEST(StrokeGlyphs, TableSharesTheZeroAndSlashedShapes) {
  EXPECT_EQ(stroke_glyph(U'O')->strokes, stroke_glyph(U'0')->strokes);
  EXPECT_EQ(stroke_glyph(0xD8)->strokes, stroke_glyph(0x2300)->strokes);
  EXPECT_EQ(stroke_glyph(0xF8)->strokes, stroke_glyph(0x2300)->strokes);
  EXPECT_EQ(stroke_glyph(U' ')->advance, 2.4);
  EXPECT_FALSE(stroke_glyph(U'\u00E9').has_value());
  int count = 0;
  for (char32_t c = 0; c < 0x2400; ++c) count += stroke_glyph(c).has_value();
  EXPECT_EQ(count, 101);
}

TEST(StrokeLayout, GlyphsStandOnAGridOfHeightBySix) {
  const GlyphSet set = layout_stroke_text("H", 6.0, 1.0, 0.0);
  // "0c0i 4c4i 0f4f" at u = 1
  ASSERT_EQ(set.strokes.size(), 3u);
  EXPECT_EQ(set.strokes[0], (Polyline{{0, 0}, {0, 6}}));
  EXPECT_EQ(set.strokes[1], (Polyline{{4, 0}, {4, 6}}));
  EXPECT_DOUBLE_EQ(set.width, 4.0);  // the trailing letter gap is not part of the text
  EXPECT_NEAR(layout_stroke_text("HH", 6.0, 2.0, 0.0).width, 2 * (5.6 * 2) - 1.6 * 2, 1e-12);
}

TEST(StrokeLayout, ABlankIsTwoThirdsOfTheHeightLessTheGap) {
  EXPECT_NEAR(layout_stroke_text(" ", 3.0, 2.0, 0.0).width, 2.4 / 6 * 3 * 2, 1e-12);
  EXPECT_NEAR(measure_stroke_text(" ", 3.0, 2.0), 2.4 / 6 * 3 * 2, 1e-12);
}

TEST(StrokeLayout, ObliqueSlantIsLimitedToTen) {
  EXPECT_DOUBLE_EQ(slant_of(89.0 * std::numbers::pi / 180.0), 10.0);
  const GlyphSet set = layout_stroke_text("|", 6.0, 1.0, 89.0 * std::numbers::pi / 180.0);
  // "0i0a": the top point (row i, 6 units up) moves right by 6 x 10.
  EXPECT_NEAR(set.strokes[0][0].x, 60.0, 1e-9);
}

TEST(StrokeLayout, ACharacterNoFontHasIsABoxAdvancingFourteenFifteenths) {
  const double h = 6.0;
  const GlyphSet set = layout_stroke_text("\uE123A", h, 1.0, 0.0);
  ASSERT_FALSE(set.strokes.empty());
  EXPECT_EQ(set.strokes[0], (Polyline{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}));
  EXPECT_NEAR(min_x(set, 1), 14.0 / 15.0 * h, 1e-12);  // the "A" after it
}

TEST(StrokeLayout, UnderlineCoversExactlyTheCodedText) {
  const double h = 6.0;
  const GlyphSet set = layout_stroke_text("a%%ubc%%ud", h, 1.0, 0.0);
  const double pen_b = 5.6;  // after "a"
  const double pen_d = 3 * 5.6;
  bool found = false;
  for (const auto& s : set.strokes) {
    if (s.size() == 2 && s[0].y == -0.2 * h && s[1].y == -0.2 * h) {
      EXPECT_NEAR(s[0].x, pen_b, 1e-12);
      EXPECT_NEAR(s[1].x, pen_d, 1e-12);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST(StrokeLayout, MeasureAgreesWithLayout) {
  for (const char* text : {"Tessary 1:50", "%%c25 %%p0.1", "", "\u200B", "abc\u200D"}) {
    EXPECT_NEAR(measure_stroke_text(text, 2.5, 0.8), layout_stroke_text(text, 2.5, 0.8, 0).width,
                1e-12)
        << text;
  }
}

TEST(StrokeLayout, SanitisesHeightAndWidthFactor) {
  const double unit = layout_stroke_text("H", 1.0, 1.0, 0.0).width;
  for (double h : {0.0, -3.0, double(NAN), double(INFINITY)}) {
    EXPECT_DOUBLE_EQ(layout_stroke_text("H", h, 1.0, 0.0).width, unit);
  }
  EXPECT_DOUBLE_EQ(layout_stroke_text("H", 1.0, 1e-7, 0.0).width, unit);
  const GlyphSet mirrored = layout_stroke_text("H", 1.0, -1.0, 0.0);
  EXPECT_LT(mirrored.strokes[1][0].x, 0.0);
}

TEST(DecorationStrokes, OneStrokePerRunUnderlinesFirst) {
  const std::vector<GlyphSpan> spans = {
      {0, 1, true, false}, {1, 2, true, true}, {2, 3, false, true}, {3, 4, true, false}};
  const auto strokes = decoration_strokes(spans, 10.0);
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_EQ(strokes[0], (Polyline{{0, -2}, {2, -2}}));
  EXPECT_EQ(strokes[1], (Polyline{{3, -2}, {4, -2}}));
  EXPECT_EQ(strokes[2], (Polyline{{1, 12}, {3, 12}}));
}

TEST(StrokeLayout, HebrewGoesToTheShapedLayout) {
  SKIP_WITHOUT_DEJAVU();
  const GlyphSet set = layout_stroke_text("\u05D0\u05D1", 1.0, 1.0, 0.0);
  // Drawn from an installed face that has Hebrew, as outlines.
  EXPECT_EQ(set.outlines.size(), 2u);
  EXPECT_GT(set.width, 0.0);
}

}  // namespace
}  // namespace tessary::fonts
