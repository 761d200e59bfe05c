// Every entry point of the kernel is fed values with NaN, infinite, huge,
// tiny and repeated coordinates; it must answer without crashing, and boxes
// must never take in a non-finite bound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "geom/boundary.hpp"
#include "geom/circle.hpp"
#include "geom/ellipse.hpp"
#include "geom/intersect.hpp"
#include "geom/nurbs.hpp"
#include "geom/offset_intersect.hpp"
#include "geom/polyline.hpp"
#include "geom/spline_fit.hpp"

using namespace tessary::geom;

namespace {

// Small deterministic generator: the same values on every run.
class Nasty {
 public:
  explicit Nasty(std::uint64_t seed) : state_(seed) {}

  double value() {
    static constexpr double kSpecial[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          1e308,
                                          -1e308,
                                          0.0,
                                          -0.0,
                                          1e-300,
                                          5e-324,
                                          1.0,
                                          -1.0,
                                          1e-10};
    const std::uint64_t r = next();
    if (r % 4 == 0) return kSpecial[(r >> 8) % std::size(kSpecial)];
    return static_cast<double>(static_cast<std::int64_t>(r >> 11) % 2001 - 1000) / 100.0;
  }
  Vec2 point() { return {value(), value()}; }
  std::vector<Vec2> points(std::size_t max) {
    std::vector<Vec2> out(next() % (max + 1));
    for (Vec2& p : out) p = next() % 5 == 0 && !out.empty() ? out.front() : point();
    return out;
  }
  std::size_t small(std::size_t max) { return next() % (max + 1); }

 private:
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  std::uint64_t state_;
};

bool finite_or_empty(const Extents& e) {
  return !e.is_valid() || (is_finite(e.min) && is_finite(e.max));
}

Nurbs random_curve(Nasty& g) {
  Nurbs n;
  n.control = g.points(8);
  n.degree = g.small(4);
  const std::size_t count = n.control.size() + n.degree + 1 + (g.small(6) == 0 ? 1 : 0);
  for (std::size_t i = 0; i < count; ++i)
    n.knots.push_back(g.small(5) == 0 ? g.value() : double(i / 2));
  if (g.small(2) == 0) {
    for (std::size_t i = 0; i < g.small(8); ++i)
      n.weights.push_back(g.small(3) == 0 ? g.value() : 1.0 + i);
  }
  return n;
}

}  // namespace

TEST(Robustness, PolylinesAndConics) {
  Nasty g(1);
  for (int round = 0; round < 400; ++round) {
    Polyline pl;
    for (const Vec2& p : g.points(6)) pl.vertices.push_back({p, g.value(), 0, 0});
    pl.closed = g.small(1) == 1;
    const double tol = g.value();
    EXPECT_TRUE(finite_or_empty(pl.extents()));
    const auto pts = pl.tessellate(tol);
    EXPECT_LE(pts.size(), 4097u * 8u);
    (void)pl.length();
    (void)pl.signed_area();
    for (const Segment& s : pl.segments()) {
      (void)s.point_at(g.value());
      (void)s.tangent_at(g.value());
    }

    const Arc arc{g.point(), g.value(), g.value(), g.value()};
    EXPECT_TRUE(finite_or_empty(arc.extents()));
    std::vector<Vec2> out;
    arc.tessellate_into(out, g.value());
    EXPECT_LE(out.size(), 4097u);
    (void)arc.nearest_point(g.point());
    (void)arc.midpoint();

    const Ellipse el{g.point(), g.point(), g.value(), g.value(), g.value()};
    EXPECT_TRUE(finite_or_empty(el.extents()));
    out.clear();
    el.tessellate(out, g.value());
    EXPECT_LE(out.size(), 4097u);
    (void)el.nearest_point(g.point());
    (void)el.param_of_point(g.point());
    (void)el.arc_length();
    (void)el.param_at_length(g.value(), g.value());

    const Circle c1{g.point(), g.value()}, c2{g.point(), g.value()};
    (void)c1.tangent_points(g.point());
    (void)c1.nearest_point(g.point());
    (void)circle_common_tangents(c1, c2);
    (void)circumcircle(g.point(), g.point(), g.point());
    (void)arc_through_three_points(g.point(), g.point(), g.point());
    (void)arc_from_center_start_end(g.point(), g.point(), g.point());
    (void)circle_from_diameter(g.point(), g.point());
    (void)intersect_lines_2d(g.point(), g.point(), g.point(), g.point());
    (void)intersect_line_segments(g.point(), g.point(), g.point(), g.point());
    (void)intersect_line_circle(g.point(), g.point(), c1);
    (void)intersect_circles(c1, c2);
    const auto segs = pl.segments();
    for (std::size_t i = 0; i + 1 < segs.size(); ++i)
      (void)intersect_curves(segs[i], segs[i + 1], g.small(1) == 1);
  }
}

TEST(Robustness, NurbsOperations) {
  Nasty g(2);
  for (int round = 0; round < 300; ++round) {
    Nurbs n = random_curve(g);
    const double u = g.value();
    (void)n.point_at(u);
    (void)n.derivative_at(u);
    (void)n.tangent_at(u);
    EXPECT_LE(n.tessellate(g.value()).size(), std::max<std::size_t>(4001, n.control.size()));
    (void)n.insert_knot(u);
    (void)n.split_at(u);
    (void)n.trim_to_range(g.value(), g.value());
    (void)n.clamp_ends();
    (void)n.elevate_degree(g.small(6));
    (void)n.reverse();
    (void)n.extend_end(g.small(1) == 1, g.value());
    (void)n.length_between(g.value(), g.value());
    (void)n.param_at_distance(g.value(), g.value());
    (void)Nurbs::join(n, random_curve(g));
    (void)Nurbs::from_elliptical_arc(g.point(), g.point(), g.point(), g.value(), g.value());
    (void)Nurbs::line(g.small(30), g.point(), g.point());
    n.transform_in_place(Affine2{g.value(), g.value(), g.value(), g.value(), g.value(), g.value()});
    (void)infer_fit_knot_method(n);
  }
}

TEST(Robustness, FittingAndSearches) {
  Nasty g(3);
  for (int round = 0; round < 150; ++round) {
    FitOptions o;
    o.knots = static_cast<FitKnotMethod>(g.small(2));
    if (g.small(1)) o.start_tangent = g.point();
    if (g.small(1)) o.end_tangent = g.point();
    o.tolerance = g.value();
    const auto pts = g.points(12);
    const Nurbs fitted = fit_spline_through_points(pts, g.small(1) == 1, o);
    (void)fitted.tessellate(0.01);
    (void)infer_fit_knot_method(fitted);

    Polylines pls;
    for (std::size_t i = 0; i < g.small(4); ++i) pls.push_back(g.points(6));
    const double tol = g.value();
    const double gap = g.value();
    (void)find_hatch_boundary(pls, g.point(), tol, gap);
    (void)figure_outline(pls, tol, gap);
    (void)polygon_interior_point(g.points(6));

    const Curve a{Circle{g.point(), g.value()}};
    const Curve b{random_curve(g)};
    const Curve c{Curve::Line{g.point(), g.point()}};
    EXPECT_LE(intersect_offset_curves(a, b, g.points(2), g.value()).size(), 64u);
    EXPECT_LE(intersect_offset_curves(c, a, {}, std::fabs(g.value())).size(), 64u);
  }
}
