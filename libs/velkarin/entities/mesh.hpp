#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// MESH: a subdivision mesh of world vertices and indexed faces.
struct Mesh final : EntityBase {
  int16_t version = 2;                        // 71
  bool blend_crease = false;                  // 72
  int32_t subdivision_level = 0;              // 91
  std::vector<Vec3> vertices;                 // 10
  std::vector<std::vector<int64_t>> faces;    // 93
  std::vector<std::array<int64_t, 2>> edges;  // 94
  std::vector<double> creases;                // 95, 140

  BoundingBox bounding_box() const override {
    BoxFolder fold;
    for (const auto& v : vertices) fold.add(v);
    return fold.box();
  }
  void translate(const Vec3& v) override {
    for (auto& p : vertices) p += v;
  }
  std::string_view type_name() const override { return "MESH"; }
  void transform(const Matrix4& m) override {
    for (auto& p : vertices) p = m.transform_point(p);
  }
  // Every mirror reverses the faces' vertex order to keep their winding.
  void mirror_by_matrix(const Matrix4& m) override {
    transform(m);
    for (auto& f : faces) {
      if (f.size() >= 2) std::reverse(f.begin(), f.end());
    }
  }
};

}  // namespace velkarin
