#include <gtest/gtest.h>

#include <limits>

#include "io/scene/band_fill.hpp"
#include "io/scene/dashes.hpp"
#include "io/scene/scene.hpp"

namespace tessary::io {
namespace {

using geom::Vec2;

Scene one_stroke(Vec2 a, Vec2 b) {
  Scene s;
  s.stroke_points = {a, b};
  s.primitives.push_back({7, 0, 0, 2, {1, 2, 3}, 0, PrimitiveKind::Stroke, false});
  s.extend_bounds(a);
  s.extend_bounds(b);
  return s;
}

TEST(SceneAppend, OffsetsPointsGlyphsAndPadsPlotEffects) {
  Scene a = one_stroke({0, 0}, {1, 1});
  a.fill_points = {{0, 0}, {1, 0}, {0, 1}};
  a.primitives.push_back({7, 0, 0, 3, {}, 0, PrimitiveKind::Fill, false});
  Scene b = one_stroke({5, 5}, {6, 7});
  b.fill_points = {{2, 2}, {3, 2}, {2, 3}};
  b.primitives.push_back({8, 0, 0, 3, {}, 0, PrimitiveKind::Fill, false});
  b.plot_effects = {{}, {1, 2, 3}};
  SceneGlyph linked;
  linked.fill_primitive = 1;
  SceneGlyph unmatched;
  unmatched.fill_primitive = GLYPH_NO_MATCHING_FILL;
  b.glyphs = {linked, unmatched};
  a.append(std::move(b));
  ASSERT_EQ(a.primitives.size(), 4u);
  EXPECT_EQ(a.primitives[2].first, 2u);  // behind the two stroke points
  EXPECT_EQ(a.primitives[3].first, 3u);  // behind the three fill points
  EXPECT_EQ(a.points_of(a.primitives[3])[0], (Vec2{2, 2}));
  ASSERT_EQ(a.plot_effects.size(), 4u);  // two zero entries pad a's primitives
  EXPECT_TRUE(a.plot_effects[0].is_none());
  EXPECT_EQ(a.plot_effects[3], (PlotEffect{1, 2, 3}));
  EXPECT_EQ(a.glyphs[0].fill_primitive, 3u);
  EXPECT_EQ(a.glyphs[1].fill_primitive, GLYPH_NO_MATCHING_FILL);
  EXPECT_EQ(a.bounds, (SceneBounds{0, 0, 6, 7}));
}

TEST(SceneAppend, EmptyScenesAndSaturatingCounts) {
  Scene a = one_stroke({1, 1}, {2, 2});
  const SceneBounds before = a.bounds;
  a.append(Scene{});
  EXPECT_EQ(a.bounds, before);
  EXPECT_EQ(a.primitives.size(), 1u);
  Scene empty;
  empty.append(one_stroke({3, 3}, {4, 5}));
  EXPECT_EQ(empty.bounds, (SceneBounds{3, 3, 4, 5}));
  Scene near_limit;
  near_limit.expanded_count = std::numeric_limits<std::uint64_t>::max() - 1;
  Scene more;
  more.expanded_count = std::numeric_limits<std::uint64_t>::max() - 1;
  near_limit.append(std::move(more));
  EXPECT_EQ(near_limit.expanded_count, std::numeric_limits<std::uint64_t>::max());
}

TEST(SceneReading, RangesThatDoNotFitHaveNoPoints) {
  Scene s = one_stroke({0, 0}, {1, 1});
  ScenePrimitive wrapping = s.primitives[0];
  wrapping.first = 0xFFFFFFFFu;
  wrapping.count = 2;
  EXPECT_TRUE(s.points_of(wrapping).empty());
  wrapping.first = 1;
  EXPECT_TRUE(s.points_of(wrapping).empty());
  Scene t;
  t.extend_bounds({NAN, 1});
  t.extend_bounds({INFINITY, 1});
  EXPECT_TRUE(bounds_empty(t.bounds));
}

TEST(SceneColours, TransparencyToAlphaAndContrast) {
  EXPECT_EQ(transparency_alpha(0), 255);
  EXPECT_EQ(transparency_alpha(50), 128);
  EXPECT_EQ(transparency_alpha(90), 26);
  EXPECT_EQ(transparency_alpha(95), 26);
  EXPECT_EQ(contrast_color({33, 40, 48}), (color::Rgb{255, 255, 255}));
  EXPECT_EQ(contrast_color({255, 255, 255}), (color::Rgb{0, 0, 0}));
}

std::vector<doc::LinetypeElement> pattern(std::initializer_list<double> lengths) {
  std::vector<doc::LinetypeElement> out;
  for (double l : lengths) out.push_back(doc::LinetypeElement::dash(l));
  return out;
}

// Pieces as (start x, end x) along a polyline on the x axis; dots as (x, x).
std::vector<std::pair<double, double>> spans(const std::vector<std::vector<Vec2>>& pieces) {
  std::vector<std::pair<double, double>> out;
  for (const auto& p : pieces) out.emplace_back(p.front().x, p.back().x);
  return out;
}

TEST(LinetypeDashes, PatternsCutPolylines) {
  const std::vector<Vec2> two{{0, 0}, {2, 0}};
  EXPECT_EQ(spans(dash_polyline(two, pattern({0.5, -0.25}), 1, 0)),
            (std::vector<std::pair<double, double>>{{0, 0.5}, {0.75, 1.25}, {1.5, 2}}));
  const std::vector<Vec2> two_and_half{{0, 0}, {2.5, 0}};
  const auto dotted = dash_polyline(two_and_half, pattern({0.5, -0.25, 0, -0.25}), 1, 0);
  EXPECT_EQ(spans(dotted), (std::vector<std::pair<double, double>>{
                               {0, 0.5}, {0.75, 0.75}, {1, 1.5}, {1.75, 1.75}, {2, 2.5}}));
  EXPECT_EQ(dotted[1].size(), 1u);
  // A dash over a vertex keeps the vertex; a zero-length segment changes nothing.
  const std::vector<Vec2> corner{{0, 0}, {0.25, 0}, {0.25, 0}, {0.25, 1}};
  const auto bent = dash_polyline(corner, pattern({0.5, -0.25}), 1, 0);
  EXPECT_EQ(bent[0], (std::vector<Vec2>{{0, 0}, {0.25, 0}, {0.25, 0.25}}));
  // Scale -2 counts as 1; a threshold above the pattern length draws it whole.
  EXPECT_EQ(dash_polyline(two, pattern({0.5, -0.25}), -2, 0).size(), 3u);
  EXPECT_EQ(dash_polyline(two, pattern({0.5, -0.25}), 1, 1), (std::vector<std::vector<Vec2>>{two}));
  // Too many repeats: continuous.
  const std::vector<Vec2> long_line{{0, 0}, {1e6, 0}};
  EXPECT_EQ(dash_polyline(long_line, pattern({0.01, -0.01}), 1, 0).size(), 1u);
}

TEST(LinetypeDashes, IntervalsAlongCurves) {
  const auto intervals = dash_intervals(1, pattern({0.4, -0.2}), 1, 0);
  ASSERT_TRUE(intervals.has_value());
  ASSERT_EQ(intervals->size(), 2u);
  EXPECT_NEAR((*intervals)[0].second, 0.4, 1e-15);
  EXPECT_NEAR((*intervals)[1].first, 0.6, 1e-15);
  EXPECT_NEAR((*intervals)[1].second, 1.0, 1e-15);
  EXPECT_FALSE(dash_intervals(1, {}, 1, 0).has_value());
  EXPECT_FALSE(dash_intervals(NAN, pattern({1, -1}), 1, 0).has_value());
}

TEST(BandFill, SquaresHolesAndDegenerateRings) {
  const std::vector<Vec2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_EQ(fill_polygons_by_bands({square}).size(), 6u);
  const std::vector<Vec2> hole{{1, 1}, {1, 3}, {3, 3}, {3, 1}};
  const auto holed = fill_polygons_by_bands({square, hole});
  EXPECT_EQ(holed.size(), 6u * 4);  // 3 bands: 1, 2 and 1 trapezoids
  double area = 0;
  for (std::size_t i = 0; i < holed.size(); i += 3) {
    area += std::fabs(geom::cross(holed[i + 1] - holed[i], holed[i + 2] - holed[i])) / 2;
  }
  EXPECT_DOUBLE_EQ(area, 12.0);
  EXPECT_TRUE(fill_polygons_by_bands({{{0, 0}, {1, 1}}}).empty());
  EXPECT_TRUE(fill_polygons_by_bands({{{0, 0}, {1, 0}, {2, 0}}}).empty());
  // Overlapping rings leave their overlap empty.
  const std::vector<Vec2> shifted{{2, 0}, {6, 0}, {6, 4}, {2, 4}};
  double overlap_area = 0;
  const auto both = fill_polygons_by_bands({square, shifted});
  for (std::size_t i = 0; i < both.size(); i += 3) {
    overlap_area += std::fabs(geom::cross(both[i + 1] - both[i], both[i + 2] - both[i])) / 2;
  }
  EXPECT_DOUBLE_EQ(overlap_area, 16.0);
}

}  // namespace
}  // namespace tessary::io
