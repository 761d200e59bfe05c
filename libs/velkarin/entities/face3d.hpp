#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// 3DFACE: four world corners; a fourth corner on the third makes a triangle.
struct Face3d final : EntityBase {
  std::array<Vec3, 4> corners{};  // 10-13, 20-23, 30-33
  uint8_t edge_flags = 0;         // low four bits of 70

  BoundingBox bounding_box() const override {
    BoundingBox b = BoundingBox::at(corners[0]);
    b.include(corners[1]);
    b.include(corners[2]);
    if (!(length(corners[3] - corners[2]) < 1e-10)) b.include(corners[3]);
    return b;
  }
  void translate(const Vec3& v) override {
    for (auto& c : corners) c += v;
  }
  std::string_view type_name() const override { return "3DFACE"; }
  void transform(const Matrix4& m) override {
    for (auto& c : corners) c = m.transform_point(c);
  }
  // A reflection keeps the winding by exchanging the second and fourth
  // corners; the edge flags stay where they are.
  void mirror_by_matrix(const Matrix4& m) override {
    transform(m);
    std::swap(corners[1], corners[3]);
  }
};

}  // namespace velkarin
