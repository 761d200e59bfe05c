#pragma once

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// ELLIPSE: centre and major axis in world coordinates, parameters in radians.
struct Ellipse final : EntityBase {
  Vec3 centre;                    // 10, 20, 30
  Vec3 major_axis{1, 0, 0};       // 11, 21, 31: centre to the end of the major axis
  double axis_ratio = 1.0;        // 40
  double start_parameter = 0.0;   // 41
  double end_parameter = kTwoPi;  // 42
  Vec3 normal{0, 0, 1};           // 210, 220, 230

  // A square of the larger semi-axis around the centre, flat at its height.
  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override { centre += v; }
  std::string_view type_name() const override { return "ELLIPSE"; }
  void transform(const Matrix4& m) override;
  // After a reflection the normal turns over and a partial ellipse runs its
  // parameters backwards, so the same points stay covered.
  void mirror_by_matrix(const Matrix4& m) override;
};

}  // namespace velkarin
