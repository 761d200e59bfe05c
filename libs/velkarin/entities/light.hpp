#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// The optional trailing block of a LIGHT record, kept for writing back.
struct LightExtra {
  bool present = false;           // 295
  bool flag = false;              // 290
  std::string text;               // 300
  std::vector<double> reals;      // 40 ... 54 in writing order
  std::vector<int32_t> integers;  // 70 ... 77 in writing order
  Vec3 triple;                    // 43/53/63
};

// LIGHT: a position and the target it aims at; nothing else is geometry.
struct Light final : EntityBase {
  int32_t version = 1;                  // 90
  std::string name;                     // 1
  int32_t light_type = 2;               // 70
  bool status = true;                   // 290
  Color light_color = Color::index(7);  // 63 (421 for a true colour)
  bool plot_glyph = false;              // 291
  double intensity = 1.0;               // 40
  Vec3 position;                        // 10, 20, 30
  Vec3 target;                          // 11, 21, 31
  int32_t attenuation_type = 0;         // 72
  bool use_attenuation_limits = false;  // 292
  double attenuation_start = 0.0;       // 41
  double attenuation_end = 0.0;         // 42
  double hotspot_angle = 0.0;           // 50
  double falloff_angle = 0.0;           // 51
  bool cast_shadows = false;            // 293
  int32_t shadow_type = 0;              // 73
  int16_t shadow_map_size = 0;          // 91
  uint8_t shadow_softness = 0;          // 280
  bool has_extra = false;
  std::optional<LightExtra> extra;

  static Light make() { return {}; }

  BoundingBox bounding_box() const override { return BoundingBox::at(position); }
  void translate(const Vec3& v) override {
    position += v;
    target += v;
  }
  std::string_view type_name() const override { return "LIGHT"; }
  void transform(const Matrix4& m) override {
    position = m.transform_point(position);
    target = m.transform_point(target);
  }
};

}  // namespace velkarin
