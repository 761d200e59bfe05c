#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/angle.hpp"
#include "geom/circle.hpp"
#include "geom/ellipse.hpp"

#include "expect_vec.hpp"

using namespace tessary::geom;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(Circle, CircumcircleIsRelativeToSpread) {
  const auto c = circumcircle({0, 0}, {1, 0}, {0, 1});
  ASSERT_TRUE(c);
  expect_near(c->center, {0.5, 0.5});
  EXPECT_NEAR(c->radius, std::sqrt(0.5), 1e-15);
  EXPECT_FALSE(circumcircle({0, 0}, {1, 1}, {2, 2}));
  EXPECT_FALSE(circumcircle({0, 0}, {1e-7, 0}, {2e-7, 1e-25}));
  EXPECT_FALSE(circumcircle({0, 0}, {kNaN, 0}, {0, 1}));
  // Tiny but well-shaped triangles still give their circle.
  const auto small = circumcircle({0, 0}, {1e-7, 0}, {0, 1e-7});
  ASSERT_TRUE(small);
  EXPECT_NEAR(small->radius, std::sqrt(0.5) * 1e-7, 1e-20);
}

TEST(Circle, ArcThroughThreePointsFollowsMiddle) {
  const auto upper = arc_through_three_points({1, 0}, {0, 1}, {-1, 0});
  ASSERT_TRUE(upper);
  EXPECT_NEAR(upper->start, 0.0, 1e-15);
  EXPECT_NEAR(upper->end, PI, 1e-15);
  const auto lower = arc_through_three_points({1, 0}, {0, -1}, {-1, 0});
  ASSERT_TRUE(lower);
  EXPECT_NEAR(lower->start, PI, 1e-15);
  EXPECT_NEAR(lower->end, 0.0, 1e-15);
  EXPECT_FALSE(arc_through_three_points({0, 0}, {1, 0}, {2, 0}));
}

TEST(Circle, SimpleConstructions) {
  const Arc a = arc_from_center_start_end({2, 0}, {0, 0}, {0, 5});
  EXPECT_DOUBLE_EQ(a.radius, 2.0);
  EXPECT_DOUBLE_EQ(a.start, 0.0);
  EXPECT_DOUBLE_EQ(a.end, PI / 2);
  const Circle d = circle_from_diameter({1.7e308, 0}, {1.7e308, 2});
  EXPECT_DOUBLE_EQ(d.center.x, 1.7e308);
  EXPECT_DOUBLE_EQ(d.radius, 1.0);
}

TEST(Circle, TangentPointsFromOutsideOnly) {
  const Circle c{{0, 0}, 1};
  const auto pts = c.tangent_points({2, 0});
  ASSERT_EQ(pts.size(), 2u);
  expect_near(pts[0], {0.5, std::sqrt(3.0) / 2});
  expect_near(pts[1], {0.5, -std::sqrt(3.0) / 2});
  EXPECT_TRUE(c.tangent_points({1, 0}).empty());
  EXPECT_TRUE(c.tangent_points({0.5, 0}).empty());
  EXPECT_TRUE(c.tangent_points({kNaN, 0}).empty());
}

TEST(Circle, CommonTangents) {
  const auto t = circle_common_tangents({{0, 0}, 1}, {{4, 0}, 1});
  ASSERT_EQ(t.size(), 4u);
  expect_near(t[0].first, {0, 1});
  expect_near(t[0].second, {4, 1});
  expect_near(t[1].first, {0, -1});
  expect_near(t[1].second, {4, -1});
  // Inner tangents cross between the circles.
  EXPECT_GT(t[2].first.x, 0.0);
  EXPECT_LT(t[2].second.x, 4.0);
  EXPECT_LT(t[2].first.y * t[2].second.y, 0.0);
  EXPECT_EQ(circle_common_tangents({{0, 0}, 1}, {{1.5, 0}, 1}).size(), 2u);
  EXPECT_TRUE(circle_common_tangents({{0, 0}, 1}, {{0, 0}, 2}).empty());
  EXPECT_TRUE(circle_common_tangents({{0, 0}, kNaN}, {{3, 0}, 1}).empty());
}

