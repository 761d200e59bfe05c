#pragma once

#include <optional>
#include <vector>

#include "geom/extents.hpp"
#include "geom/vec.hpp"

namespace tessary::geom {

// An ellipse or elliptical arc. The point at parameter t is
// center + major*cos t + minor*sin t with minor = ratio * left_normal(major);
// the arc runs counterclockwise in t from `start` to `end`.
struct Ellipse {
  Vec2 center;
  Vec2 major;
  double ratio = 1.0;
  double start = 0.0;
  double end = 0.0;

  [[nodiscard]] Vec2 minor() const { return ratio * left_normal(major); }
  [[nodiscard]] Vec2 point_at(double t) const;
  [[nodiscard]] Vec2 derivative_at(double t) const;

  [[nodiscard]] Extents extents() const;
  // Appends n + 1 points from `start` to `end` (8 <= n <= 4096).
  void tessellate(std::vector<Vec2>& out, double tolerance) const;
  [[nodiscard]] Vec2 nearest_point(Vec2 p) const;
  // Eccentric angle of p in [0, 2pi); 0 for a degenerate ellipse.
  [[nodiscard]] double param_of_point(Vec2 p) const;
  // Length of the arc from `start` to `end`; 0 when it cannot be measured.
  [[nodiscard]] double arc_length() const;
  // The parameter reached by walking a signed arc length from `from`; none
  // when the walk is not shorter than the perimeter. Not normalised.
  [[nodiscard]] std::optional<double> param_at_length(double from, double signed_length) const;

  friend constexpr bool operator==(const Ellipse&, const Ellipse&) = default;
};

}  // namespace tessary::geom
