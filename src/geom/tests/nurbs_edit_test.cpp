#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/angle.hpp"
#include "geom/nurbs.hpp"

#include "expect_vec.hpp"

using namespace tessary::geom;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Nurbs cubic() { return Nurbs::clamped_from_points({{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 3); }

// Both curves trace the same points over the same parameters.
void expect_same_curve(const Nurbs& a, const Nurbs& b, double t0, double t1, double eps = 1e-12) {
  for (int i = 0; i <= 50; ++i) {
    const double t = t0 + (t1 - t0) * i / 50.0;
    expect_near(a.point_at(t), b.point_at(t), eps);
  }
}

}  // namespace

TEST(NurbsEdit, InsertKnotKeepsShape) {
  const Nurbs c = cubic();
  const auto r = c.insert_knot(0.5);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->knots, (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
  EXPECT_EQ(r->control.size(), 5u);
  EXPECT_TRUE(r->weights.empty());
  expect_same_curve(c, *r, 0, 1);
  const auto beyond = c.insert_knot(7);
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->knots[4], 1.0);
  EXPECT_FALSE(c.insert_knot(kNaN));

  Nurbs rational = c;
  rational.weights = {1, 3, 0.5, 1};
  const auto rr = rational.insert_knot(0.3);
  ASSERT_TRUE(rr);
  EXPECT_EQ(rr->weights.size(), 5u);
  expect_same_curve(rational, *rr, 0, 1);
}

TEST(NurbsEdit, SplitSharesPointAndKeepsParameters) {
  const Nurbs c = cubic();
  const auto parts = c.split_at(0.5);
  ASSERT_TRUE(parts);
  const auto& [a, b] = *parts;
  EXPECT_EQ(a.knots, (std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5}));
  EXPECT_EQ(b.knots, (std::vector<double>{0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1}));
  ASSERT_EQ(a.control.size(), 4u);
  ASSERT_EQ(b.control.size(), 4u);
  EXPECT_EQ(a.control.back(), b.control.front());
  expect_near(a.control.back(), c.point_at(0.5));
  expect_same_curve(c, a, 0, 0.5);
  expect_same_curve(c, b, 0.5, 1);
  EXPECT_FALSE(c.split_at(1e-13));
  EXPECT_FALSE(c.split_at(0.0));
  EXPECT_FALSE(c.split_at(1.0));
  EXPECT_FALSE(c.split_at(kNaN));
}

TEST(NurbsEdit, TrimToRange) {
  Nurbs c = cubic();
  c.closed = true;
  c.fit = {{0, 0}, {4, 0}};
  const auto whole = c.trim_to_range(0, 1);
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->fit.empty());
  EXPECT_FALSE(whole->closed);
  EXPECT_EQ(whole->control, c.control);
  const auto mid = c.trim_to_range(0.25, 0.75);
  ASSERT_TRUE(mid);
  expect_near(mid->point_at(mid->start_param()), c.point_at(0.25));
  expect_near(mid->point_at(mid->end_param()), c.point_at(0.75));
  expect_same_curve(c, *mid, 0.25, 0.75);
  EXPECT_FALSE(c.trim_to_range(0.6, 0.4));
}

TEST(NurbsEdit, ClampEndsOfUniformCubic) {
  Nurbs u;
  u.degree = 3;
  u.knots = {0, 1, 2, 3, 4, 5, 6, 7};
  u.control = {{0, 0}, {1, 3}, {3, 3}, {4, 0}};
  const auto c = u.clamp_ends();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->knots, (std::vector<double>{3, 3, 3, 3, 4, 4, 4, 4}));
  EXPECT_EQ(c->control.size(), 4u);
  expect_same_curve(u, *c, 3, 4);
}

