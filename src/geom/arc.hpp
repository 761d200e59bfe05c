#pragma once

#include <cstddef>
#include <vector>

#include "geom/extents.hpp"
#include "geom/vec.hpp"

namespace tessary::geom {

// A circular arc: the counterclockwise sweep from angle `start` to angle `end`
// (radians in [0, 2pi)); a sweep of at most 1e-9 is a full circle.
struct Arc {
  Vec2 center;
  double radius = 0.0;
  double start = 0.0;
  double end = 0.0;

  // Box of the end points and of the axis extremes the sweep passes.
  [[nodiscard]] Extents extents() const;

  // Appends n + 1 points from `start` counterclockwise to `end`, n chosen by
  // arc_step_count for the chord tolerance.
  void tessellate_into(std::vector<Vec2>& out, double tolerance) const;

  // The point of the arc nearest to p: its projection when that falls on
  // the sweep, else the nearer end (the start on a tie).
  [[nodiscard]] Vec2 nearest_point(Vec2 p) const;

  // The point halfway along the sweep; opposite the start for a full circle.
  [[nodiscard]] Vec2 midpoint() const;

  // The point at an angle, radius taken with its sign.
  [[nodiscard]] Vec2 point_at_angle(double angle) const;

  friend constexpr bool operator==(const Arc&, const Arc&) = default;
};

// Number of chord steps that keep an arc of this radius and sweep within the
// chord tolerance, at most 4096. `min_count` is 1 for circular arcs and 8 for
// ellipses; a degenerate or non-finite radius or sweep gives `min_count`.
std::size_t arc_step_count(double radius, double sweep, double tolerance,
                           std::size_t min_count = 1);

}  // namespace tessary::geom
