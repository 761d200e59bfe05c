#pragma once

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// POINT: a location in world coordinates.
struct Point final : EntityBase {
  Vec3 location;              // 10, 20, 30
  double thickness = 0.0;     // 39
  Vec3 normal{0, 0, 1};       // 210, 220, 230
  double x_axis_angle = 0.0;  // 50, the DXF value unconverted

  BoundingBox bounding_box() const override { return BoundingBox::at(location); }
  void translate(const Vec3& v) override { location += v; }
  std::string_view type_name() const override { return "POINT"; }
  void transform(const Matrix4& m) override {
    location = m.transform_point(location);
    normal = m.transform_direction(normal);
  }
};

}  // namespace velkarin
