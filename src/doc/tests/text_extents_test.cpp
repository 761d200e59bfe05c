#include "doc/text_extents.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessary::doc {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void expect_box(const geom::Extents& e, double x0, double y0, double x1, double y1) {
  EXPECT_NEAR(e.min.x, x0, 1e-9);
  EXPECT_NEAR(e.min.y, y0, 1e-9);
  EXPECT_NEAR(e.max.x, x1, 1e-9);
  EXPECT_NEAR(e.max.y, y1, 1e-9);
}

Text text_at(double x, double y, HAlign h, VAlign v) {
  Text t;
  t.insert = {x, y, 0};
  t.height = 1.0;
  t.widthFactor = 1.0;
  t.halign = h;
  t.valign = v;
  return t;
}

TEST(TextExtents, SingleLineAlignments) {
  expect_box(extents(text_at(0, 0, HAlign::Left, VAlign::Baseline), 3), 0, 0, 2.7, 1);

  Text centred = text_at(0, 0, HAlign::Center, VAlign::Baseline);
  centred.alignPt = geom::Point3{5, 0, 0};
  expect_box(extents(centred, 3), 3.65, 0, 6.35, 1);

  expect_box(extents(text_at(0, 0, HAlign::Left, VAlign::Bottom), 3), 0, 1.0 / 3, 2.7, 4.0 / 3);

  // Without an alignment point the insertion point anchors every alignment.
  expect_box(extents(text_at(0, 0, HAlign::Right, VAlign::Top), 1), -0.9, -1, 0, 0);
  // Middle is centred both ways, whatever the vertical alignment says.
  expect_box(extents(text_at(0, 0, HAlign::Middle, VAlign::Top), 2), -0.9, -0.5, 0.9, 0.5);
  // Fit and aligned ignore the alignment point.
  Text fit = text_at(1, 1, HAlign::Fit, VAlign::Top);
  fit.alignPt = geom::Point3{9, 9, 0};
  expect_box(extents(fit, 1), 1, 0, 1.9, 1);
}

TEST(TextExtents, WidthFactorAndCountFloors) {
  struct Case {
    double width_factor;
    std::size_t count;
    double want_width;
  } cases[] = {
      {1.0, 0, 0.9}, {0.0, 1, 0.009}, {-0.005, 1, 0.009}, {-2.0, 1, 1.8}, {kNaN, 1, 0.009},
  };
  for (const Case& c : cases) {
    Text t = text_at(0, 0, HAlign::Left, VAlign::Baseline);
    t.widthFactor = c.width_factor;
    const auto e = extents(t, c.count);
    EXPECT_NEAR(e.width(), c.want_width, 1e-12) << c.width_factor;
  }
}

TEST(TextExtents, RotationAndNonFiniteValues) {
  Text t = text_at(0, 0, HAlign::Left, VAlign::Baseline);
  t.rotation = std::acos(-1.0) / 2;
  expect_box(extents(t, 3), -1, 0, 0, 2.7);

  // Only the finite corners count: with no height, just the anchor is left.
  t.height = kNaN;
  expect_box(extents(t, 3), 0, 0, 0, 0);
  Text far = text_at(std::numeric_limits<double>::infinity(), 0, HAlign::Left, VAlign::Baseline);
  EXPECT_FALSE(extents(far, 3).is_valid());
}

TEST(MTextExtents, LinesColumnsAndAttachment) {
  MText two_lines;
  two_lines.height = 1.0;
  two_lines.attach = 1;
  two_lines.contents = "ab\\Pabc";
  expect_box(extents(two_lines), 0, -3.32, 2.4, 0);

  MText middle;
  middle.height = 1.0;
  middle.width = 10.0;
  middle.attach = 5;
  middle.contents = "anything";
  expect_box(extents(middle), -5, -0.83, 5, 0.83);

  MText columns;
  columns.height = 1.0;
  columns.width = 4.0;
  columns.attach = 1;
  columns.columns = MTextColumns{};
  columns.columns->count = 3;
  columns.columns->gutter = 1.0;
  columns.columns->height = 6.0;
  expect_box(extents(columns), 0, -6, 14, 0);

  // Column heights: the largest wins, values that are not numbers ignored.
  columns.columns->heights = {2.0, kNaN, 7.5};
  expect_box(extents(columns), 0, -7.5, 14, 0);

  // Bottom right: the box hangs left of and above the insertion point.
  MText bottom_right = two_lines;
  bottom_right.attach = 9;
  expect_box(extents(bottom_right), -2.4, 0, 0, 3.32);
}

TEST(MTextExtents, CountsCharactersNotBytes) {
  MText m;
  m.height = 1.0;
  m.attach = 1;
  m.contents = "\xC3\xA9\xC3\xA9\\p";  // two e-acute, then a lower-case code that does not break
  expect_box(extents(m), 0, -1.66, 0.8 * 4, 0);
  EXPECT_NEAR(approximate_text_width("\xE2\x8C\x80x", 2.0), 2 * 0.9 * 2.0, 1e-12);
  EXPECT_EQ(approximate_text_width("", 5.0), 0.0);
}

TEST(TextBlank, SpacesAndNonBreakingCodes) {
  EXPECT_TRUE(text_is_blank(""));
  EXPECT_TRUE(text_is_blank(" \\~ \\~\t"));
  EXPECT_TRUE(text_is_blank("\xE3\x80\x80"));  // ideographic space
  EXPECT_FALSE(text_is_blank("\\~x"));
  EXPECT_FALSE(text_is_blank("\\"));
}

}  // namespace
}  // namespace tessary::doc
