#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// LEADER: one polyline of vertices from the arrowhead to the annotation.
struct Leader final : EntityBase {
  std::string dimension_style;         // 3
  std::vector<Vec3> vertices;          // 10, 20, 30
  double text_height = 0.0;            // 40
  double text_width = 0.0;             // 41
  uint64_t annotation = 0;             // 340
  Vec3 normal{0, 0, 1};                // 210
  Vec3 horizontal_direction{1, 0, 0};  // 211
  Vec3 block_offset;                   // 212
  Vec3 annotation_offset;              // 213
  Color color;                         // 77
  uint8_t arrowhead = 0;               // 71
  uint8_t path_type = 0;               // 72
  uint8_t hookline_direction = 0;      // 74
  uint8_t hookline = 0;                // 75
  uint8_t creation_kind = 0;           // 73

  BoundingBox bounding_box() const override {
    BoxFolder fold;
    for (const auto& v : vertices) fold.add(v);
    return fold.box();
  }
  void translate(const Vec3& v) override {
    for (auto& p : vertices) p += v;
    block_offset += v;
    annotation_offset += v;
  }
  std::string_view type_name() const override { return "LEADER"; }
  void transform(const Matrix4& m) override;
};

void transform_leader(Leader& leader, const Matrix4& m);

}  // namespace velkarin
