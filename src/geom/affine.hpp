#pragma once

#include <array>

#include "geom/vec.hpp"

namespace tessary::geom {

// A 2D affine transform (x, y) -> (a*x + c*y + e, b*x + d*y + f): (a, b) is the
// image of the unit x vector, (c, d) of the unit y vector, (e, f) the shift.
struct Affine2 {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double e = 0.0;
  double f = 0.0;

  static constexpr Affine2 identity() { return Affine2{}; }

  // Rotation by `angle` (radians, counterclockwise) about `center`.
  static Affine2 rotate_about(Vec2 center, double angle);

  // Reflection in the line through p1 and p2; the identity when the two
  // points are not more than 1e-9 apart.
  static Affine2 mirror_about_line(Vec2 p1, Vec2 p2);

  [[nodiscard]] constexpr Vec2 apply(Vec2 p) const {
    return {a * p.x + c * p.y + e, b * p.x + d * p.y + f};
  }
  // The linear part alone, for directions.
  [[nodiscard]] constexpr Vec2 apply_linear(Vec2 v) const {
    return {a * v.x + c * v.y, b * v.x + d * v.y};
  }

  // Each of the four points mapped by `t`.
  static constexpr std::array<Vec2, 4> map_corners(const std::array<Vec2, 4>& corners,
                                                   const Affine2& t) {
    return {t.apply(corners[0]), t.apply(corners[1]), t.apply(corners[2]), t.apply(corners[3])};
  }

  friend constexpr bool operator==(const Affine2&, const Affine2&) = default;
};

// Sixteen reals in row-major order; used for the object coordinate system of
// an extrusion direction (columns 0..2 are its x axis, y axis and normal).
struct Matrix4 {
  std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4 identity() { return Matrix4{}; }
  [[nodiscard]] constexpr double at(int row, int col) const { return m[row * 4 + col]; }

  friend constexpr bool operator==(const Matrix4&, const Matrix4&) = default;
};

// The object coordinate system of an extrusion direction by the arbitrary-axis
// rule of drawing files; the identity for a zero or +z direction.
Matrix4 ocs_to_world_matrix(const Point3& normal);

}  // namespace tessary::geom
