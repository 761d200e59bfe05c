#pragma once

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// LINE: two end points in world coordinates; the thickness is not boxed.
struct Line final : EntityBase {
  Vec3 start;              // 10, 20, 30
  Vec3 end;                // 11, 21, 31
  double thickness = 0.0;  // 39
  Vec3 normal{0, 0, 1};    // 210, 220, 230

  BoundingBox bounding_box() const override {
    BoundingBox b = BoundingBox::at(start);
    b.include(end);
    return b;
  }
  void translate(const Vec3& v) override {
    start += v;
    end += v;
  }
  std::string_view type_name() const override { return "LINE"; }
  void transform(const Matrix4& m) override {
    start = m.transform_point(start);
    end = m.transform_point(end);
    normal = m.transform_direction(normal);
  }
};

}  // namespace velkarin
