#include <gtest/gtest.h>

#include "fonts/glyph_shape.hpp"
#include "test_fonts.hpp"

namespace tessary::fonts {
namespace {

TEST(OutlinePen, DropsShortContoursClosesOpenOnesAndFlattensCurves) {
  OutlinePen pen;
  pen.move_to(0, 0);
  pen.line_to(10, 0);  // two points: dropped
  pen.move_to(0, 0);
  pen.line_to(10, 0);
  pen.line_to(0, 10);  // a triangle left open
  pen.move_to(0, 0);
  pen.quad_to(5, 10, 10, 0);
  pen.cubic_to(10, -5, 0, -5, 0, 0);
  const auto contours = pen.finish();
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_EQ(contours[0].size(), 4u);
  EXPECT_EQ(contours[0].back(), contours[0].front());
  // start, 6 quadratic points, 8 cubic points; already closed
  ASSERT_EQ(contours[1].size(), 15u);
  EXPECT_DOUBLE_EQ(contours[1][3].x, 5.0);  // t = 1/2 of the quadratic
  EXPECT_DOUBLE_EQ(contours[1][3].y, 5.0);
  EXPECT_EQ(contours[1][6], (geom::Vec2{10, 0}));
}

TEST(GlyphShapes, ASpaceHasAdvanceAndCapHeightButNoContours) {
  SKIP_WITHOUT_DEJAVU();
  const auto space = GlyphShape::get(testing::dejavu_sans(), false, U' ');
  EXPECT_TRUE(space->found);
  EXPECT_TRUE(space->contours->empty());
  EXPECT_NEAR(space->advance, 651.0 / 2048.0 * 1000.0, 1e-9);
  // DejaVu's OS/2 table is older than version 2: the top of 'H' is the cap height.
  EXPECT_NEAR(space->cap_height, 1493.0 / 2048.0 * 1000.0, 1e-9);
}

TEST(GlyphShapes, ContoursAreClosedInThousandthsOfAnEm) {
  SKIP_WITHOUT_DEJAVU();
  const auto h = GlyphShape::get(testing::dejavu_sans(), false, U'H');
  ASSERT_FALSE(h->contours->empty());
  double top = -1e9;
  for (const auto& contour : *h->contours) {
    EXPECT_EQ(contour.front(), contour.back());
    for (const auto& p : contour) top = std::max(top, p.y);
  }
  EXPECT_NEAR(top, h->cap_height, 1e-9);
}

TEST(GlyphShapes, ByCharacterAndByGlyphIdAreTwoEntriesWithOneOutline) {
  SKIP_WITHOUT_DEJAVU();
  const auto by_char = GlyphShape::get(testing::dejavu_sans(), false, U'g');
  const auto by_id = GlyphShape::get(testing::dejavu_sans(), true, by_char->glyph_id);
  EXPECT_NE(by_char.get(), by_id.get());
  EXPECT_EQ(*by_char->contours, *by_id->contours);
  EXPECT_TRUE(by_id->found);
  EXPECT_EQ(by_char.get(), GlyphShape::get(testing::dejavu_sans(), false, U'g').get());
}

TEST(GlyphShapes, MissingCharactersAndUnparsableFaces) {
  SKIP_WITHOUT_DEJAVU();
  const auto missing = GlyphShape::get(testing::dejavu_sans(), false, 0xE123);
  EXPECT_FALSE(missing->found);
  EXPECT_EQ(missing->glyph_id, 0u);
  EXPECT_FALSE(missing->contours->empty());  // the face's own missing-glyph box
  const auto beyond = GlyphShape::get(testing::dejavu_sans(), true, 65535);
  EXPECT_TRUE(beyond->contours->empty());
  EXPECT_EQ(beyond->advance, 500.0);
  const auto broken = GlyphShape::get(testing::face_of({'n', 'o', 'p', 'e'}), false, U'A');
  EXPECT_FALSE(broken->face.has_value());
  EXPECT_EQ(broken->cap_height, 1.0);
  EXPECT_EQ(broken->advance, 0.0);
}

}  // namespace
}  // namespace tessary::fonts