TEST(Circle, NearestPoints) {
  const Circle c{{1, 1}, 2};
  expect_near(c.nearest_point({1, 1}), {3, 1});
  expect_near(c.nearest_point({1, 5}), {1, 3});

  const Arc quarter{{0, 0}, 1, 0, PI / 2};
  expect_near(quarter.nearest_point({2, 2}), {std::sqrt(0.5), std::sqrt(0.5)});
  expect_near(quarter.nearest_point({0, 0}), {1, 0});     // at the center: the start wins a tie
  expect_near(quarter.nearest_point({-1, 0.1}), {0, 1});  // outside the sweep: nearer end
  const Arc full{{0, 0}, 1, 0, 0};
  expect_near(full.midpoint(), {-1, 0});
  expect_near(quarter.midpoint(), {std::sqrt(0.5), std::sqrt(0.5)});
}

TEST(Ellipse, ParametersExtentsAndLengths) {
  const Ellipse e{{1, 2}, {3, 0}, 0.5, 0, TWO_PI};
  EXPECT_DOUBLE_EQ(e.param_of_point({4, 2}), 0.0);
  EXPECT_NEAR(e.param_of_point({1, 3.5}), PI / 2, 1e-15);
  const Extents box = e.extents();
  EXPECT_NEAR(box.min.x, -2, 1e-12);
  EXPECT_NEAR(box.max.x, 4, 1e-12);
  EXPECT_NEAR(box.min.y, 0.5, 1e-12);
  EXPECT_NEAR(box.max.y, 3.5, 1e-12);

  // A rotated half ellipse: only the swept extremes count.
  const Ellipse half{{0, 0}, {0, 2}, 0.5, 0, PI};
  const Extents hb = half.extents();
  EXPECT_NEAR(hb.min.x, -1, 1e-12);
  EXPECT_NEAR(hb.max.x, 0, 1e-12);

  const Ellipse circle{{0, 0}, {1, 0}, 1, 0, TWO_PI};
  EXPECT_NEAR(circle.arc_length(), TWO_PI, 1e-12);
  const auto t = circle.param_at_length(0, PI);
  ASSERT_TRUE(t);
  EXPECT_NEAR(*t, PI, 1e-12);
  const auto back = circle.param_at_length(1.0, -0.5);
  ASSERT_TRUE(back);
  EXPECT_NEAR(*back, 0.5, 1e-12);
  EXPECT_FALSE(circle.param_at_length(0, TWO_PI + 1e-9));
  EXPECT_FALSE(circle.param_at_length(0, 7.0));
  EXPECT_FALSE(circle.param_at_length(kNaN, 1.0));

  // Ramanujan's closed form is accurate far beyond 1e-9 for this shape.
  const Ellipse flat{{0, 0}, {2, 0}, 0.5, 0, 0};
  const double a = 2, b = 1, h = (a - b) * (a - b) / ((a + b) * (a + b));
  EXPECT_NEAR(flat.arc_length(), PI * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h))), 1e-6);
}

TEST(Ellipse, DegenerateInputsGiveDefinedAnswers) {
  const Ellipse zero{{1, 1}, {0, 0}, 0.5, 0, TWO_PI};
  EXPECT_EQ(zero.param_of_point({5, 5}), 0.0);
  EXPECT_EQ(zero.arc_length(), 0.0);
  EXPECT_FALSE(zero.param_at_length(0, 0.0));
  std::vector<Vec2> pts;
  zero.tessellate(pts, 0.01);
  EXPECT_EQ(pts.size(), 9u);
  EXPECT_EQ(zero.nearest_point({3, 3}), (Vec2{1, 1}));

  const Ellipse nan_start{{0, 0}, {1, 0}, 0.5, kNaN, 1};
  EXPECT_EQ(nan_start.arc_length(), 0.0);
}

TEST(Ellipse, TessellateAppendsAndNearestPointProjects) {
  const Ellipse e{{0, 0}, {1, 0}, 0.5, 0, TWO_PI};
  std::vector<Vec2> pts{{9, 9}};
  e.tessellate(pts, 0.5);
  ASSERT_EQ(pts.size(), 1u + 9u);
  EXPECT_EQ(pts[0], (Vec2{9, 9}));
  const Vec2 q = e.nearest_point({0, 3});
  EXPECT_NEAR(q.x, 0.0, 0.05);
  EXPECT_NEAR(q.y, 0.5, 1e-3);
}
