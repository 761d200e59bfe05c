#include "velkarin/entities/spline.hpp"

#include <algorithm>
#include <cmath>

namespace velkarin {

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
  for (auto& p : s.control_points) p = m.transform_point(p);
  for (auto& p : s.fit_points) p = m.transform_point(p);
  s.start_tangent = m.transform_vector(s.start_tangent);
  s.end_tangent = m.transform_vector(s.end_tangent);
  const double k = m.linear_scale_factor();
  s.control_tolerance *= k;
  s.fit_tolerance *= k;
  s.normal = m.transform_normal(s.normal);
}

void Spline::transform(const Matrix4& m) { transform_spline(*this, m); }

void Helix::transform(const Matrix4& m) {
  const Vec3 unit_axis = normalize_or_keep(axis_vector);
  const Vec3 base = m.transform_point(axis_base_point);
  const Vec3 start = m.transform_point(start_point);
  const double new_radius = length(m.transform_vector(start_point - axis_base_point));
  transform_spline(curve, m);
  axis_base_point = base;
  start_point = start;
  const Vec3 stretched = m.transform_vector(unit_axis);
  axis_vector = normalize_or_keep(stretched);
  radius = new_radius;
  turn_height *= length(stretched);
  if (m.determinant3() < 0) right_handed = !right_handed;
}

}  // namespace velkarin
