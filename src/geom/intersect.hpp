#pragma once

#include <optional>
#include <vector>

#include "geom/circle.hpp"
#include "geom/polyline.hpp"
#include "geom/vec.hpp"

namespace tessary::geom {

// Closed-form intersections of lines, segments, circles and arcs.

struct LineLineHit {
  Vec2 point;
  double t = 0.0;  // point = p1 + t (p2 - p1)
  double u = 0.0;  // point = p3 + u (p4 - p3)
};

// The infinite lines p1-p2 and p3-p4; none when parallel or degenerate.
std::optional<LineLineHit> intersect_lines_2d(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);

// The segments a0-a1 and b0-b1, with a parameter slack of 1e-9 at the ends.
std::optional<Vec2> intersect_line_segments(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);

struct LineCircleHit {
  Vec2 point;
  double t = 0.0;  // line parameter along p0-p1
};

// The infinite line p0-p1 with a circle: 0, 1 (tangent) or 2 points in
// increasing line parameter.
std::vector<LineCircleHit> intersect_line_circle(Vec2 p0, Vec2 p1, const Circle& circle);

// 0, 1 (touching) or 2 points.
std::vector<Vec2> intersect_circles(const Circle& c1, const Circle& c2);

// Common points of two polyline pieces, within the pieces or, with
// `extend`, on their full lines and circles.
std::vector<Vec2> intersect_curves(const Segment& a, const Segment& b, bool extend);

}  // namespace tessary::geom
