#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/angle.hpp"
#include "geom/polyline.hpp"

using namespace tessary::geom;

namespace {

Polyline make(std::initializer_list<LwVertex> vs, bool closed) {
  Polyline p;
  p.vertices = vs;
  p.closed = closed;
  return p;
}

LwVertex v(double x, double y, double bulge = 0.0) { return LwVertex{{x, y}, bulge, 0.0, 0.0}; }

}  // namespace

TEST(Polyline, PositiveBulgeRunsCounterclockwiseBelowChord) {
  const Polyline p = make({v(0, 0, 1), v(2, 0)}, false);
  const auto segs = p.segments();
  ASSERT_EQ(segs.size(), 1u);
  const auto* a = segs[0].arc();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->ccw);
  EXPECT_NEAR(a->arc.center.x, 1.0, 1e-15);
  EXPECT_NEAR(a->arc.center.y, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(a->arc.radius, 1.0);
  EXPECT_DOUBLE_EQ(a->arc.start, PI);
  EXPECT_NEAR(a->arc.end, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(p.length(), PI);

  const auto pts = p.tessellate(0.01);
  ASSERT_GE(pts.size(), 3u);
  EXPECT_NEAR(pts.front().x, 0.0, 1e-12);
  EXPECT_NEAR(pts.back().x, 2.0, 1e-12);
  for (const Vec2& q : pts) EXPECT_LE(q.y, 1e-12);
}

TEST(Polyline, NegativeBulgeKeepsPolylineDirection) {
  const Polyline p = make({v(0, 0, -1), v(2, 0)}, false);
  const auto segs = p.segments();
  ASSERT_EQ(segs.size(), 1u);
  const auto* a = segs[0].arc();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->ccw);
  EXPECT_DOUBLE_EQ(a->arc.start, 0.0);
  EXPECT_DOUBLE_EQ(a->arc.end, PI);
  const auto pts = p.tessellate(0.01);
  EXPECT_NEAR(pts.front().x, 0.0, 1e-12);
  EXPECT_NEAR(pts.back().x, 2.0, 1e-12);
  for (const Vec2& q : pts) EXPECT_GE(q.y, -1e-12);

  // Points and tangents run in the polyline's direction too.
  const Vec2 s = segs[0].point_at(0.0);
  EXPECT_NEAR(s.x, 0.0, 1e-12);
  const Vec2 mid = segs[0].point_at(0.5);
  EXPECT_NEAR(mid.y, 1.0, 1e-12);
  const Vec2 t0 = segs[0].tangent_at(0.0);
  EXPECT_NEAR(t0.x, 0.0, 1e-12);
  EXPECT_NEAR(t0.y, 1.0, 1e-12);  // leaves (0,0) upwards
}

TEST(Polyline, ArcOfMoreThanHalfTurnHasCenterOnBulgeSide) {
  // Bulge 2: included angle 4*atan(2) > pi, counterclockwise, bulging below.
  const auto b = bulge_to_arc({0, 0}, {2, 0}, 2.0);
  ASSERT_TRUE(b);
  EXPECT_LT(b->arc.center.y, 0.0);
  const Polyline p = make({v(0, 0, 2), v(2, 0)}, false);
  const Extents e = p.extents();
  EXPECT_NEAR(e.min.y, b->arc.center.y - b->arc.radius, 1e-12);
  EXPECT_NEAR(p.length(), b->arc.radius * 4 * std::atan(2.0), 1e-12);
}

TEST(Polyline, StraightAndDegenerateEdges) {
  EXPECT_FALSE(bulge_to_arc({0, 0}, {1, 0}, 1e-13));
  EXPECT_TRUE(bulge_to_arc({0, 0}, {1, 0}, 1e-12));
  EXPECT_FALSE(bulge_to_arc({0, 0}, {1, 0}, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(bulge_to_arc({0, 0}, {1, 0}, std::numeric_limits<double>::infinity()));

  EXPECT_TRUE(make({v(1, 1), v(1, 1)}, false).segments().empty());
  const auto segs = make({v(1, 1, 0.5), v(1, 1)}, false).segments();
  ASSERT_EQ(segs.size(), 1u);
  ASSERT_NE(segs[0].line(), nullptr);
  EXPECT_EQ(segs[0].line()->start, segs[0].line()->end);
}

TEST(Polyline, SignedAreaFollowsOrientation) {
  struct Case {
    Polyline p;
    double area;
  } cases[] = {
      {make({v(0, 0), v(1, 0), v(1, 1), v(0, 1)}, true), 1.0},
      {make({v(0, 1), v(1, 1), v(1, 0), v(0, 0)}, true), -1.0},
      {make({v(0, 0), v(1, 0), v(1, 1), v(0, 1)}, false), 1.0},
      {make({v(0, 0, 1), v(2, 0, 1)}, true), PI},
      {make({v(0, 0, -1), v(2, 0, -1)}, true), -PI},
      {make({}, true), 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.p.signed_area(), c.area, 1e-12);
}

TEST(Polyline, ClosedTwoBulgeVerticesIsFullCircle) {
  const Polyline p = make({v(0, 0, 1), v(2, 0, 1)}, true);
  EXPECT_NEAR(p.length(), TWO_PI, 1e-12);
  const Extents e = p.extents();
  EXPECT_NEAR(e.min.x, 0.0, 1e-12);
  EXPECT_NEAR(e.min.y, -1.0, 1e-12);
  EXPECT_NEAR(e.max.x, 2.0, 1e-12);
  EXPECT_NEAR(e.max.y, 1.0, 1e-12);
}

TEST(Polyline, ArcExtentsIncludeOnlySweptAxisPoints) {
  const Arc a{{0, 0}, 1.0, 350.0 * PI / 180, 10.0 * PI / 180};
  const Extents e = a.extents();
  EXPECT_DOUBLE_EQ(e.max.x, 1.0);
  EXPECT_LT(e.max.y, 0.2);
}

TEST(Polyline, ArcStepCountRule) {
  struct Case {
    double r, sweep, tol;
    std::size_t min, count;
  } cases[] = {
      {1, TWO_PI, 0.01, 1, 23},
      {100, TWO_PI, 0.01, 1, 223},
      {1, TWO_PI, 1e-12, 1, 2222},
      {1e-10, TWO_PI, 0.01, 1, 1},
      {1e-10, TWO_PI, 0.01, 8, 8},
      {1, TWO_PI, 0.5, 8, 8},
      {std::numeric_limits<double>::quiet_NaN(), 1, 0.01, 1, 1},
      {1e6, TWO_PI, 1e-300, 1, 2222},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(arc_step_count(c.r, c.sweep, c.tol, c.min), c.count) << c.r << " " << c.tol;
  }
}

TEST(Polyline, TessellateEmitsSharedVertexOnce) {
  const auto pts = make({v(0, 0), v(1, 0), v(1, 1)}, false).tessellate(0.01);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[1], (Vec2{1, 0}));
  EXPECT_EQ(make({v(3, 4)}, false).tessellate(0.1), (std::vector<Vec2>{{3, 4}}));
  EXPECT_TRUE(make({}, false).tessellate(0.1).empty());
}

TEST(Polyline, NonFiniteVerticesNeverReachExtents) {
  const double inf = std::numeric_limits<double>::infinity();
  const Polyline p = make({v(0, 0), v(inf, 0), v(1, 1)}, false);
  const Extents e = p.extents();
  EXPECT_EQ(e.min, (Vec2{0, 0}));
  EXPECT_EQ(e.max, (Vec2{1, 1}));
}
