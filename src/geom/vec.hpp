#pragma once

#include <cmath>

#include "geom/tolerance.hpp"

namespace tessary::geom {

// A point or a vector of the plane, in drawing units.
struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

// A point or a direction in space (extrusion normals, 3D entity points).
struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  // Overflow-safe length, hypot(hypot(x, y), z).
  [[nodiscard]] double length() const { return std::hypot(std::hypot(x, y), z); }

  friend constexpr bool operator==(const Point3&, const Point3&) = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(double s, Vec2 a) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, double s) { return {a.x / s, a.y / s}; }
constexpr Vec2& operator+=(Vec2& a, Vec2 b) {
  a = a + b;
  return a;
}
constexpr Vec2& operator-=(Vec2& a, Vec2 b) {
  a = a - b;
  return a;
}
constexpr Vec2& operator*=(Vec2& a, double s) {
  a = a * s;
  return a;
}

constexpr double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double length(Vec2 v) { return std::hypot(v.x, v.y); }
inline double distance(Vec2 p, Vec2 q) { return length(q - p); }
constexpr Vec2 left_normal(Vec2 v) { return {-v.y, v.x}; }

inline bool is_finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool is_finite(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Every direction in the kernel is made this way; callers test for the zero
// vector rather than for an error.
inline Vec2 unit(Vec2 v) {
  const double len = length(v);
  return len > tol::POINT ? v / len : Vec2{};
}

inline Vec2 direction_between(Vec2 p, Vec2 q) { return unit(q - p); }

// Midpoint that does not overflow when both values are near the largest double.
inline double midpoint(double a, double b) {
  constexpr double half_max = 8.988465674311579e307;
  if (std::fabs(a) <= half_max && std::fabs(b) <= half_max) return (a + b) * 0.5;
  return 0.5 * a + 0.5 * b;
}
inline Vec2 midpoint(Vec2 a, Vec2 b) { return {midpoint(a.x, b.x), midpoint(a.y, b.y)}; }

// Distance from p to the segment s0-s1; a degenerate segment counts as s0.
double point_segment_distance(Vec2 p, Vec2 s0, Vec2 s1);

// Mirror image of p in the line through a and b; p itself when a and b coincide.
Vec2 mirror_point_about_line(Vec2 p, Vec2 a, Vec2 b);

}  // namespace tessary::geom
