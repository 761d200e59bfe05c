#include "geom/vec.hpp"

#include <algorithm>

namespace tessary::geom {

double point_segment_distance(Vec2 p, Vec2 s0, Vec2 s1) {
  const Vec2 d = s1 - s0;
  const double l2 = d.x * d.x + d.y * d.y;
  double t = l2 <= tol::SQUARED_LENGTH ? 0.0 : dot(p - s0, d) / l2;
  t = std::clamp(t, 0.0, 1.0);
  return length(s0 + t * d - p);
}

Vec2 mirror_point_about_line(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 u = unit(b - a);
  if (u.x == 0.0 && u.y == 0.0) return p;
  const Vec2 o = p - a;
  return a + 2.0 * dot(o, u) * u - o;
}

}  // namespace tessary::geom
