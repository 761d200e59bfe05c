#include "doc/helix_curve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessary::doc {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Helix helix(double turns) {
  Helix h;
  h.center = {1, 2, 3};
  h.baseRadius = 2.0;
  h.topRadius = 1.0;
  h.height = 10.0;
  h.turns = turns;
  return h;
}

TEST(HelixCurve, SampleCountFollowsTurns) {
  struct Case {
    double turns;
    std::size_t samples;
  } cases[] = {{1.0, 9}, {0.25, 5}, {-3.0, 5}, {1000.0, 4001}};
  for (const Case& c : cases) {
    EXPECT_EQ(to_nurbs(helix(c.turns)).curve.fit.size(), c.samples) << c.turns;
  }
}

TEST(HelixCurve, CurveFollowsHelixAndElevationsRise) {
  const auto h = helix(2.0);
  const auto [curve, elevations] = to_nurbs(h);
  ASSERT_TRUE(curve.is_valid());
  ASSERT_EQ(elevations.size(), curve.control.size());
  EXPECT_DOUBLE_EQ(elevations.front(), 3.0);
  EXPECT_DOUBLE_EQ(elevations.back(), 13.0);
  EXPECT_TRUE(std::is_sorted(elevations.begin(), elevations.end()));
  // The fitted curve passes through its samples: start and end of the helix.
  const auto start = curve.point_at(curve.start_param());
  const auto end = curve.point_at(curve.end_param());
  EXPECT_NEAR(start.x, 3.0, 1e-9);
  EXPECT_NEAR(start.y, 2.0, 1e-9);
  EXPECT_NEAR(end.x, 2.0, 1e-9);
  EXPECT_NEAR(end.y, 2.0, 1e-9);
  // A quarter turn of a clockwise helix goes to -y.
  Helix cw = h;
  cw.ccw = false;
  const auto q = helix_point_at(cw, 0.125);
  EXPECT_NEAR(q.x, 1.0, 1e-9);
  EXPECT_NEAR(q.y, 2.0 - 1.875, 1e-9);
  EXPECT_NEAR(q.z, 3.0 + 1.25, 1e-9);
}

TEST(HelixCurve, SanitizedMakesEveryValueUsable) {
  Helix h;
  h.center = {kNaN, 4, kInf};
  h.baseRadius = -5;
  h.topRadius = kInf;
  h.height = 2e12;
  h.turns = 0;
  h.startAngle = kNaN;
  h.ccw = false;
  h.constrain = HelixConstrain::Height;
  const Helix s = sanitized(h);
  EXPECT_EQ(s.center, (geom::Point3{0, 4, 0}));
  EXPECT_EQ(s.baseRadius, 5.0);
  EXPECT_EQ(s.topRadius, 5.0);
  EXPECT_EQ(s.height, 1e12);
  EXPECT_EQ(s.turns, 0.001);
  EXPECT_EQ(s.startAngle, 0.0);
  EXPECT_FALSE(s.ccw);
  EXPECT_EQ(s.constrain, HelixConstrain::Height);

  Helix nan_everything;
  nan_everything.baseRadius = kNaN;
  nan_everything.topRadius = kNaN;
  nan_everything.height = -kInf;
  nan_everything.turns = kInf;
  const Helix t = sanitized(nan_everything);
  EXPECT_EQ(t.baseRadius, 1.0);
  EXPECT_EQ(t.topRadius, 1.0);
  EXPECT_EQ(t.height, 0.0);
  EXPECT_EQ(t.turns, 3.0);
  EXPECT_EQ(sanitized(helix(0.0)).baseRadius, 2.0);
}

TEST(HelixCurve, NonFiniteHelixNeverFails) {
  // Turns that are not a number give samples that are not numbers either;
  // the fit falls back rather than failing.
  const auto nan_turns = to_nurbs(helix(kNaN));
  EXPECT_EQ(nan_turns.elevations.size(), nan_turns.curve.control.size());
  Helix h = helix(kInf);
  h.center.x = kNaN;
  const auto out = to_nurbs(h);
  EXPECT_EQ(out.elevations.size(), out.curve.control.size());
}

}  // namespace
}  // namespace tessary::doc
