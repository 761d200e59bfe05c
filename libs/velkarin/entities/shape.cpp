#include "velkarin/entities/shape.hpp"

#include <cmath>

namespace velkarin {

double map_rotation_2d(const Matrix4& m, double rotation) {
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  const double dx = m.m[0] * c + m.m[1] * s;
  const double dy = m.m[4] * c + m.m[5] * s;
  if (dx == 0.0 && dy == 0.0) return rotation;
  return std::atan2(dy, dx);
}

BoundingBox Shape::bounding_box() const {
  const double half_w = x_scale * size / 2.0;
  const BoundingBox ocs{{insertion.x - half_w, insertion.y - size / 2.0, insertion.z},
                        {insertion.x + half_w, insertion.y + size / 2.0, insertion.z + thickness}};
  return ocs_box_to_wcs(ocs, normal);
}

void Shape::transform(const Matrix4& m) {
  const OcsFrame from = OcsFrame::of(normal);
  const Vec3 new_normal = m.transform_direction(normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  insertion = map_ocs_point(m, from, to, insertion);
  size *= m.x_axis_scale();
  normal = new_normal;
  rotation = map_rotation_2d(m, rotation);
}

}  // namespace velkarin
