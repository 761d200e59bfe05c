#pragma once
// EXTENDED_ENTITY: class-defined entities the library carries without
// modelling them. They are only ever moved: every matrix operation
// translates them by the image of the origin.

#include "velkarin/entities/class_entity_kinds.hpp"
#include "velkarin/entities/entity.hpp"

namespace velkarin {

struct ExtendedEntity final : EntityBase {
  EntityKind kind;

  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "EXTENDED_ENTITY"; }
  void transform(const Matrix4& m) override { translate(m.transform_point({0, 0, 0})); }
  void mirror_x() override { translate({0, 0, 0}); }
  void mirror_y() override { translate({0, 0, 0}); }
  void mirror_z() override { translate({0, 0, 0}); }
};

}  // namespace velkarin
