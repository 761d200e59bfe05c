#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

struct MLineElementParameters {
  std::vector<double> parameters;       // 41
  std::vector<double> fill_parameters;  // 42
};

struct MLineVertex {
  Vec3 position;            // 11, 21, 31
  Vec3 direction{1, 0, 0};  // 12, 22, 32
  Vec3 miter{0, 1, 0};      // 13, 23, 33
  std::vector<MLineElementParameters> elements;
};

// MLINE: parallel lines along a chain of vertices.
struct MLine final : EntityBase {
  std::string style_name;     // 2
  uint64_t style = 0;         // 340
  double scale = 1.0;         // 40
  int16_t justification = 0;  // 70
  int16_t flags = 0;          // 71
  int16_t element_count = 0;  // 73
  Vec3 start;                 // 10, 20, 30
  Vec3 normal{0, 0, 1};       // 210
  std::vector<MLineVertex> vertices;

  // The vertex positions; the start point is not included.
  BoundingBox bounding_box() const override {
    BoxFolder fold;
    for (const auto& v : vertices) fold.add(v.position);
    return fold.box();
  }
  void translate(const Vec3& v) override {
    start += v;
    for (auto& x : vertices) x.position += v;
  }
  std::string_view type_name() const override { return "MLINE"; }
  void transform(const Matrix4& m) override {
    start = m.transform_point(start);
    for (auto& x : vertices) {
      x.position = m.transform_point(x.position);
      x.direction = m.transform_direction(x.direction);
      x.miter = m.transform_direction(x.miter);
    }
    normal = m.transform_direction(normal);
  }
};

}  // namespace velkarin