TEST(NurbsEdit, ElevateDegree) {
  const Nurbs poly = Nurbs::clamped_from_points({{0, 0}, {1, 1}, {2, 0}}, 1);
  const auto e = poly.elevate_degree(3);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->degree, 3u);
  EXPECT_EQ(e->knots, (std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}));
  EXPECT_EQ(e->control.size(), 7u);
  expect_same_curve(poly, *e, 0, 1);
  EXPECT_FALSE(poly.elevate_degree(26));
  EXPECT_FALSE(cubic().elevate_degree(2));
  const auto same = cubic().elevate_degree(3);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->control, cubic().control);

  Nurbs rational = cubic();
  rational.weights = {1, 2, 2, 1};
  const auto er = rational.elevate_degree(5);
  ASSERT_TRUE(er);
  EXPECT_EQ(er->weights.size(), er->control.size());
  expect_same_curve(rational, *er, 0, 1);
}

TEST(NurbsEdit, JoinLinesAndArcs) {
  const Nurbs l1 = Nurbs::line(1, {0, 0}, {1, 0});
  const Nurbs l2 = Nurbs::line(1, {1, 0}, {1, 1});
  const auto j = Nurbs::join(l1, l2);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->degree, 1u);
  EXPECT_EQ(j->control, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}}));

  const Nurbs gap = Nurbs::line(1, {3, 0}, {3, 1});
  const auto jg = Nurbs::join(l1, gap);
  ASSERT_TRUE(jg);
  EXPECT_EQ(jg->control[1], (Vec2{2, 0}));

  const auto arc = Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {0, 1}, 0, PI / 2);
  ASSERT_TRUE(arc);
  const Nurbs tail = Nurbs::line(1, {0, 1}, {-2, 1});
  const auto ja = Nurbs::join(*arc, tail);
  ASSERT_TRUE(ja);
  EXPECT_EQ(ja->degree, 2u);
  ASSERT_EQ(ja->weights.size(), ja->control.size());
  EXPECT_NEAR(ja->weights[1], std::cos(PI / 4), 1e-15);
  EXPECT_EQ(ja->weights.back(), 1.0);
  // The arc part is still circular; the line part is straight.
  EXPECT_NEAR(length(ja->point_at(ja->start_param() + 0.3)), 1.0, 1e-12);
  EXPECT_NEAR(ja->point_at(ja->end_param()).x, -2.0, 1e-12);
  EXPECT_NEAR(ja->point_at(ja->end_param() - 0.1).y, 1.0, 1e-12);
}

TEST(NurbsEdit, ReverseIsAnInvolution) {
  Nurbs c;
  c.degree = 1;
  c.knots = {0, 0, 1, 3, 3};
  c.control = {{0, 0}, {1, 0}, {2, 1}};
  c.fit_opts.start_tangent = Vec2{1, 0};
  const Nurbs r = c.reverse();
  EXPECT_EQ(r.knots, (std::vector<double>{0, 0, 2, 3, 3}));
  EXPECT_FALSE(r.fit_opts.start_tangent);
  ASSERT_TRUE(r.fit_opts.end_tangent);
  EXPECT_EQ(*r.fit_opts.end_tangent, (Vec2{-1, 0}));
  EXPECT_EQ(r.reverse(), c);
  const Nurbs cu = cubic().reverse();
  expect_near(cu.point_at(0.2), cubic().point_at(0.8));
  // A short weights vector still weighs the same points after reversing.
  Nurbs partial = cubic();
  partial.weights = {1, 4};
  const Nurbs pr = partial.reverse();
  for (double t : {0.1, 0.35, 0.6, 0.9}) expect_near(pr.point_at(1 - t), partial.point_at(t));
}

TEST(NurbsEdit, ExtendAlongEndTangent) {
  const Nurbs c = cubic();
  const auto e = c.extend_end(true, 5);
  ASSERT_TRUE(e);
  const Vec2 end = e->point_at(e->end_param());
  expect_near(end, c.point_at(1) + 5.0 * c.tangent_at(1), 1e-9);
  const auto s = c.extend_end(false, 2);
  ASSERT_TRUE(s);
  expect_near(s->point_at(s->start_param()), c.point_at(0) - 2.0 * c.tangent_at(0), 1e-9);
  Nurbs closed = c;
  closed.closed = true;
  EXPECT_FALSE(closed.extend_end(true, 5));
  EXPECT_FALSE(c.extend_end(true, 0));
  EXPECT_FALSE(c.extend_end(true, kNaN));
}

