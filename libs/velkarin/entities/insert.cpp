#include "velkarin/entities/insert.hpp"

#include <cmath>

namespace velkarin {

void Insert::translate(const Vec3& v) {
  // Through world coordinates and back, so a zero normal maps the point to
  // the origin rather than leaving it.
  const OcsFrame f = OcsFrame::of(normal);
  insertion = f.to_ocs(f.to_world(insertion) + v);
  for (auto& a : attributes) a.translate(v);
}

void Insert::transform(const Matrix4& m) {
  const Vec3 new_normal = m.transform_normal(normal);
  const OcsFrame from = OcsFrame::of(normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  insertion = map_ocs_point(m, from, to, insertion);
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  const Vec3 x = from.x_axis * c + from.y_axis * s;
  const Vec3 y = from.x_axis * (-s) + from.y_axis * c;
  const Vec3 xt = m.transform_vector(x);
  const double r = std::atan2(dot(xt, to.y_axis), dot(xt, to.x_axis));
  const double c2 = std::cos(r);
  const double s2 = std::sin(r);
  const Vec3 x2 = to.x_axis * c2 + to.y_axis * s2;
  const Vec3 y2 = to.x_axis * (-s2) + to.y_axis * c2;
  const Vec3 sv = m.transform_vector(x * scale.x + y * scale.y + from.normal * scale.z);
  const auto floor_tiny = [](double f) { return std::fabs(f) < 1e-12 ? 1e-12 : f; };
  scale = {floor_tiny(dot(sv, x2)), floor_tiny(dot(sv, y2)), floor_tiny(dot(sv, to.normal))};
  normal = new_normal;
  rotation = r;
  for (auto& a : attributes) a.transform(m);
}

}  // namespace velkarin
