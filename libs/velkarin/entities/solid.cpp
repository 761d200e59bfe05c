#include "velkarin/entities/solid.hpp"

namespace velkarin {

std::vector<Vec3> Solid::corner_list() const {
  if (length(corners[2] - corners[3]) < 1e-10) return {corners[0], corners[1], corners[2]};
  return {corners.begin(), corners.end()};
}

BoundingBox Solid::bounding_box() const {
  BoxFolder fold;
  for (const auto& c : corner_list()) fold.add(c);
  if (!fold.any()) return {};
  return ocs_box_to_wcs(fold.box(), normal);
}

void Solid::transform(const Matrix4& m) {
  const OcsFrame from = OcsFrame::of(normal);
  const Vec3 new_normal = m.transform_direction(normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  for (auto& c : corners) c = map_ocs_point(m, from, to, c);
  normal = new_normal;
}

}  // namespace velkarin
