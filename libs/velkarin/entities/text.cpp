#include "velkarin/entities/text.hpp"

#include "velkarin/entities/shape.hpp"
#include "velkarin/entities/text_estimate.hpp"

namespace velkarin {

void transform_text_placement(const Matrix4& m, Vec3& normal, Vec3& insertion, Vec3* alignment,
                              double& height, double& rotation) {
  const OcsFrame from = OcsFrame::of(normal);
  const Vec3 new_normal = m.transform_direction(normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  insertion = map_ocs_point(m, from, to, insertion);
  if (alignment) *alignment = map_ocs_point(m, from, to, *alignment);
  height *= m.x_axis_scale();
  normal = new_normal;
  rotation = map_rotation_2d(m, rotation);
}

BoundingBox text_estimate_box(std::string_view value, const Vec3& insertion, double height,
                              double width_factor, const Vec3& normal) {
  const double w = estimate_text_width(value, height, width_factor);
  const BoundingBox ocs{insertion, {insertion.x + w, insertion.y + height, insertion.z}};
  return ocs_box_to_wcs(ocs, normal);
}

void Text::translate(const Vec3& v) {
  const Vec3 d = OcsFrame::of(normal).to_ocs(v);
  insertion += d;
  if (alignment) *alignment += d;
}

}  // namespace velkarin
