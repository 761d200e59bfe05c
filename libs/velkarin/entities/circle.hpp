#pragma once

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// CIRCLE: the centre in the object coordinates of the normal.
struct Circle final : EntityBase {
  Vec3 centre;             // 10, 20, 30 (OCS)
  double radius = 1.0;     // 40
  double thickness = 0.0;  // 39
  Vec3 normal{0, 0, 1};    // 210, 220, 230

  static Circle make() { return {}; }

  // The analytic box of the circle and of its copy extruded by the thickness.
  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override { centre += OcsFrame::of(normal).to_ocs(v); }
  std::string_view type_name() const override { return "CIRCLE"; }
  void transform(const Matrix4& m) override;
};

// ARC: a circle's data and the counter-clockwise sweep from start to end.
struct Arc final : EntityBase {
  Vec3 centre;  // OCS
  double radius = 1.0;
  double start_angle = 0.0;  // radians from the OCS x axis
  double end_angle = kPi / 2;
  double thickness = 0.0;
  Vec3 normal{0, 0, 1};

  static Arc make() { return {}; }

  // Sampled at the ends and at the extreme angles each world axis has.
  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override { centre += OcsFrame::of(normal).to_ocs(v); }
  std::string_view type_name() const override { return "ARC"; }
  // The angles are recomputed from the mapped end points and swapped under a
  // reflection, so the arc still runs counter-clockwise about its new normal.
  void transform(const Matrix4& m) override;
};

}  // namespace velkarin