TEST(NurbsEdit, ExactLinesAndArcs) {
  const Nurbs l = Nurbs::line(3, {0, 0}, {3, 0});
  EXPECT_EQ(l.control, (std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(l.knots, (std::vector<double>{0, 0, 0, 0, 3, 3, 3, 3}));
  EXPECT_EQ(Nurbs::line(2, {1, 1}, {1, 1}).knots.back(), 1.0);
  EXPECT_EQ(Nurbs::line(0, {0, 0}, {1, 0}).degree, 1u);

  const auto quarter = Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {0, 1}, 0, PI / 2);
  ASSERT_TRUE(quarter);
  EXPECT_EQ(quarter->control.size(), 3u);
  EXPECT_NEAR(quarter->weights[1], std::cos(PI / 4), 1e-15);
  EXPECT_EQ(Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {0, 1}, 0, PI / 2 + 1e-6)->control.size(),
            5u);
  const auto full = Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {0, 1}, 0, TWO_PI);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->control.size(), 9u);
  EXPECT_EQ(full->knots.size(), 12u);
  for (int i = 0; i <= 40; ++i) {
    const double t = full->end_param() * i / 40;
    EXPECT_NEAR(length(full->point_at(t)), 1.0, 1e-14);
  }
  EXPECT_FALSE(Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {0, 1}, 0, 1e-13));
  EXPECT_FALSE(Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {2, 0}, 0, 1));
  EXPECT_FALSE(Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {0, 1}, kNaN, 1));
  EXPECT_FALSE(Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {0, 1}, 0, 7));
  // A clockwise sweep runs the other way round.
  const auto cw = Nurbs::from_elliptical_arc({0, 0}, {2, 0}, {0, 1}, 0, -PI / 2);
  ASSERT_TRUE(cw);
  expect_near(cw->point_at(cw->end_param()), {0, -1});
}

TEST(NurbsEdit, LengthsAndDistances) {
  const auto quarter = Nurbs::from_elliptical_arc({0, 0}, {1, 0}, {0, 1}, 0, PI / 2);
  ASSERT_TRUE(quarter);
  const double s0 = quarter->start_param(), s1 = quarter->end_param();
  EXPECT_NEAR(quarter->length_between(s0, s1), PI / 2, 1e-9);
  EXPECT_NEAR(quarter->length_between(s1, s0), PI / 2, 1e-9);
  EXPECT_EQ(quarter->length_between(s0, kNaN), 0.0);

  const Nurbs l = Nurbs::line(1, {0, 0}, {10, 0});
  EXPECT_NEAR(l.param_at_distance(0, 4), 4.0, 1e-9);
  EXPECT_EQ(l.param_at_distance(0, 15), 10.0);
  EXPECT_EQ(l.param_at_distance(0, -1), 0.0);
  EXPECT_NEAR(l.param_at_distance(7, -3), 4.0, 1e-9);
  EXPECT_EQ(l.param_at_distance(kNaN, 0), 0.0);
  Nurbs invalid;
  EXPECT_EQ(invalid.param_at_distance(0.3, 1), 0.3);

  // Walking a length along a curve with uneven speed matches its arc length.
  const Nurbs c = cubic();
  const double u = c.param_at_distance(0, 2.0);
  EXPECT_NEAR(c.length_between(0, u), 2.0, 1e-9);

  const auto ints = knot_intervals({0, 0, 0.5, 1, 1}, 0, 1);
  EXPECT_EQ(ints.size(), 8u);
  EXPECT_EQ(ints[4].first, 0.5);
  EXPECT_TRUE(knot_intervals({0, 1}, 0.5, 0.5).empty());
  EXPECT_EQ(repeated_knot_vector({0, 1, 2}, 2), (std::vector<double>{0, 0, 0, 1, 1, 2, 2, 2}));
  EXPECT_EQ(repeated_knot_vector({5}, 2), (std::vector<double>{5, 5, 5}));
}
