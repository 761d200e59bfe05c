#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// The placement of single-line text through a matrix: OCS points carried out
// of the old normal's system and into the new one's, the height scaled by
// the image of the unit x vector, the rotation turned in the world xy plane.
void transform_text_placement(const Matrix4& m, Vec3& normal, Vec3& insertion, Vec3* alignment,
                              double& height, double& rotation);

// The character-count box of single-line text in its OCS, mapped to world.
BoundingBox text_estimate_box(std::string_view value, const Vec3& insertion, double height,
                              double width_factor, const Vec3& normal);

// TEXT: single-line text at an OCS insertion point.
struct Text final : EntityBase {
  std::optional<Vec3> alignment;        // 11, 21, 31 (OCS)
  std::string value;                    // 1
  std::string style_name = "Standard";  // 7
  Vec3 insertion;                       // 10, 20, 30 (OCS)
  double height = 1.0;                  // 40
  double rotation = 0.0;                // 50, radians
  double width_factor = 1.0;            // 41
  double oblique = 0.0;                 // 51, radians
  Vec3 normal{0, 0, 1};
  double thickness = 0.0;                // 39
  uint16_t generation_flags = 0;         // 71
  uint8_t vertical_justification = 0;    // 73
  uint8_t horizontal_justification = 0;  // 72

  static Text make() { return {}; }

  BoundingBox bounding_box() const override {
    return text_estimate_box(value, insertion, height, width_factor, normal);
  }
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "TEXT"; }
  void transform(const Matrix4& m) override {
    transform_text_placement(m, normal, insertion, alignment ? &*alignment : nullptr, height,
                             rotation);
  }
  // Every mirror slants the glyphs the other way.
  void mirror_by_matrix(const Matrix4& m) override {
    transform(m);
    oblique = -oblique;
  }
};

}  // namespace velkarin
