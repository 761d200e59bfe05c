#include "velkarin/entities/table_entity.hpp"

namespace velkarin {

namespace {

Vec3 unit_or(const Vec3& v, const Vec3& fallback) {
  const double len = length(v);
  return len > 1e-12 ? v * (1.0 / len) : fallback;
}

}  // namespace

BoundingBox TableEntity::bounding_box() const {
  double w = 0.0;
  for (const auto& c : columns) w += c.width;
  double h = 0.0;
  for (const auto& r : rows) h += r.height;
  const Vec3 hd = unit_or(horizontal_direction, {1, 0, 0});
  const Vec3 n = unit_or(normal, {0, 0, 1});
  const Vec3 d = unit_or(cross(hd, n), {0, -1, 0});
  BoundingBox b = BoundingBox::at(insertion);
  b.include(insertion + w * hd);
  b.include(insertion + h * d);
  b.include(insertion + w * hd + h * d);
  return b;
}

void transform_table_entity(TableEntity& t, const Matrix4& m) {
  t.insertion = m.transform_point(t.insertion);
  t.horizontal_direction = m.transform_direction(t.horizontal_direction);
  t.normal = m.transform_direction(t.normal);
  const double s = m.x_axis_scale();
  for (auto& r : t.rows) r.height *= s;
  for (auto& c : t.columns) c.width *= s;
}

void TableEntity::transform(const Matrix4& m) { transform_table_entity(*this, m); }

}  // namespace velkarin
