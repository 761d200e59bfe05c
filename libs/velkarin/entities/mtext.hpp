#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// MTEXT: multiline text placed at a world insertion point, boxed by its
// reference rectangle.
struct MText final : EntityBase {
  std::string text;                      // 1 and 3
  std::string style_name = "Standard";   // 7
  Vec3 insertion;                        // 10, 20, 30
  double text_height = 1.0;              // 40
  double reference_width = 10.0;         // 41
  double horizontal_width = 0.0;         // 42
  double vertical_height = 0.0;          // 43
  double rotation = 0.0;                 // radians
  std::optional<Vec3> x_axis_direction;  // 11, 21, 31
  std::optional<double> defined_height;  // 46
  double line_spacing_factor = 1.0;      // 44
  int16_t line_spacing_style = 1;        // 73
  int16_t attachment_point = 1;          // 71
  int16_t drawing_direction = 1;         // 72
  Vec3 normal{0, 0, 1};                  // 210, 220, 230
  int32_t background_fill_flags = 0;     // 90
  double background_fill_scale = 1.5;    // 45
  Color background_fill_color;           // 63
  int32_t background_transparency = 0;   // 441
  int16_t column_type = 0;               // 75
  int16_t column_count = 0;              // 76
  double column_width = 0.0;             // 48
  double column_gutter = 0.0;            // 49
  std::vector<double> column_heights;    // 50
  bool column_flow_reversed = false;     // 78
  bool column_auto_height = false;       // 79

  static MText make() { return {}; }

  // The reference rectangle along the world axes: the reference width, and
  // the defined height or else twice the text height.
  BoundingBox bounding_box() const override {
    const double h = defined_height ? *defined_height : 2.0 * text_height;
    return {insertion, {insertion.x + reference_width, insertion.y + h, insertion.z}};
  }
  void translate(const Vec3& v) override { insertion += v; }
  std::string_view type_name() const override { return "MTEXT"; }
  // The stored x-axis direction, when present, turns with the matrix too:
  // the writers prefer it to the rotation, so leaving it would undo the turn.
  void transform(const Matrix4& m) override;
};

}  // namespace velkarin
