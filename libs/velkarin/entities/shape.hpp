#pragma once

#include <string>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// Turns a stored rotation with the upper-left 2x2 block of a matrix: the
// world direction (cos r, sin r) mapped and measured with atan2; unchanged
// when the image is exactly zero.
double map_rotation_2d(const Matrix4& m, double rotation);

// SHAPE: a shape of a shape file placed at an OCS insertion point.
struct Shape final : EntityBase {
  std::string name;          // 2
  Vec3 insertion;            // 10, 20, 30 (OCS)
  double size = 1.0;         // 40
  double rotation = 0.0;     // 50, radians
  double x_scale = 1.0;      // 41
  double oblique = 0.0;      // 51, radians
  Vec3 normal{0, 0, 1};      // 210, 220, 230
  double thickness = 0.0;    // 39
  int16_t shape_number = 0;  // the index the DWG record carries
  uint64_t style = 0;        // handle of the shape file's text style

  static Shape make() { return {}; }

  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override { insertion += OcsFrame::of(normal).to_ocs(v); }
  std::string_view type_name() const override { return "SHAPE"; }
  void transform(const Matrix4& m) override;
  // Every mirror also flips the glyph: x scale and oblique angle change sign.
  void mirror_by_matrix(const Matrix4& m) override {
    transform(m);
    x_scale = -x_scale;
    oblique = -oblique;
  }
};

}  // namespace velkarin
