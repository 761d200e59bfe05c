#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/angle.hpp"
#include "geom/nurbs.hpp"
#include "geom/spline.hpp"

#include "expect_vec.hpp"

using namespace tessary::geom;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Nurbs cubic() { return Nurbs::clamped_from_points({{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 3); }

Nurbs quarter_circle(bool rational) {
  Nurbs q;
  q.degree = 2;
  q.knots = {0, 0, 0, 1, 1, 1};
  q.control = {{1, 0}, {1, 1}, {0, 1}};
  if (rational) q.weights = {1, std::cos(PI / 4), 1};
  return q;
}
}  // namespace

TEST(Nurbs, ClampedKnotsFromPoints) {
  struct Case {
    std::size_t points;
    std::uint64_t degree, want_degree;
    std::vector<double> knots;
  } cases[] = {
      {4, 3, 3, {0, 0, 0, 0, 1, 1, 1, 1}},
      {5, 3, 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}},
      {3, 5, 2, {0, 0, 0, 1, 1, 1}},
      {6, 0, 1, {0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1}},
      {1, 3, 1, {0, 0, 1, 1}},
      {0, 3, 1, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    std::vector<Vec2> pts(c.points);
    for (std::size_t i = 0; i < c.points; ++i) pts[i] = {double(i), 0};
    const Nurbs n = Nurbs::clamped_from_points(pts, c.degree);
    EXPECT_EQ(n.degree, c.want_degree);
    ASSERT_EQ(n.knots.size(), c.knots.size()) << c.points;
    for (std::size_t i = 0; i < c.knots.size(); ++i) EXPECT_NEAR(n.knots[i], c.knots[i], 1e-15);
    EXPECT_EQ(n.is_valid(), c.points >= 2);
  }
}

TEST(Nurbs, InvalidCurvesFallBackToControlPoints) {
  Nurbs deg0 = cubic();
  deg0.degree = 0;
  Nurbs too_high = cubic();
  too_high.degree = 4;
  Nurbs long_knots = cubic();
  long_knots.knots.push_back(1);
  Nurbs short_knots = cubic();
  short_knots.knots.pop_back();
  Nurbs nan_knot = cubic();
  nan_knot.knots[0] = kNaN;
  for (const Nurbs* n : {&deg0, &too_high, &long_knots, &short_knots, &nan_knot}) {
    EXPECT_FALSE(n->is_valid());
    EXPECT_EQ(n->point_at(0.5), (Vec2{0, 0}));
    EXPECT_EQ(n->derivative_at(0.5), (Vec2{0, 0}));
    EXPECT_EQ(n->tessellate(0.01), n->control);
  }
  const Nurbs empty;
  EXPECT_EQ(empty.point_at(0.3), (Vec2{0, 0}));
  EXPECT_TRUE(empty.tessellate(0.01).empty());
}

TEST(Nurbs, ParametersOutsideRangeAreClamped) {
  const Nurbs c = cubic();
  EXPECT_EQ(c.point_at(-1), c.point_at(0));
  expect_near(c.point_at(1), {4, 0}, 0);
  EXPECT_EQ(c.point_at(kInf), c.point_at(1));
  EXPECT_EQ(c.point_at(-kInf), c.point_at(0));
  EXPECT_TRUE(is_finite(c.point_at(kNaN)));
  for (double u : {kInf, -kInf, kNaN}) EXPECT_EQ(c.derivative_at(u), c.derivative_at(0));
  // The cubic Bezier's end derivative is 3 (P3 - P2).
  expect_near(c.derivative_at(1), {3, -6});
  expect_near(c.point_at(0.5), {2, 1.5});
}

TEST(Nurbs, RationalQuarterCircleStaysOnCircle) {
  const Nurbs q = quarter_circle(true);
  for (double u = 0; u <= 1.0; u += 0.05) {
    EXPECT_NEAR(length(q.point_at(u)), 1.0, 1e-14) << u;
    // The tangent is perpendicular to the radius.
    EXPECT_NEAR(dot(q.tangent_at(u), q.point_at(u)), 0.0, 1e-12) << u;
  }
  const Nurbs parabola = quarter_circle(false);
  expect_near(parabola.point_at(0.5), {0.75, 0.75});
  // A short weight vector leaves the rest at 1.
  Nurbs partial = quarter_circle(false);
  partial.weights = {1};
  EXPECT_EQ(partial.point_at(0.3), parabola.point_at(0.3));
}

TEST(Nurbs, TangentFallsBackToChordWhereDerivativeVanishes) {
  const Nurbs c = Nurbs::clamped_from_points({{0, 0}, {0, 0}, {3000, 3000}, {6000, 0}}, 3);
  EXPECT_EQ(c.derivative_at(0), (Vec2{0, 0}));
  const Vec2 t = c.tangent_at(0);
  EXPECT_NEAR(length(t), 1.0, 1e-12);
  expect_near(t, unit(c.point_at(1e-6) - c.point_at(0)), 1e-9);
}

TEST(Nurbs, TessellationCounts) {
  // A 100-unit polygon, degree 3, tolerance 0.01: c = 200, m = 600.
  Nurbs c = Nurbs::clamped_from_points({{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}}, 3);
  EXPECT_EQ(c.tessellate(0.01).size(), 601u);
  EXPECT_EQ(c.tessellate(0.0).size(), 4001u);
  EXPECT_EQ(c.tessellate(kNaN).size(), 4001u);
  const Nurbs flat = Nurbs::clamped_from_points({{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 3);
  EXPECT_EQ(flat.tessellate(0.01).size(), 25u);
  std::vector<Vec2> many(30);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = {double(i) * 1000, 0};
  EXPECT_EQ(Nurbs::clamped_from_points(many, 25).tessellate(0.001).size(), 4001u);
  Nurbs bad = c;
  bad.control[2] = {kNaN, 0};
  EXPECT_EQ(bad.tessellate(0.01).size(), 25u);  // no polygon length: the floor of 8 per degree
  const auto pts = c.tessellate(0.01);
  expect_near(pts.back(), {100, 0});
}

TEST(Nurbs, TransformMapsPointsAndTangents) {
  Nurbs c = cubic();
  c.weights = {1, 2, 2, 1};
  c.fit = {{0, 0}, {4, 0}};
  c.fit_opts.start_tangent = Vec2{1, 0};
  c.fit_opts.end_tangent = Vec2{0, 1};
  Nurbs m = c;
  m.transform_in_place(Affine2::mirror_about_line({0, 0}, {0, 1}));
  EXPECT_EQ(m.knots, c.knots);
  EXPECT_EQ(m.weights, c.weights);
  EXPECT_EQ(m.control[3], (Vec2{-4, 0}));
  EXPECT_EQ(m.fit[1], (Vec2{-4, 0}));
  expect_near(*m.fit_opts.start_tangent, {-1, 0});
  expect_near(*m.fit_opts.end_tangent, {0, 1});
  // Projecting onto the y axis along x removes the start tangent.
  Nurbs p = c;
  p.transform_in_place(Affine2{0, 0, 0, 1, 0, 0});
  EXPECT_FALSE(p.fit_opts.start_tangent);
  ASSERT_TRUE(p.fit_opts.end_tangent);
}

TEST(Spline, SolveDensePivotsAndDetectsSingular) {
  const auto x = solve_dense({{0, 1}, {1, 0}}, {2, 3});
  ASSERT_TRUE(x);
  EXPECT_EQ(*x, (std::vector<double>{3, 2}));
  EXPECT_FALSE(solve_dense({{0, 1}, {0, 2}}, {1, 1}));
  EXPECT_FALSE(solve_dense({{1, 2}, {3}}, {1, 1}));
  EXPECT_FALSE(solve_dense({{kNaN, 0}, {0, 1}}, {1, 1}));
  // Two right-hand sides in one elimination give exactly the separate answers.
  const std::vector<std::vector<double>> m{{2, 1, 0}, {1, 3, 1}, {0, 1, 4}};
  const auto pair = solve_dense_pair(m, {1, 2, 3}, {-1, 0.5, 7});
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->first, *solve_dense(m, {1, 2, 3}));
  EXPECT_EQ(pair->second, *solve_dense(m, {-1, 0.5, 7}));
  EXPECT_FALSE(solve_dense_pair({{0, 0}, {0, 0}}, {1, 1}, {1, 1}));
  const auto empty = solve_dense({}, {});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(Spline, BasisFunctionsPartitionUnity) {
  const std::vector<double> knots{0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1};
  for (double u : {0.0, 0.1, 0.3, 0.45, 0.99, 1.0}) {
    const std::size_t span = find_span(6, 3, knots, u);
    EXPECT_GE(span, 3u);
    EXPECT_LE(span, 5u);
    const auto N = basis_functions(span, 3, knots, u);
    double sum = 0;
    for (double v : N) sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-14) << u;
  }
  EXPECT_EQ(find_span(6, 3, knots, 1.0), 5u);
  EXPECT_EQ(basis_functions(3, 0, knots, 0.5), std::vector<double>{1.0});
}

TEST(FitKnotMethodWords, ParseAndNames) {
  EXPECT_EQ(parse_fit_knot_method("  SQUARE ROOT "), FitKnotMethod::SqrtChord);
  EXPECT_EQ(parse_fit_knot_method("CENTRIPETAL"), FitKnotMethod::SqrtChord);
  EXPECT_EQ(parse_fit_knot_method("U"), FitKnotMethod::Uniform);
  EXPECT_EQ(parse_fit_knot_method("0"), FitKnotMethod::Chord);
  EXPECT_EQ(parse_fit_knot_method("Chord"), FitKnotMethod::Chord);
  EXPECT_FALSE(parse_fit_knot_method("sq"));
  EXPECT_FALSE(parse_fit_knot_method(""));
  EXPECT_EQ(to_string(FitKnotMethod::SqrtChord), "SqrtChord");
}
