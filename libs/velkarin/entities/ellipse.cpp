#include "velkarin/entities/ellipse.hpp"

#include <algorithm>
#include <cmath>

namespace velkarin {

namespace {

double wrap_two_pi(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r;
}

}  // namespace

BoundingBox Ellipse::bounding_box() const {
  const double l = length(major_axis);
  const double h = std::max(l, axis_ratio * l);
  return {{centre.x - h, centre.y - h, centre.z}, {centre.x + h, centre.y + h, centre.z}};
}

void Ellipse::transform(const Matrix4& m) {
  const Vec3 a = major_axis;
  const double nl = length(normal);
  if (!(nl > 1e-12) || !(length(a) > 1e-12)) {
    centre = m.transform_point(centre);
    major_axis = m.transform_vector(a);
    normal = m.transform_direction(normal);
    return;
  }
  const Vec3 b = axis_ratio * cross(normal * (1.0 / nl), a);
  const Vec3 a2 = m.transform_vector(a);
  const Vec3 b2 = m.transform_vector(b);
  const double theta = 0.5 * std::atan2(2.0 * dot(a2, b2), length_squared(a2) - length_squared(b2));
  const Vec3 u = a2 * std::cos(theta) + b2 * std::sin(theta);
  const Vec3 v = b2 * std::cos(theta) - a2 * std::sin(theta);
  const Vec3 k = cross(u, v);
  const double ul = length(u);
  if (!(ul > 1e-12) || !(length(k) > 1e-12 * ul * ul)) {
    centre = m.transform_point(centre);
    major_axis = a2;
    normal = m.transform_direction(normal);
    return;
  }
  centre = m.transform_point(centre);
  major_axis = u;
  normal = k * (1.0 / length(k));
  axis_ratio = std::min(length(v) / ul, 1.0);
  if (std::fabs((end_parameter - start_parameter) - kTwoPi) < 1e-10) return;
  const double span = wrap_two_pi(end_parameter - start_parameter);
  start_parameter = wrap_two_pi(start_parameter - theta);
  end_parameter = span > 1e-12 ? start_parameter + span : start_parameter + kTwoPi;
}

void Ellipse::mirror_by_matrix(const Matrix4& m) {
  transform(m);
  if (!(m.determinant3() < 0)) return;
  normal = -normal;
  if (std::fabs(end_parameter - start_parameter - kTwoPi) < 1e-10) return;
  const double sweep = end_parameter - start_parameter;
  start_parameter = wrap_two_pi(-end_parameter);
  end_parameter = start_parameter + sweep;
}

}  // namespace velkarin
