#include "geom/circle.hpp"

#include <algorithm>
#include <cmath>

#include "geom/angle.hpp"

namespace tessary::geom {

namespace {

double direction_angle(Vec2 from, Vec2 to) {
  return normalize_angle(std::atan2(to.y - from.y, to.x - from.x));
}

Vec2 polar(Vec2 center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

}  // namespace

std::optional<Circle> circumcircle(Vec2 p1, Vec2 p2, Vec2 p3) {
  if (!is_finite(p1) || !is_finite(p2) || !is_finite(p3)) return std::nullopt;
  const Vec2 b = p2 - p1;
  const Vec2 c = p3 - p1;
  const double D = 2.0 * cross(b, c);
  if (!std::isfinite(D)) return std::nullopt;
  const double lb = length(b);
  const double lc = length(c);
  if (std::fabs(D) <= tol::ANGLE * std::max(lb * lc, tol::DIVISOR_FLOOR)) return std::nullopt;
  const double b2 = lb * lb;
  const double c2 = lc * lc;
  const Vec2 center{p1.x + (c.y * b2 - b.y * c2) / D, p1.y + (b.x * c2 - c.x * b2) / D};
  const double radius = std::fabs(distance(center, p1));
  if (!is_finite(center) || !std::isfinite(radius)) return std::nullopt;
  return Circle{center, radius};
}

std::optional<Arc> arc_through_three_points(Vec2 start, Vec2 middle, Vec2 end) {
  const auto circle = circumcircle(start, middle, end);
  if (!circle) return std::nullopt;
  const double a1 = direction_angle(circle->center, start);
  const double a2 = direction_angle(circle->center, middle);
  const double a3 = direction_angle(circle->center, end);
  const double s13 = normalize_angle(a3 - a1);
  const double s12 = normalize_angle(a2 - a1);
  const double limit = s13 <= tol::POINT ? TWO_PI + tol::ANGLE : s13 + tol::ANGLE;
  if (s12 <= limit || TWO_PI - s12 < tol::ANGLE) return Arc{circle->center, circle->radius, a1, a3};
  return Arc{circle->center, circle->radius, a3, a1};
}

Arc arc_from_center_start_end(Vec2 start_point, Vec2 center, Vec2 end_point) {
  return Arc{center, std::fabs(distance(center, start_point)), direction_angle(center, start_point),
             direction_angle(center, end_point)};
}

Circle circle_from_diameter(Vec2 p1, Vec2 p2) {
  return Circle{midpoint(p1, p2), std::fabs(distance(p1, p2) * 0.5)};
}

std::vector<Vec2> Circle::tangent_points(Vec2 p) const {
  const double d = distance(center, p);
  // A NaN distance fails the comparison below as well.
  if (!(d > tol::POINT + radius)) return {};
  const double base = direction_angle(center, p);
  const double half = std::acos(std::clamp(radius / d, -1.0, 1.0));
  return {polar(center, radius, base + half), polar(center, radius, base - half)};
}

Vec2 Circle::nearest_point(Vec2 p) const {
  const double d = distance(center, p);
  if (d < tol::POINT) return {center.x + radius, center.y};
  return center + radius * (p - center) / d;
}

std::vector<std::pair<Vec2, Vec2>> circle_common_tangents(const Circle& c1, const Circle& c2) {
  std::vector<std::pair<Vec2, Vec2>> out;
  const double d = distance(c1.center, c2.center);
  if (!(d > tol::POINT) || !std::isfinite(c1.radius) || !std::isfinite(c2.radius) ||
      !std::isfinite(d)) {
    return out;
  }
  const Vec2 u = (c2.center - c1.center) / d;
  const Vec2 perp = left_normal(u);
  constexpr double kLimit = 0.999999999;
  auto add = [&](Vec2 a, Vec2 b) {
    if (is_finite(a) && is_finite(b) && distance(a, b) > tol::POINT) out.emplace_back(a, b);
  };
  for (const bool inner : {false, true}) {
    const double g = inner ? (c1.radius + c2.radius) / d : (c1.radius - c2.radius) / d;
    if (!(std::fabs(g) <= kLimit)) continue;
    const double o = std::sqrt(std::max(1.0 - g * g, 0.0));
    for (const double sign : {1.0, -1.0}) {
      const Vec2 n = g * u + sign * o * perp;
      add(c1.center + c1.radius * n, inner ? c2.center - c2.radius * n : c2.center + c2.radius * n);
    }
  }
  return out;
}

}  // namespace tessary::geom
