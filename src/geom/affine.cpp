#include "geom/affine.hpp"

#include <cmath>

namespace tessary::geom {

Affine2 Affine2::rotate_about(Vec2 center, double angle) {
  const double co = std::cos(angle);
  const double si = std::sin(angle);
  return {co,
          si,
          -si,
          co,
          center.x - (co * center.x - si * center.y),
          center.y - (si * center.x + co * center.y)};
}

Affine2 Affine2::mirror_about_line(Vec2 p1, Vec2 p2) {
  const Vec2 u = unit(p2 - p1);
  if (u.x == 0.0 && u.y == 0.0) return identity();
  const double l = u.x * u.x - u.y * u.y;
  const double h = 2.0 * u.x * u.y;
  return {l, h, h, -l, p1.x - (l * p1.x + h * p1.y), p1.y - (h * p1.x - l * p1.y)};
}

namespace {

Point3 cross3(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Point3 normalized_or_zero(const Point3& v) {
  const double len = v.length();
  if (len > tol::POINT) {
    const double inv = 1.0 / len;
    return {v.x * inv, v.y * inv, v.z * inv};
  }
  return {};
}

}  // namespace

Matrix4 ocs_to_world_matrix(const Point3& normal) {
  const Point3 n = normalized_or_zero(normal);
  const bool zero = n.x == 0.0 && n.y == 0.0 && n.z == 0.0;
  if (zero || (std::fabs(n.x) < tol::ANGLE && std::fabs(n.y) < tol::ANGLE && n.z > 0.0)) {
    return Matrix4::identity();
  }
  constexpr double arbitrary_axis_limit = 1.0 / 64.0;
  const Point3 ax = (std::fabs(n.x) < arbitrary_axis_limit && std::fabs(n.y) < arbitrary_axis_limit)
                        ? normalized_or_zero(cross3({0, 1, 0}, n))
                        : normalized_or_zero(cross3({0, 0, 1}, n));
  const Point3 ay = normalized_or_zero(cross3(n, ax));
  Matrix4 out;
  out.m = {ax.x, ay.x, n.x, 0, ax.y, ay.y, n.y, 0, ax.z, ay.z, n.z, 0, 0, 0, 0, 1};
  return out;
}

}  // namespace tessary::geom
