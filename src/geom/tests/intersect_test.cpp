#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/angle.hpp"
#include "geom/intersect.hpp"
#include "geom/offset_intersect.hpp"

#include "expect_vec.hpp"

using namespace tessary::geom;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Segment line(Vec2 a, Vec2 b) { return Segment{Segment::Line{a, b}}; }
Segment arc(double start, double end) {
  return Segment{Segment::Arc{true, Arc{{0, 0}, 1, start, end}}};
}
}  // namespace

TEST(Intersect, InfiniteLines) {
  EXPECT_FALSE(intersect_lines_2d({0, 0}, {1, 0}, {0, 1}, {1, 1}));
  EXPECT_FALSE(intersect_lines_2d({0, 0}, {0, 0}, {0, 1}, {1, 1}));
  EXPECT_FALSE(intersect_lines_2d({0, 0}, {kNaN, 0}, {0, 1}, {1, 1}));
  const auto hit = intersect_lines_2d({0, 0}, {2, 0}, {1, -1}, {1, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->point, (Vec2{1, 0}));
  EXPECT_EQ(hit->t, 0.5);
  EXPECT_EQ(hit->u, 0.5);
}

TEST(Intersect, SegmentsHaveParameterSlack) {
  auto crossing_at = [](double x) {
    return intersect_line_segments({0, 0}, {1, 0}, {x, -1}, {x, 1});
  };
  const auto inside = crossing_at(1 + 5e-10);
  ASSERT_TRUE(inside);
  EXPECT_NEAR(inside->x, 1 + 5e-10, 1e-15);
  EXPECT_FALSE(crossing_at(1 + 1e-8));
  EXPECT_FALSE(intersect_line_segments({0, 0}, {1, 0}, {0.5, 0.1}, {0.5, 2}));
}

TEST(Intersect, LineWithCircle) {
  const Circle unit_circle{{0, 0}, 1};
  const auto tangent = intersect_line_circle({-2, 1}, {2, 1}, unit_circle);
  ASSERT_EQ(tangent.size(), 1u);
  expect_near(tangent[0].point, {0, 1});
  EXPECT_DOUBLE_EQ(tangent[0].t, 0.5);
  const auto two = intersect_line_circle({-2, 0}, {2, 0}, unit_circle);
  ASSERT_EQ(two.size(), 2u);
  expect_near(two[0].point, {-1, 0});
  expect_near(two[1].point, {1, 0});
  EXPECT_LT(two[0].t, two[1].t);
  EXPECT_TRUE(intersect_line_circle({1, 1}, {1, 1}, unit_circle).empty());
  EXPECT_TRUE(intersect_line_circle({-2, 2}, {2, 2}, unit_circle).empty());
  EXPECT_TRUE(intersect_line_circle({-2, 0}, {2, 0}, {{0, 0}, kNaN}).empty());
}

TEST(Intersect, TwoCircles) {
  const auto touch = intersect_circles({{0, 0}, 1}, {{2, 0}, 1});
  ASSERT_EQ(touch.size(), 1u);
  expect_near(touch[0], {1, 0});
  const auto two = intersect_circles({{0, 0}, 1}, {{1, 0}, 1});
  ASSERT_EQ(two.size(), 2u);
  expect_near(two[0], {0.5, std::sqrt(3.0) / 2});
  expect_near(two[1], {0.5, -std::sqrt(3.0) / 2});
  EXPECT_TRUE(intersect_circles({{0, 0}, 1}, {{0, 0}, 2}).empty());
  EXPECT_TRUE(intersect_circles({{0, 0}, 1}, {{5, 0}, 1}).empty());
  EXPECT_TRUE(intersect_circles({{0, 0}, 3}, {{0.5, 0}, 1}).empty());
  EXPECT_TRUE(intersect_circles({{0, 0}, -1}, {{1, 0}, 1}).empty());
  // Huge coordinates stay finite thanks to the normalisation.
  const auto big = intersect_circles({{0, 0}, 1e300}, {{1e300, 0}, 1e300});
  EXPECT_EQ(big.size(), 2u);
}

TEST(Intersect, PiecesFilteredBySweepAndExtent) {
  const Segment chord = line({-2, 0.5}, {2, 0.5});
  EXPECT_EQ(intersect_curves(arc(0, PI), chord, false).size(), 2u);
  EXPECT_EQ(intersect_curves(chord, arc(0, PI), false).size(), 2u);
  EXPECT_TRUE(intersect_curves(arc(PI, 0), chord, false).empty());
  EXPECT_EQ(intersect_curves(arc(PI, 0), chord, true).size(), 2u);
  // A short segment inside the circle meets it only when extended.
  const Segment inner = line({-0.1, 0.5}, {0.1, 0.5});
  EXPECT_TRUE(intersect_curves(arc(0, PI), inner, false).empty());
  EXPECT_EQ(intersect_curves(arc(0, PI), inner, true).size(), 2u);

  EXPECT_TRUE(intersect_curves(line({0, 0}, {1, 0}), line({2, -1}, {2, 1}), false).empty());
  const auto ext = intersect_curves(line({0, 0}, {1, 0}), line({2, -1}, {2, 1}), true);
  ASSERT_EQ(ext.size(), 1u);
  EXPECT_EQ(ext[0], (Vec2{2, 0}));

  // Two arcs: the upper halves of offset unit circles meet once.
  const Segment a1 = arc(0, PI);
  const Segment a2{Segment::Arc{true, Arc{{1, 0}, 1, 0, PI}}};
  const auto both = intersect_curves(a1, a2, false);
  ASSERT_EQ(both.size(), 1u);
  EXPECT_GT(both[0].y, 0.0);
  EXPECT_EQ(intersect_curves(a1, a2, true).size(), 2u);
}

TEST(OffsetIntersect, PlainIntersectionsMergeToOneEach) {
  const Curve circle{Circle{{0, 0}, 1}};
  const Curve axis{Curve::Line{{-2, 0}, {2, 0}}};
  const auto hits = intersect_offset_curves(circle, axis, {}, 0.0);
  ASSERT_EQ(hits.size(), 2u);
  bool left = false, right = false;
  for (const auto& h : hits) {
    EXPECT_NEAR(h.center.y, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(h.center.x), 1.0, 1e-9);
    left = left || h.center.x < 0;
    right = right || h.center.x > 0;
    expect_near(h.point_a, h.point_b, 1e-8);
  }
  EXPECT_TRUE(left && right);
}

TEST(OffsetIntersect, FilletCentersOnOffsetCurves) {
  const Curve circle{Circle{{0, 0}, 1}};
  const Curve axis{Curve::Line{{-2, 0}, {2, 0}}};
  const auto hits = intersect_offset_curves(circle, axis, {}, 0.25);
  ASSERT_EQ(hits.size(), 8u);
  const double radius[] = {0.75, 0.75, 0.75, 0.75, 1.25, 1.25, 1.25, 1.25};
  const double y[] = {0.25, 0.25, -0.25, -0.25, 0.25, 0.25, -0.25, -0.25};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(length(hits[i].center), radius[i], 1e-8) << i;
    EXPECT_NEAR(hits[i].center.y, y[i], 1e-8) << i;
    // The touch points lie a fillet radius from the center.
    EXPECT_NEAR(distance(hits[i].center, hits[i].point_a), 0.25, 1e-8);
    EXPECT_NEAR(distance(hits[i].center, hits[i].point_b), 0.25, 1e-8);
  }
}

