#pragma once
// The stroke elements of a tolerance frame's symbols and borders.

#include "geom/vec.hpp"

#include <array>
#include <variant>
#include <vector>

namespace tessary::doc {

struct FramePrimitive {
  struct Polyline {
    std::vector<geom::Vec2> points;
    friend bool operator==(const Polyline&, const Polyline&) = default;
  };
  struct Circle {
    double radius = 0.0;
    geom::Vec2 center;
    friend bool operator==(const Circle&, const Circle&) = default;
  };
  // Angles in radians, counterclockwise from start to end.
  struct Arc {
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
    geom::Vec2 center;
    friend bool operator==(const Arc&, const Arc&) = default;
  };
  // The arrowheads of the runout symbols; the first point is the tip.
  struct Triangle {
    std::array<geom::Vec2, 3> points;
    friend bool operator==(const Triangle&, const Triangle&) = default;
  };

  std::variant<Polyline, Circle, Arc, Triangle> shape;

  // Every point q goes to origin + R(rotation)(scale q + offset); radii are
  // scaled and arc angles turned with the rotation.
  static FramePrimitive place(const FramePrimitive& primitive, geom::Vec2 origin, geom::Vec2 offset,
                              double scale, double rotation);

  friend bool operator==(const FramePrimitive&, const FramePrimitive&) = default;
};

}  // namespace tessary::doc
