#pragma once
// Model documentation in paper space: drawing-view borders and section
// symbols. Their planar fields are carried at z = 0 and the z is dropped.

#include <cstdint>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// DRAWINGVIEW: an axis-aligned rectangle and a reference point.
struct DrawingView final : EntityBase {
  int32_t kind = 0;               // 70
  Point2 lower_left;              // first 10, 20
  Point2 upper_right;             // second 10, 20
  uint64_t first_reference = 0;   // 330
  double first_real = 0.0;        // 40
  double second_real = 0.0;       // 40
  Point2 reference_point;         // third and fourth 40
  uint64_t second_reference = 0;  // 340

  BoundingBox bounding_box() const override {
    return {{lower_left.x, lower_left.y, 0}, {upper_right.x, upper_right.y, 0}};
  }
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "DRAWINGVIEW"; }
  // The result is the axis-aligned rectangle enclosing the mapped one.
  void transform(const Matrix4& m) override;
};

struct SectionPoint {
  Vec3 position;      // 10, 20, 30
  double real = 0.0;  // 40
  std::string label;  // 1
  Vec3 offset;        // 11, 21, 31: relative to the position
  uint8_t flag = 0;   // 280
};

// SECTIONLINE: a chain of labelled section points.
struct SectionLine final : EntityBase {
  std::vector<int16_t> flags;                // 70 (twice in AcDbViewSymbol), 70
  uint64_t first_reference = 0;              // 340
  double real = 0.0;                         // 40
  uint64_t second_reference = 0;             // 330
  std::array<int32_t, 3> integers{0, 0, 0};  // 90
  std::vector<SectionPoint> points;
  Point2 first_planar;
  Point2 second_planar;

  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "SECTIONLINE"; }
  // Offsets are carried as the difference of their mapped end and position.
  void transform(const Matrix4& m) override;
};

}  // namespace velkarin
