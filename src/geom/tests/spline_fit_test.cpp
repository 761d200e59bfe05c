#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/angle.hpp"
#include "geom/spline_fit.hpp"

using namespace tessary::geom;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

FitOptions opts(double tolerance = 0.0) {
  FitOptions o;
  o.tolerance = tolerance;
  return o;
}

bool passes_through(const Nurbs& c, Vec2 p, double eps = 1e-9) {
  // Search the curve densely for the point.
  const double s0 = c.start_param(), s1 = c.end_param();
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i <= 20000; ++i)
    best = std::min(best, distance(c.point_at(s0 + (s1 - s0) * i / 20000.0), p));
  return best < eps;
}

std::vector<Vec2> wave(std::size_t n) {
  std::vector<Vec2> pts;
  for (std::size_t i = 0; i < n; ++i) pts.push_back({double(i), std::sin(double(i) * 0.3)});
  return pts;
}

}  // namespace

TEST(SplineFit, TinyInputs) {
  const Nurbs none = fit_spline_through_points({}, false, opts());
  EXPECT_EQ(none.degree, 1u);
  EXPECT_EQ(none.knots, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_TRUE(none.control.empty());
  EXPECT_TRUE(none.fit.empty());
  const Nurbs none_closed = fit_spline_through_points({}, true, opts());
  EXPECT_TRUE(none_closed.closed);
  EXPECT_TRUE(none_closed.control.empty());

  const Vec2 P{2, 3};
  const Nurbs one = fit_spline_through_points({P}, false, opts());
  EXPECT_EQ(one.control, std::vector<Vec2>{P});
  EXPECT_EQ(one.fit, std::vector<Vec2>{P});
  const Nurbs one_closed = fit_spline_through_points({P}, true, opts());
  EXPECT_EQ(one_closed.control, (std::vector<Vec2>{P, P}));
  EXPECT_EQ(one_closed.knots, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_TRUE(one_closed.closed);
  EXPECT_EQ(one_closed.fit, std::vector<Vec2>{P});

  const Nurbs two = fit_spline_through_points({{0, 0}, {4, 0}}, false, opts());
  EXPECT_EQ(two.degree, 1u);
  EXPECT_EQ(two.control, (std::vector<Vec2>{{0, 0}, {4, 0}}));

  FitOptions with_start = opts();
  with_start.start_tangent = Vec2{0, 2};
  const Nurbs tangent = fit_spline_through_points({{0, 0}, {4, 0}}, false, with_start);
  EXPECT_EQ(tangent.degree, 2u);
  EXPECT_EQ(tangent.knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
  ASSERT_EQ(tangent.control.size(), 3u);
  EXPECT_NEAR(tangent.control[1].x, 0.0, 1e-12);  // leaves the start along +y
  EXPECT_GT(tangent.control[1].y, 0.0);
  ASSERT_TRUE(tangent.fit_opts.start_tangent);
  EXPECT_EQ(*tangent.fit_opts.start_tangent, (Vec2{0, 1}));

  const Nurbs two_closed = fit_spline_through_points({{0, 0}, {4, 0}}, true, opts());
  EXPECT_EQ(two_closed.degree, 2u);
  EXPECT_TRUE(two_closed.closed);
  EXPECT_EQ(two_closed.fit.size(), 2u);
}

TEST(SplineFit, OpenInterpolationPassesThroughEveryPoint) {
  const Nurbs three = fit_spline_through_points({{0, 0}, {1, 1}, {2, 0}}, false, opts());
  EXPECT_EQ(three.degree, 2u);
  for (auto method : {FitKnotMethod::Chord, FitKnotMethod::SqrtChord, FitKnotMethod::Uniform}) {
    FitOptions o = opts();
    o.knots = method;
    const auto pts = wave(7);
    const Nurbs c = fit_spline_through_points(pts, false, o);
    EXPECT_EQ(c.degree, 3u);
    EXPECT_EQ(c.knots.size(), pts.size() + 4);
    EXPECT_TRUE(c.is_valid());
    const auto u = fit_parameters(pts, pts.size(), method, false);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      EXPECT_NEAR(distance(c.point_at(u[i]), pts[i]), 0.0, 1e-9) << i;
    }
    EXPECT_EQ(c.fit_opts.knots, method);
  }
}

TEST(SplineFit, EndTangentsAreHonoured) {
  FitOptions o = opts();
  o.start_tangent = Vec2{0, 1};
  o.end_tangent = Vec2{0, -3};
  const Nurbs c = fit_spline_through_points({{0, 0}, {1, 1}, {2, 1}, {3, 0}}, false, o);
  EXPECT_EQ(c.control.size(), 6u);
  const Vec2 t0 = c.tangent_at(c.start_param());
  const Vec2 t1 = c.tangent_at(c.end_param());
  EXPECT_NEAR(t0.x, 0.0, 1e-9);
  EXPECT_NEAR(t0.y, 1.0, 1e-9);
  EXPECT_NEAR(t1.y, -1.0, 1e-9);

  // A tiny tangent stays present as the zero vector; a tinier one is dropped.
  FitOptions tiny = opts();
  tiny.start_tangent = Vec2{5e-10, 0};
  const Nurbs z = fit_spline_through_points({{0, 0}, {1, 1}, {2, 0}}, false, tiny);
  ASSERT_TRUE(z.fit_opts.start_tangent);
  EXPECT_EQ(*z.fit_opts.start_tangent, (Vec2{0, 0}));
  EXPECT_EQ(z.control[1], z.control[0]);
  tiny.start_tangent = Vec2{5e-13, 0};
  EXPECT_FALSE(
      fit_spline_through_points({{0, 0}, {1, 1}, {2, 0}}, false, tiny).fit_opts.start_tangent);
  FitOptions nan = opts(kNaN);
  nan.end_tangent = Vec2{kNaN, 1};
  const FitOptions s = nan.sanitized();
  EXPECT_FALSE(s.end_tangent);
  EXPECT_EQ(s.tolerance, 0.0);
}

TEST(SplineFit, ClosedPeriodicCubic) {
  const Vec2 A{0, 0}, B{2, 0}, C{2, 2}, D{0, 2};
  const Nurbs c = fit_spline_through_points({A, B, C, D, A}, true, opts());
  EXPECT_TRUE(c.closed);
  EXPECT_EQ(c.degree, 3u);
  ASSERT_EQ(c.control.size(), 7u);
  EXPECT_EQ(c.control[4], c.control[0]);
  EXPECT_EQ(c.control[6], c.control[2]);
  ASSERT_EQ(c.knots.size(), 11u);
  EXPECT_LT(c.knots[2], 0.0);
  EXPECT_GT(c.knots[8], 1.0);
  EXPECT_EQ(c.fit, (std::vector<Vec2>{A, B, C, D}));
  EXPECT_FALSE(c.fit_opts.start_tangent);
  for (const Vec2& p : {A, B, C, D}) EXPECT_TRUE(passes_through(c, p, 1e-6));
  // The curve closes on itself.
  EXPECT_NEAR(distance(c.point_at(c.start_param()), c.point_at(c.end_param())), 0.0, 1e-12);
}

TEST(SplineFit, CornersMakeSharpJoints) {
  const Vec2 A{0, 0}, B{2, 0}, C{3, 1}, D{4, 0};
  const Nurbs c = fit_spline_through_points({A, B, B, C, D}, false, opts());
  EXPECT_EQ(c.degree, 3u);
  EXPECT_EQ(c.fit.size(), 5u);
  ASSERT_TRUE(c.is_valid());
  // Line piece (4 points) + quadratic-raised piece (3 more points).
  EXPECT_EQ(c.control.size(), 7u);
  EXPECT_EQ(c.control[3], B);
  int triple = 0;
  for (std::size_t i = 0; i + 2 < c.knots.size(); ++i) {
    if (c.knots[i] == c.knots[i + 2] && c.knots[i] > 0 && c.knots[i] < 1) ++triple;
  }
  EXPECT_EQ(triple, 1);
  const double share = 2.0 / (2.0 + distance(B, C) + distance(C, D));
  EXPECT_EQ(c.point_at(share), B);
  // The first piece is straight.
  EXPECT_NEAR(c.point_at(share / 2).y, 0.0, 1e-12);

  // A repeat at the first point is no corner.
  const Nurbs lead = fit_spline_through_points({A, A, B, C}, false, opts());
  EXPECT_EQ(lead.degree, 2u);
  EXPECT_EQ(lead.fit.size(), 4u);

  // Closed with a corner at A: one open cubic piece around.
  const Nurbs loop = fit_spline_through_points({A, A, B, C, D}, true, opts());
  EXPECT_TRUE(loop.closed);
  EXPECT_EQ(loop.degree, 3u);
  EXPECT_EQ(loop.control.front(), A);
  EXPECT_EQ(loop.control.back(), A);
  EXPECT_EQ(loop.fit.size(), 5u);
}

TEST(SplineFit, ApproximationUsesFewestControlPointsWithinTolerance) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 40; ++i) pts.push_back({i * 0.25, std::sin(i * 0.25)});
  const double tolerance = 0.01;
  const Nurbs c = fit_spline_through_points(pts, false, opts(tolerance));
  EXPECT_EQ(c.degree, 3u);
  EXPECT_LT(c.control.size(), pts.size());
  EXPECT_GE(c.control.size(), 4u);
  const auto u = fit_parameters(pts, pts.size(), FitKnotMethod::Chord, false);
  for (std::size_t k = 0; k < pts.size(); ++k)
    EXPECT_LE(distance(c.point_at(u[k]), pts[k]), tolerance);
  EXPECT_EQ(c.control.front(), pts.front());
  EXPECT_EQ(c.control.back(), pts.back());
  EXPECT_EQ(c.fit.size(), pts.size());

  // Outside the window of 5..300 points the points are interpolated.
  const auto four = wave(4);
  EXPECT_EQ(fit_spline_through_points(four, false, opts(0.5)).control.size(), 4u);
  const auto many = wave(301);
  EXPECT_EQ(fit_spline_through_points(many, false, opts(0.5)).control.size(), 301u);

  // Closed approximation stays within tolerance too.
  std::vector<Vec2> ring;
  for (int i = 0; i < 60; ++i)
    ring.push_back({std::cos(i * TWO_PI / 60), std::sin(i * TWO_PI / 60)});
  const Nurbs r = fit_spline_through_points(ring, true, opts(0.001));
  EXPECT_TRUE(r.closed);
  EXPECT_LT(r.control.size(), 63u);
  const auto ur = fit_parameters(ring, ring.size(), FitKnotMethod::Chord, true);
  for (std::size_t k = 0; k < ring.size(); ++k)
    EXPECT_LE(distance(r.point_at(ur[k]), ring[k]), 0.001);
}

