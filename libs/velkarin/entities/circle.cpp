#include "velkarin/entities/circle.hpp"

#include <cmath>

namespace velkarin {

BoundingBox Circle::bounding_box() const {
  const OcsFrame f = OcsFrame::of(normal);
  const Vec3 c = f.to_world(centre);
  const Vec3 e{radius * std::sqrt(f.x_axis.x * f.x_axis.x + f.y_axis.x * f.y_axis.x),
               radius * std::sqrt(f.x_axis.y * f.x_axis.y + f.y_axis.y * f.y_axis.y),
               radius * std::sqrt(f.x_axis.z * f.x_axis.z + f.y_axis.z * f.y_axis.z)};
  const Vec3 top = c + thickness * f.normal;
  return {nan_min(c - e, top - e), nan_max(c + e, top + e)};
}

void Circle::transform(const Matrix4& m) {
  const OcsFrame from = OcsFrame::of(normal);
  const Vec3 new_normal = m.transform_direction(normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  centre = map_ocs_point(m, from, to, centre);
  radius *= m.x_axis_scale();
  normal = new_normal;
}

BoundingBox Arc::bounding_box() const {
  const OcsFrame f = OcsFrame::of(normal);
  double sweep = end_angle - start_angle;
  if (sweep < 0) sweep += kTwoPi;
  const bool full = sweep >= kTwoPi - 1e-12;

  const auto point_at = [&](double theta) {
    return f.x_axis * (centre.x + radius * std::cos(theta)) +
           f.y_axis * (centre.y + radius * std::sin(theta)) + f.normal * centre.z;
  };
  BoxFolder fold;
  const bool extruded = thickness != 0.0 || std::isnan(thickness);
  const auto add = [&](double theta) {
    const Vec3 p = point_at(theta);
    fold.add(p);
    if (extruded) fold.add(p + thickness * f.normal);
  };
  add(start_angle);
  add(end_angle);
  const double xs[3] = {f.x_axis.x, f.x_axis.y, f.x_axis.z};
  const double ys[3] = {f.y_axis.x, f.y_axis.y, f.y_axis.z};
  for (int k = 0; k < 3; ++k) {
    const double phi = std::atan2(ys[k], xs[k]);
    for (const double theta : {phi, phi + kPi}) {
      if (!full) {
        double offset = std::fmod(theta - start_angle, kTwoPi);
        if (offset < 0) offset += kTwoPi;
        if (!(offset <= sweep + 1e-12)) continue;
      }
      add(theta);
    }
  }
  return fold.box();
}

void Arc::transform(const Matrix4& m) {
  const OcsFrame from = OcsFrame::of(normal);
  const Vec3 c = from.to_world(centre);
  const Vec3 s = c + radius * std::cos(start_angle) * from.x_axis +
                 radius * std::sin(start_angle) * from.y_axis;
  const Vec3 e =
      c + radius * std::cos(end_angle) * from.x_axis + radius * std::sin(end_angle) * from.y_axis;
  const Vec3 new_normal = m.transform_direction(normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  const Vec3 c2 = m.transform_point(c);
  const Vec3 s2 = m.transform_point(s) - c2;
  const Vec3 e2 = m.transform_point(e) - c2;
  const double ts = std::atan2(dot(s2, to.y_axis), dot(s2, to.x_axis));
  const double te = std::atan2(dot(e2, to.y_axis), dot(e2, to.x_axis));
  if (m.determinant3() < 0) {
    start_angle = te;
    end_angle = ts;
  } else {
    start_angle = ts;
    end_angle = te;
  }
  centre = to.to_ocs(c2);
  radius *= m.x_axis_scale();
  normal = new_normal;
}

}  // namespace velkarin
