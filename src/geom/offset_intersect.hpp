#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "geom/circle.hpp"
#include "geom/ellipse.hpp"
#include "geom/extents.hpp"
#include "geom/nurbs.hpp"
#include "geom/vec.hpp"

namespace tessary::geom {

// A whole curve for the numeric intersection search.
struct Curve {
  // The infinite line through p0 and p1, parameter t at p0 + t (p1 - p0).
  struct Line {
    Vec2 p0;
    Vec2 p1;
  };

  std::variant<Line, Circle, Ellipse, Nurbs> shape;

  // A parameter range and whether refinement holds parameters inside it.
  struct ParamRange {
    double t0 = 0.0;
    double t1 = 0.0;
    bool clamp = false;
  };

  // One sample of an offset curve.
  struct Sample {
    double t = 0.0;
    Vec2 p;
  };
  using Run = std::vector<Sample>;

  [[nodiscard]] Vec2 point_at(double t) const;
  [[nodiscard]] Vec2 derivative_at(double t) const;
  // None for a degenerate curve; a line's range covers the box's corners.
  [[nodiscard]] std::optional<ParamRange> param_range(const Extents& box) const;
  // The point moved `dist` to the left of the direction of increasing t.
  [[nodiscard]] std::optional<Vec2> offset_point_at(double t, double dist) const;
  // Runs of offset samples without a gap; runs shorter than two dropped.
  [[nodiscard]] std::vector<Run> sample_offset(double t0, double t1, double dist) const;
  // The box the search starts from.
  [[nodiscard]] Extents search_extents() const;
};

struct OffsetHit {
  Vec2 point_a;
  Vec2 point_b;
  Vec2 center;
  double t_a = 0.0;
  double t_b = 0.0;
};

// Common points of the two curves each moved sideways by `distance` (both
// sides of each): with 0 the plain intersections, with r the centers of
// circles of radius r touching both. At most 64 hits, in the order found.
std::vector<OffsetHit> intersect_offset_curves(const Curve& a, const Curve& b,
                                               const std::vector<Vec2>& extra_points,
                                               double distance);

}  // namespace tessary::geom