TEST(SplineFit, LongListsFallBackToControlPolygon) {
  const auto pts = wave(4097);
  const Nurbs c = fit_spline_through_points(pts, false, opts());
  EXPECT_EQ(c.control, pts);
  EXPECT_EQ(c.degree, 3u);
  EXPECT_EQ(c.point_at(c.end_param()), pts.back());
}

TEST(SplineFit, BadPointsNeverCrash) {
  const std::vector<Vec2> pts{
      {0, 0}, {kNaN, 1}, {1, 1}, {2, 0}, {std::numeric_limits<double>::infinity(), 0}};
  const Nurbs c = fit_spline_through_points(pts, false, opts());
  for (const Vec2& p : c.control) EXPECT_TRUE(is_finite(p));
  EXPECT_EQ(c.fit.size(), 3u);
  // All points equal: no corner, one distinct point.
  const Nurbs same = fit_spline_through_points({{1, 1}, {1, 1}, {1, 1}}, false, opts());
  EXPECT_EQ(same.control, (std::vector<Vec2>{{1, 1}}));
  EXPECT_EQ(same.fit.size(), 3u);
}

TEST(SplineFit, KnotVectors) {
  EXPECT_EQ(periodic_knots({0, 0.25, 0.5, 0.75, 1}, 4, 3),
            (std::vector<double>{-0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75}));
  const DegreeKnots ik = interpolation_knots({0, 0.25, 0.5, 1}, false, false);
  EXPECT_EQ(ik.degree, 3u);
  EXPECT_EQ(ik.knots, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  const DegreeKnots ik5 = interpolation_knots({0, 0.3, 0.6, 0.9, 1}, false, false);
  ASSERT_EQ(ik5.knots.size(), 9u);
  EXPECT_NEAR(ik5.knots[4], 0.6, 1e-15);
  EXPECT_EQ(approximation_knots({0, 0.5, 1}, 4, 3).size(), 8u);
  EXPECT_EQ(fit_parameters({{0, 0}, {3, 0}, {4, 0}}, 3, FitKnotMethod::Chord, false),
            (std::vector<double>{0, 0.75, 1}));
  EXPECT_EQ(fit_parameters({{0, 0}, {4, 0}, {5, 0}}, 3, FitKnotMethod::SqrtChord, false),
            (std::vector<double>{0, 2.0 / 3, 1}));
}

TEST(SplineFit, KnotMethodInference) {
  for (auto method : {FitKnotMethod::Chord, FitKnotMethod::SqrtChord, FitKnotMethod::Uniform}) {
    FitOptions o = opts();
    o.knots = method;
    const std::vector<Vec2> pts{{0, 0}, {1, 3}, {5, 3}, {6, 0}, {9, 1}, {9.5, 4}};
    Nurbs open = fit_spline_through_points(pts, false, o);
    open.knots = [&] {
      std::vector<double> k = open.knots;
      for (double& v : k) v = v * 7 + 2;  // stored ranges need not be 0..1
      return k;
    }();
    EXPECT_EQ(infer_fit_knot_method(open), method);
    const Nurbs closed = fit_spline_through_points(pts, true, o);
    EXPECT_EQ(infer_fit_knot_method(closed), method);
  }
  // Evenly spaced points agree with every method: the first wins.
  FitOptions uniform = opts();
  uniform.knots = FitKnotMethod::Uniform;
  const Nurbs even =
      fit_spline_through_points({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, false, uniform);
  EXPECT_EQ(infer_fit_knot_method(even), FitKnotMethod::Chord);
  Nurbs few;
  few.fit = {{0, 0}, {1, 1}};
  few.fit_opts.knots = FitKnotMethod::Uniform;
  EXPECT_EQ(infer_fit_knot_method(few), FitKnotMethod::Uniform);
}
