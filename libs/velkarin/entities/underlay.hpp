#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// PDFUNDERLAY, DWFUNDERLAY, DGNUNDERLAY: an external document placed under
// the drawing; the kind only selects the name.
struct Underlay final : EntityBase {
  uint8_t kind = 0;                   // 0 PDF, 1 DWF, 2 DGN
  uint64_t definition = 0;            // 340
  Vec3 insertion;                     // 10, 20, 30
  Vec3 scale{1, 1, 1};                // 41, 42, 43
  double rotation = 0.0;              // 50, radians
  Vec3 normal{0, 0, 1};               // 210
  uint8_t flags = 0;                  // 280 without its bit 16
  bool flag16 = false;                // bit 16 of 280
  uint8_t contrast = 0;               // 281
  int16_t fade = 0;                   // 282
  std::vector<Point2> clip_boundary;  // 11, 21, in the underlay's own coordinates

  // The clip vertices turned and scaled in the plane as if the normal were
  // (0, 0, 1); the insertion point alone without a clip boundary.
  BoundingBox bounding_box() const override {
    if (clip_boundary.empty()) return BoundingBox::at(insertion);
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    BoxFolder fold;
    for (const auto& p : clip_boundary) {
      fold.add({c * p.x * scale.x - s * p.y * scale.y + insertion.x,
                s * p.x * scale.x + c * p.y * scale.y + insertion.y, insertion.z});
    }
    return fold.box();
  }
  void translate(const Vec3& v) override { insertion += v; }
  std::string_view type_name() const override {
    static constexpr std::string_view names[] = {"PDFUNDERLAY", "DWFUNDERLAY", "DGNUNDERLAY"};
    return kind < 3 ? names[kind] : names[0];
  }
  // All three scale factors follow the image of the unit x axis.
  void transform(const Matrix4& m) override {
    insertion = m.transform_point(insertion);
    normal = m.transform_direction(normal);
    const double k = m.x_axis_scale();
    scale = scale * k;
  }
};

}  // namespace velkarin
