#include "doc/gdt_frame.hpp"
#include "doc/tolerance_symbol.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessary::doc {
namespace {

using geom::Vec2;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A measurer that makes every character one text height wide.
const TextMeasurer kUnitWidth = [](std::string_view text, double height) {
  return static_cast<double>(text.size()) * height;
};

void expect_near(Vec2 got, Vec2 want, double tol = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

std::vector<Vec2> points_of(const FramePrimitive& p) {
  return std::get<FramePrimitive::Polyline>(p.shape).points;
}

TEST(GdtFrameGeometry, SymbolOnlyCellIsMinimumSquare) {
  const auto g = GdtFrame::build_geometry("{\\Fgdt;r}", kUnitWidth, {0, 0}, 0.0, 1.0, 0.5);
  expect_near(g.extents.min, {0, -1});
  expect_near(g.extents.max, {2, 1});
  // left, right, top, bottom
  ASSERT_EQ(g.lines.size(), 4u);
  // The concentricity circles sit at the middle of the 2h by 2h cell.
  ASSERT_EQ(g.symbols.size(), 2u);
  const auto& outer = std::get<FramePrimitive::Circle>(g.symbols[0].shape);
  expect_near(outer.center, {1, 0});
  EXPECT_DOUBLE_EQ(outer.radius, 0.45);
  EXPECT_TRUE(g.texts.empty());
}

TEST(GdtFrameGeometry, HeightAndGapAreCleaned) {
  struct Case {
    double height, gap, want_width;
  } cases[] = {
      // one text cell "ab": content 2h; width = content + 2 margin
      {0.0, 0.0, 0.18 * 2 + 2 * 0.18 / 4},
      {-3.0, 0.0, 0.18 * 2 + 2 * 0.18 / 4},
      {kNaN, 0.0, 0.18 * 2 + 2 * 0.18 / 4},
      {1.0, 0.0, 2 + 2 * 0.25},
      {1.0, -10.0, 2 + 2 * 2},
      {1.0, kInf, 2 + 2 * 0.5},
      {1.0, 0.75, 2 + 2 * 0.75},
  };
  for (const Case& c : cases) {
    const auto g = GdtFrame::build_geometry("ab", kUnitWidth, {0, 0}, 0.0, c.height, c.gap);
    EXPECT_NEAR(g.extents.max.x - g.extents.min.x, c.want_width, 1e-12) << c.height << " " << c.gap;
  }
  const auto huge = GdtFrame::build_geometry("x", kUnitWidth, {0, 0}, 0.0, 1e15, 0.0);
  ASSERT_EQ(huge.texts.size(), 1u);
  EXPECT_EQ(huge.texts[0].height, 1e12);
}

TEST(GdtFrameGeometry, TopEdgeOfLaterRowsOnlyWhereWider) {
  // Row 0 is 2 wide (minimum), row 1 holds a long text.
  const auto wider =
      GdtFrame::build_geometry("{\\Fgdt;j}\nabcdef", kUnitWidth, {0, 0}, 0.0, 1.0, 0.0);
  // Row 0: left, right, top, bottom; row 1: left, right, top part, bottom.
  ASSERT_EQ(wider.lines.size(), 8u);
  const auto top_part = points_of(wider.lines[6]);
  expect_near(top_part[0], {2, -1});
  expect_near(top_part[1], {6.5, -1});

  const auto narrower =
      GdtFrame::build_geometry("abcdef\n{\\Fgdt;j}", kUnitWidth, {0, 0}, 0.0, 1.0, 0.0);
  ASSERT_EQ(narrower.lines.size(), 7u);
  expect_near(narrower.extents.min, {0, -3});
  expect_near(narrower.extents.max, {6.5, 1});
}

TEST(GdtFrameGeometry, BlankCellsAndRowsAreDropped) {
  const auto g = GdtFrame::build_geometry("a%%v  %%v\n \\~ \n", kUnitWidth, {0, 0}, 0.0, 1.0, 0.0);
  // One row, one cell.
  EXPECT_EQ(g.lines.size(), 4u);
  ASSERT_EQ(g.texts.size(), 1u);

  for (const char* blank : {"", "   ", "%%v%%v\n\n"}) {
    const auto none = GdtFrame::build_geometry(blank, kUnitWidth, {3, 4}, 0.0, 1.0, 0.0);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.symbols.empty());
    EXPECT_TRUE(none.texts.empty());
    expect_near(none.extents.min, {3, 4});
    expect_near(none.extents.max, {3, 4});
  }
  const auto bad_point = GdtFrame::build_geometry("", kUnitWidth, {kNaN, 4}, 0.0, 1.0, 0.0);
  expect_near(bad_point.extents.min, {0, 0});
}

TEST(GdtFrameGeometry, RotationTurnsRowsAndTexts) {
  const double quarter = std::acos(-1.0) / 2;
  const auto g = GdtFrame::build_geometry("ab\ncd", kUnitWidth, {0, 0}, quarter, 1.0, 0.0);
  // Rows stack downward in frame coordinates, towards +x after a quarter turn.
  expect_near(g.extents.min, {-1, 0});
  expect_near(g.extents.max, {3, 2.5});
  ASSERT_EQ(g.texts.size(), 2u);
  EXPECT_DOUBLE_EQ(g.texts[0].rotation, quarter);
  // First run at frame (0.25, -0.5) → drawing (0.5, 0.25).
  expect_near(g.texts[0].position, {0.5, 0.25});
  expect_near(g.texts[1].position, {2.5, 0.25});
}

TEST(GdtFrameGeometry, RunsAreCentredAndSpaced) {
  // Symbol (1 wide) + text "ab" (2 wide) in one cell: content 1 + 2 + 0.25.
  const auto g = GdtFrame::build_geometry("{\\Fgdt;u}ab", kUnitWidth, {10, 0}, 0.0, 1.0, 0.0);
  expect_near(g.extents.max, {10 + 3.25 + 0.5, 1});
  ASSERT_EQ(g.texts.size(), 1u);
  expect_near(g.texts[0].position, {10 + 0.25 + 1.25, -0.5});
  // Straightness stroke runs across the symbol's unit cell at mid height.
  ASSERT_EQ(g.symbols.size(), 1u);
  const auto stroke = points_of(g.symbols[0]);
  expect_near(stroke[0], {10.25, 0});
  expect_near(stroke[1], {11.25, 0});
}

TEST(GdtFrameGeometry, BadMeasurerGivesZeroWidthRuns) {
  const TextMeasurer nan_width = [](std::string_view, double) { return kNaN; };
  const auto g = GdtFrame::build_geometry("abc", nan_width, {0, 0}, 0.0, 1.0, 0.0);
  expect_near(g.extents.max, {2, 1});
  const TextMeasurer huge_width = [](std::string_view, double) { return 1e300; };
  const auto h = GdtFrame::build_geometry("abc", huge_width, {0, 0}, 0.0, 1.0, 0.0);
  expect_near(h.extents.max, {4096 + 0.5, 1});
}

TEST(ToleranceSymbolStrokes, CatalogueShapes) {
  for (std::uint8_t code = 0; code < ToleranceSymbol::kCount; ++code) {
    EXPECT_FALSE(ToleranceSymbol::strokes(code).empty()) << int(code);
  }
  EXPECT_TRUE(ToleranceSymbol::strokes(19).empty());

  const auto cyl = ToleranceSymbol::strokes(6);
  ASSERT_EQ(cyl.size(), 3u);
  const auto first = points_of(cyl[1]);
  expect_near(first[0], {0.0168, 0.1736}, 1e-4);
  expect_near(first[1], {0.4394, 1.0799}, 1e-4);

  const auto runout = ToleranceSymbol::strokes(12);
  ASSERT_EQ(runout.size(), 2u);
  const auto& head = std::get<FramePrimitive::Triangle>(runout[1].shape);
  expect_near(head.points[0], {0.7, 0.95});
  // The base centre lies 0.3 back along the shaft; the two corners 0.1 to each side.
  const Vec2 base = (head.points[1] + head.points[2]) / 2.0;
  EXPECT_NEAR(geom::distance(base, head.points[0]), 0.3, 1e-12);
  EXPECT_NEAR(geom::distance(head.points[1], head.points[2]), 0.2, 1e-12);
  EXPECT_NEAR(geom::cross(Vec2{0.5, 0.9}, head.points[0] - base), 0.0, 1e-12);

  EXPECT_EQ(ToleranceSymbol::strokes(13).size(), 5u);
}

TEST(FramePrimitivePlace, ScalesMovesAndTurns) {
  const double quarter = std::acos(-1.0) / 2;
  const FramePrimitive arc{FramePrimitive::Arc{0.5, 0.0, 1.0, {1, 0}}};
  const auto placed = FramePrimitive::place(arc, {10, 10}, {1, 0}, 2.0, quarter);
  const auto& a = std::get<FramePrimitive::Arc>(placed.shape);
  EXPECT_DOUBLE_EQ(a.radius, 1.0);
  EXPECT_DOUBLE_EQ(a.start, quarter);
  EXPECT_DOUBLE_EQ(a.end, 1.0 + quarter);
  expect_near(a.center, {10, 13});
}

}  // namespace
}  // namespace tessary::doc
