#pragma once

#include <cstdint>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// SPLINE: a NURBS curve as the files store it; never evaluated here.
struct Spline : EntityBase {
  std::vector<double> knots;         // 40
  std::vector<Vec3> control_points;  // 10, 20, 30
  std::vector<double> weights;       // 41
  std::vector<Vec3> fit_points;      // 11, 21, 31
  Vec3 normal{0, 0, 1};              // 210
  double knot_tolerance = 0.0;       // 42
  double control_tolerance = 0.0;    // 43
  double fit_tolerance = 0.0;        // 44
  Vec3 start_tangent;                // 12
  Vec3 end_tangent;                  // 13
  int32_t degree = 3;                // 71
  std::array<uint32_t, 2> further_flags{0, 0};
  bool closed = false;    // 70 bit 1
  bool periodic = false;  // 70 bit 2
  bool rational = false;  // 70 bit 4
  bool planar = false;    // 70 bit 8
  bool linear = false;    // 70 bit 16

  // The box of the control polygon, else of the fit points.
  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "SPLINE"; }
  void transform(const Matrix4& m) override;
};

void transform_spline(Spline& spline, const Matrix4& m);

// HELIX: a spline with the helix's own axis, start point and turns.
struct Helix final : EntityBase {
  Spline curve;
  int32_t major_version = 0;        // 90
  int32_t maintenance_version = 0;  // 91
  Vec3 axis_base_point;             // 10, 20, 30
  Vec3 start_point{1, 0, 0};        // 11, 21, 31
  Vec3 axis_vector{0, 0, 1};        // 12, 22, 32
  double radius = 1.0;              // 40
  double turns = 1.0;               // 41
  double turn_height = 1.0;         // 42
  bool right_handed = true;         // 290
  uint8_t constraint_type = 0;      // 280

  // The spline's box.
  BoundingBox bounding_box() const override { return curve.bounding_box(); }
  void translate(const Vec3& v) override {
    curve.translate(v);
    axis_base_point += v;
    start_point += v;
  }
  std::string_view type_name() const override { return "HELIX"; }
  void transform(const Matrix4& m) override;
};

}  // namespace velkarin
