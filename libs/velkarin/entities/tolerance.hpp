#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// TOLERANCE: a feature control frame; lines of its text are separated by "^J".
struct Tolerance final : EntityBase {
  std::string text;                          // 1
  std::string dimension_style = "Standard";  // 3
  std::optional<uint64_t> dimension_style_handle;
  Vec3 insertion;             // 10, 20, 30
  Vec3 x_direction{1, 0, 0};  // 11, 21, 31
  Vec3 normal{0, 0, 1};       // 210, 220, 230
  double text_height = 0.18;
  double gap = 0.09;  // between frame and text; scaled with the height
  int16_t extra = 0;

  static Tolerance make() { return {}; }

  // An estimate from the text's byte length, not a measure of the frames.
  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override { insertion += v; }
  std::string_view type_name() const override { return "TOLERANCE"; }
  void transform(const Matrix4& m) override {
    insertion = m.transform_point(insertion);
    x_direction = m.transform_direction(x_direction);
    normal = m.transform_direction(normal);
    const double s = m.x_axis_scale();
    text_height *= s;
    gap *= s;
  }
};

}  // namespace velkarin
