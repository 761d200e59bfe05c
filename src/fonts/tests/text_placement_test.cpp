#include <gtest/gtest.h>

#include <numbers>

#include "fonts/stroke_font.hpp"
#include "fonts/text_placement.hpp"
#include "test_fonts.hpp"

namespace tessary::fonts {
namespace {

TextPlacement at(geom::Vec2 insertion, double height) {
  TextPlacement p;
  p.insertion = insertion;
  p.height = height;
  return p;
}

TEST(TextPlacement, BottomAlignmentPutsTheBoxOnThePoint) {
  TextPlacement p = at({10, 20}, 3.0);
  p.valign = 1;
  const auto line = layout_text_entity(std::nullopt, "Ag", p);
  EXPECT_NEAR(line.bounds[1], 20.0, 1e-12);
  EXPECT_NEAR(line.bounds[3], 24.0 + 0.0, 1e-12);  // h/3 + h above it
}

TEST(TextPlacement, FitStretchesWidthAndAlignedStretchesHeight) {
  const double natural = measure_stroke_text("FIT", 1.0, 1.0);
  const double h = 5.0 / natural;  // a natural width of 5
  TextPlacement p = at({0, 0}, h);
  p.second_point = geom::Vec2{0, 10};  // 10 apart, straight up
  p.halign = 5;
  const auto fit = layout_text_entity(std::nullopt, "FIT", p);
  EXPECT_NEAR(fit.glyphs.width, 10.0, 1e-9);
  EXPECT_NEAR(fit.bounds[2] - fit.bounds[0], h * 4.0 / 3.0, 1e-9);  // turned a quarter
  p.halign = 3;
  const auto aligned = layout_text_entity(std::nullopt, "FIT", p);
  EXPECT_NEAR(aligned.glyphs.width, 10.0, 1e-9);
  EXPECT_NEAR(aligned.bounds[2] - aligned.bounds[0], 2 * h * 4.0 / 3.0, 1e-9);
  // Coinciding points keep height and width factor and turn nothing.
  p.second_point = geom::Vec2{0, 0};
  const auto same = layout_text_entity(std::nullopt, "FIT", p);
  EXPECT_NEAR(same.glyphs.width, 5.0, 1e-9);
  EXPECT_NEAR(same.bounds[3] - same.bounds[1], h * 4.0 / 3.0, 1e-9);
}

TEST(TextPlacement, SecondPointRulesForLeftAlignedText) {
  TextPlacement p = at({0, 0}, 1.0);
  p.second_point = geom::Vec2{100, 100};
  const auto baseline = layout_text_entity(std::nullopt, "A", p);
  EXPECT_NEAR(baseline.bounds[0], 0.0, 1e-12);
  p.valign = 2;
  const auto middle = layout_text_entity(std::nullopt, "A", p);
  EXPECT_NEAR(middle.bounds[0], 100.0, 1e-12);
  EXPECT_NEAR(middle.bounds[3], 100.5, 1e-12);
}

TEST(TextPlacement, CentreRightAndMiddleOffsets) {
  const double w = measure_stroke_text("AB", 2.0, 1.0);
  TextPlacement p = at({0, 0}, 2.0);
  p.second_point = geom::Vec2{50, 0};
  p.halign = 1;
  EXPECT_NEAR(layout_text_entity(std::nullopt, "AB", p).bounds[0], 50 - w / 2, 1e-12);
  p.halign = 2;
  EXPECT_NEAR(layout_text_entity(std::nullopt, "AB", p).bounds[2], 50.0, 1e-12);
  p.halign = 4;
  const auto middle = layout_text_entity(std::nullopt, "AB", p);
  EXPECT_NEAR(middle.bounds[1], -1.0 - 2.0 / 3.0, 1e-12);  // dy = -h/2, box from -h/3
}

TEST(TextPlacement, BackwardsTextExtendsLeftAndRotationTurnsGlyphMatrices) {
  TextPlacement p = at({0, 0}, 1.0);
  p.mirror_x = true;
  const auto backwards = layout_text_entity(std::nullopt, "ABC", p);
  EXPECT_LT(backwards.bounds[0], -1.0);
  EXPECT_NEAR(backwards.bounds[2], 0.0, 1e-12);
  SKIP_WITHOUT_DEJAVU();
  TextPlacement r = at({5, 5}, 1.0);
  r.rotation = std::numbers::pi / 2;
  const auto turned = layout_text_entity(testing::dejavu_sans(), "H", r);
  ASSERT_EQ(turned.glyphs.glyphs.size(), 1u);
  const auto& m = turned.glyphs.glyphs[0].matrix;
  EXPECT_NEAR(m[0], 0.0, 1e-9);  // the x column now points up
  EXPECT_GT(m[1], 0.0);
  EXPECT_NEAR(turned.glyphs.glyphs[0].origin.x, 5.0, 1e-12);
}

TEST(TextPlacement, AFaceThatCannotLayOutFallsBackToTheStrokeFont) {
  const auto line = layout_text_entity(testing::face_of({0, 0, 0}), "A", at({0, 0}, 6.0));
  EXPECT_FALSE(line.glyphs.strokes.empty());
  EXPECT_TRUE(line.glyphs.outlines.empty());
  EXPECT_NEAR(line.glyphs.width, 4.0, 1e-12);
}

}  // namespace
}  // namespace tessary::fonts
