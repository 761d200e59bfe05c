#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "geom/arc.hpp"
#include "geom/vec.hpp"

namespace tessary::geom {

struct Circle {
  Vec2 center;
  double radius = 0.0;

  // The two touch points of the tangents from p, the one at the larger
  // angle first; none when p lies inside or on the circle.
  [[nodiscard]] std::vector<Vec2> tangent_points(Vec2 p) const;

  // The point of the circle nearest to p; the point at angle 0 when p is at
  // the center.
  [[nodiscard]] Vec2 nearest_point(Vec2 p) const;

  friend constexpr bool operator==(const Circle&, const Circle&) = default;
};

// The circle through three points; none when they are collinear (relative to
// their spread) or not finite.
std::optional<Circle> circumcircle(Vec2 p1, Vec2 p2, Vec2 p3);

// The arc from `start` through `middle` to `end`, stored counterclockwise.
std::optional<Arc> arc_through_three_points(Vec2 start, Vec2 middle, Vec2 end);

// The arc about `center` from the direction of `start_point` to the direction
// of `end_point`; the radius is the distance to `start_point`.
Arc arc_from_center_start_end(Vec2 start_point, Vec2 center, Vec2 end_point);

Circle circle_from_diameter(Vec2 p1, Vec2 p2);

// Touch-point pairs (on c1, on c2) of the outer tangents, then the inner ones.
std::vector<std::pair<Vec2, Vec2>> circle_common_tangents(const Circle& c1, const Circle& c2);

}  // namespace tessary::geom
