#pragma once

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// RAY: from the base point to infinity along a unit direction. Boxes stand in
// for infinity with 1e10 units.
struct Ray : EntityBase {
  Vec3 base_point;          // 10, 20, 30
  Vec3 direction{1, 0, 0};  // 11, 21, 31

  // The record the DWG builder starts a RAY or XLINE from; the direction is
  // normalised (a zero direction stays zero).
  static Ray make(const Vec3& base, const Vec3& direction) {
    Ray r;
    r.base_point = base;
    r.direction = normalize_or_keep(direction);
    return r;
  }

  BoundingBox bounding_box() const override {
    BoundingBox b = BoundingBox::at(base_point);
    b.include(base_point + 1e10 * direction);
    return b;
  }
  void translate(const Vec3& v) override { base_point += v; }
  std::string_view type_name() const override { return "RAY"; }
  void transform(const Matrix4& m) override {
    base_point = m.transform_point(base_point);
    direction = m.transform_direction(direction);
  }
};

// XLINE: the same record, running to infinity both ways.
struct XLine final : Ray {
  XLine() = default;
  explicit XLine(const Ray& r) : Ray(r) {}

  BoundingBox bounding_box() const override {
    BoundingBox b = BoundingBox::at(base_point - 1e10 * direction);
    b.include(base_point + 1e10 * direction);
    return b;
  }
  std::string_view type_name() const override { return "XLINE"; }
};

}  // namespace velkarin
