#include "velkarin/entities/spline.hpp"

#include <algorithm>
#include <cmath>

namespace velkarin {

double linear_scale_factor(const Matrix4& mat) {
  const auto& m = mat.m;
  const Vec3 a{m[0], m[4], m[8]};
  const Vec3 b{m[1], m[5], m[9]};
  const Vec3 c{m[2], m[6], m[10]};
  const double s = std::max({length(a), length(b), length(c)});
  const double limit = s * s * 1e-12;
  const bool perpendicular = std::fabs(dot(a, b)) <= limit && std::fabs(dot(a, c)) <= limit &&
                             std::fabs(dot(b, c)) <= limit;
  if (perpendicular) return s;
  return std::sqrt(length_squared(a) + length_squared(b) + length_squared(c));
}

BoundingBox Spline::bounding_box() const {
  const auto& points = control_points.empty() ? fit_points : control_points;
  BoxFolder fold;
  for (const auto& p : points) fold.add(p);
  return fold.box();
}

void Spline::translate(const Vec3& v) {
  for (auto& p : control_points) p += v;
  for (auto& p : fit_points) p += v;
}

void transform_spline(Spline& s, const Matrix4& m) {
  for (auto& p : s.control_points) p = m.map_point(p);
  for (auto& p : s.fit_points) p = m.map_point(p);
  s.start_tangent = m.map_vector(s.start_tangent);
  s.end_tangent = m.map_vector(s.end_tangent);
  const double k = linear_scale_factor(m);
  s.control_tolerance *= k;
  s.fit_tolerance *= k;
  s.normal = transform_normal(m, s.normal);
}

void Spline::transform(const Matrix4& m) { transform_spline(*this, m); }

void Helix::transform(const Matrix4& m) {
  const Vec3 unit_axis = normalize_or_keep(axis_vector);
  const Vec3 base = m.map_point(axis_base_point);
  const Vec3 start = m.map_point(start_point);
  const double new_radius = length(m.map_vector(start_point - axis_base_point));
  transform_spline(curve, m);
  axis_base_point = base;
  start_point = start;
  const Vec3 stretched = m.map_vector(unit_axis);
  axis_vector = normalize_or_keep(stretched);
  radius = new_radius;
  turn_height *= length(stretched);
  if (m.determinant3() < 0) right_handed = !right_handed;
}

}  // namespace velkarin