TEST(OffsetIntersect, EllipseAndSplineTakePart) {
  const Curve ellipse{Ellipse{{0, 0}, {2, 0}, 0.5, 0, TWO_PI}};
  const Curve spline{Nurbs::clamped_from_points({{-3, -2}, {-1, 2}, {1, -2}, {3, 2}}, 3)};
  const auto hits = intersect_offset_curves(ellipse, spline, {}, 0.0);
  ASSERT_FALSE(hits.empty());
  for (const auto& h : hits) {
    const Vec2 p = h.point_a;
    EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1.0, 1e-7);
    expect_near(p, h.point_b, 1e-8);
  }
}

TEST(OffsetIntersect, BadInputGivesNothing) {
  const Curve circle{Circle{{0, 0}, 1}};
  const Curve axis{Curve::Line{{-2, 0}, {2, 0}}};
  EXPECT_TRUE(intersect_offset_curves(circle, axis, {}, -1.0).empty());
  EXPECT_TRUE(intersect_offset_curves(circle, axis, {}, kNaN).empty());
  Nurbs broken = Nurbs::clamped_from_points({{-3, -2}, {-1, 2}, {1, -2}, {3, 2}}, 3);
  broken.knots.pop_back();
  EXPECT_TRUE(intersect_offset_curves(circle, Curve{broken}, {}, 0.0).empty());
  EXPECT_TRUE(intersect_offset_curves(Curve{Circle{{0, 0}, 0}}, axis, {}, 0.0).empty());
  EXPECT_TRUE(intersect_offset_curves(Curve{Circle{{kNaN, 0}, 1}}, axis, {{kNaN, 1}}, 0.0).empty());
}
