#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/affine.hpp"
#include "geom/angle.hpp"
#include "geom/extents.hpp"
#include "geom/quadrature.hpp"
#include "geom/vec.hpp"

using namespace tessary::geom;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(Angle, NormalizeReducesIntoOneTurn) {
  struct Case {
    double in, out;
  } cases[] = {
      {-PI / 2, 3 * PI / 2}, {TWO_PI, 0.0}, {-1e-20, 0.0}, {kNaN, 0.0}, {kInf, 0.0}, {-kInf, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(normalize_angle(c.in), c.out) << c.in;
  EXPECT_NEAR(normalize_angle(7 * PI), PI, 1e-12);
  const double neg_zero = normalize_angle(-0.0);
  EXPECT_EQ(neg_zero, 0.0);
  EXPECT_TRUE(std::signbit(neg_zero));
}

TEST(Angle, DegenerateSweepIsFullTurn) {
  EXPECT_DOUBLE_EQ(full_sweep(1.0, 1.0), TWO_PI);
  EXPECT_DOUBLE_EQ(full_sweep(0.0, TWO_PI), TWO_PI);
  EXPECT_DOUBLE_EQ(full_sweep(1.0, 1.0 + 5e-10), TWO_PI);
  EXPECT_DOUBLE_EQ(full_sweep(0.0, kNaN), TWO_PI);
  EXPECT_DOUBLE_EQ(full_sweep(0.0, PI), PI);
}

TEST(Angle, SweepMembershipHasAngularSlack) {
  const double s = 0.0, e = PI / 2;
  EXPECT_TRUE(angle_in_sweep(0.0, s, e));
  EXPECT_TRUE(angle_in_sweep(PI / 2, s, e));
  EXPECT_TRUE(angle_in_sweep(PI / 2 + 5e-13, s, e));
  EXPECT_FALSE(angle_in_sweep(PI / 2 + 1e-11, s, e));
  EXPECT_TRUE(angle_in_sweep(TWO_PI - 5e-13, s, e));
  EXPECT_FALSE(angle_in_sweep(PI, s, e));
  // A full turn holds every direction.
  EXPECT_TRUE(angle_in_sweep(PI, 1.0, 1.0));
}

TEST(Vec2Ops, DirectionsAndDistances) {
  EXPECT_EQ(direction_between({0, 0}, {1e-10, 0}), (Vec2{0, 0}));
  const Vec2 d = direction_between({0, 0}, {3, 4});
  EXPECT_DOUBLE_EQ(d.x, 0.6);
  EXPECT_DOUBLE_EQ(d.y, 0.8);

  EXPECT_DOUBLE_EQ(point_segment_distance({5, 5}, {0, 0}, {10, 0}), 5.0);
  EXPECT_DOUBLE_EQ(point_segment_distance({4, 5}, {1, 1}, {1, 1}), 5.0);
  EXPECT_DOUBLE_EQ(point_segment_distance({13, 4}, {0, 0}, {10, 0}), 5.0);
  EXPECT_DOUBLE_EQ(point_segment_distance({-3, -4}, {0, 0}, {10, 0}), 5.0);

  EXPECT_DOUBLE_EQ(midpoint(1.7e308, 1.7e308), 1.7e308);
  EXPECT_DOUBLE_EQ(length(Vec2{3e200, 4e200}), 5e200);
  EXPECT_DOUBLE_EQ((Point3{1e300, 1e300, 1e300}).length(), std::sqrt(3.0) * 1e300);
}

TEST(Vec2Ops, MirrorPointAboutLine) {
  const Vec2 m = mirror_point_about_line({1, 0}, {0, 0}, {1, 1});
  EXPECT_NEAR(m.x, 0.0, 1e-15);
  EXPECT_NEAR(m.y, 1.0, 1e-15);
  EXPECT_EQ(mirror_point_about_line({1, 0}, {2, 2}, {2, 2}), (Vec2{1, 0}));
}

TEST(ExtentsBox, EmptyAddAndUnion) {
  Extents e;
  EXPECT_FALSE(e.is_valid());
  e.add({kNaN, 1});
  e.add({kInf, 1});
  EXPECT_EQ(e, Extents::empty());
  e.add({1, 2});
  EXPECT_EQ(e.min, (Vec2{1, 2}));
  EXPECT_EQ(e.max, (Vec2{1, 2}));

  Extents box;
  box.add({-1, -1});
  box.add({3, 4});
  Extents u;
  u.merge(box);
  EXPECT_EQ(u, box);
  u.merge(Extents::empty());
  EXPECT_EQ(u, box);
  EXPECT_DOUBLE_EQ(u.width(), 4.0);
  EXPECT_DOUBLE_EQ(u.height(), 5.0);

  const Extents f = Extents::from_box({Vec2{kNaN, 0}, Vec2{1, 1}, Vec2{-2, 5}, Vec2{0, kInf}});
  EXPECT_EQ(f.min, (Vec2{-2, 1}));
  EXPECT_EQ(f.max, (Vec2{1, 5}));
}

TEST(Affine, RotateAboutCenter) {
  const Affine2 r = Affine2::rotate_about({1, 1}, PI / 2);
  const Vec2 p = r.apply({2, 1});
  EXPECT_NEAR(p.x, 1.0, 1e-15);
  EXPECT_NEAR(p.y, 2.0, 1e-15);
  const Vec2 c = r.apply({1, 1});
  EXPECT_NEAR(c.x, 1.0, 1e-15);
  EXPECT_NEAR(c.y, 1.0, 1e-15);
}

TEST(Affine, MirrorAboutLine) {
  const Affine2 m = Affine2::mirror_about_line({0, 0}, {1, 1});
  const Vec2 p = m.apply({1, 0});
  EXPECT_NEAR(p.x, 0.0, 1e-15);
  EXPECT_NEAR(p.y, 1.0, 1e-15);
  // The line's own points stay put even off the origin.
  const Affine2 m2 = Affine2::mirror_about_line({2, 0}, {2, 5});
  EXPECT_EQ(m2.apply({2, 3}), (Vec2{2, 3}));
  EXPECT_EQ(m2.apply({3, 3}), (Vec2{1, 3}));
  EXPECT_EQ(Affine2::mirror_about_line({3, 3}, {3, 3}), Affine2::identity());

  const auto corners = Affine2::map_corners({Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, m2);
  EXPECT_EQ(corners[1], (Vec2{3, 0}));
}

TEST(Ocs, ArbitraryAxisRule) {
  EXPECT_EQ(ocs_to_world_matrix({0, 0, 1}), Matrix4::identity());
  EXPECT_EQ(ocs_to_world_matrix({0, 0, 0}), Matrix4::identity());
  EXPECT_EQ(ocs_to_world_matrix({0, 0, 7}), Matrix4::identity());
  const Matrix4 m = ocs_to_world_matrix({0, 0, -1});
  // Columns: x axis, y axis, normal.
  EXPECT_DOUBLE_EQ(m.at(0, 0), -1.0);
  EXPECT_DOUBLE_EQ(m.at(1, 0), 0.0);
  EXPECT_DOUBLE_EQ(m.at(0, 1), 0.0);
  EXPECT_DOUBLE_EQ(m.at(1, 1), 1.0);
  EXPECT_DOUBLE_EQ(m.at(2, 2), -1.0);
  EXPECT_DOUBLE_EQ(m.at(3, 3), 1.0);
  // A tilted normal gives an orthonormal frame whose third column is the normal.
  const Matrix4 t = ocs_to_world_matrix({1, 2, 2});
  EXPECT_NEAR(t.at(0, 2), 1.0 / 3, 1e-15);
  EXPECT_NEAR(t.at(2, 0), 0.0, 1e-15);  // x axis stays horizontal
  double dot_xy = 0;
  for (int r = 0; r < 3; ++r) dot_xy += t.at(r, 0) * t.at(r, 1);
  EXPECT_NEAR(dot_xy, 0.0, 1e-15);
}

TEST(Quadrature, ConstantSpeedIntegratesExactly) {
  auto circle = [](double t) { return Vec2{-std::sin(t), std::cos(t)}; };
  const double est = speed_integral(circle, 0.0, PI / 2);
  EXPECT_NEAR(est, PI / 2, 1e-14);
  EXPECT_NEAR(length_adaptive(circle, 10, 0.0, PI / 2, est), PI / 2, 1e-14);
  // A parabola y = x^2 on [0, 1]: the closed form of its length.
  auto parabola = [](double t) { return Vec2{1.0, 2.0 * t}; };
  const double exact = std::sqrt(5.0) / 2 + std::asinh(2.0) / 4;
  EXPECT_NEAR(length_adaptive(parabola, 10, 0.0, 1.0, speed_integral(parabola, 0.0, 1.0)), exact,
              1e-12);
}
