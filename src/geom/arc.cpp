#include "geom/arc.hpp"

#include <algorithm>
#include <cmath>

#include "geom/angle.hpp"

namespace tessary::geom {

namespace {
constexpr std::size_t kMaxSteps = 4096;

Vec2 polar(Vec2 center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}
}  // namespace

Vec2 Arc::point_at_angle(double angle) const { return polar(center, radius, angle); }

std::size_t arc_step_count(double radius, double sweep, double tolerance, std::size_t min_count) {
  const double r = std::fabs(radius);
  if (r <= tol::POINT || !std::isfinite(r) || !std::isfinite(sweep)) return min_count;
  const double t = std::max(tolerance, tol::SAMPLING * r);
  const double c = std::clamp(1.0 - std::min(r, t) / r, -1.0, 1.0);
  const double step = 2.0 * std::acos(c);
  if (!(step > tol::SAMPLING)) return kMaxSteps;
  const double raw = std::ceil(std::fabs(sweep) / step);
  std::size_t count = raw >= static_cast<double>(kMaxSteps) ? kMaxSteps
                      : raw > 0.0                           ? static_cast<std::size_t>(raw)
                                                            : 0;
  return std::clamp(count, std::max<std::size_t>(min_count, 1), kMaxSteps);
}

Extents Arc::extents() const {
  Extents box;
  box.add(point_at_angle(start));
  box.add(point_at_angle(end));
  for (const double q : {0.0, PI / 2, PI, 3 * PI / 2}) {
    if (angle_in_sweep(q, start, end)) box.add(point_at_angle(q));
  }
  return box;
}

void Arc::tessellate_into(std::vector<Vec2>& out, double tolerance) const {
  const double sweep = full_sweep(start, end);
  const std::size_t n = arc_step_count(radius, sweep, tolerance);
  out.reserve(out.size() + n + 1);
  for (std::size_t k = 0; k <= n; ++k) {
    out.push_back(point_at_angle(start + static_cast<double>(k) * sweep / static_cast<double>(n)));
  }
}

Vec2 Arc::nearest_point(Vec2 p) const {
  const Vec2 d = p - center;
  const double a = normalize_angle(std::atan2(d.y, d.x));
  if (angle_in_sweep(a, start, end) && length(d) > tol::POINT) return point_at_angle(a);
  const Vec2 s = point_at_angle(start);
  const Vec2 e = point_at_angle(end);
  return distance(p, e) < distance(p, s) ? e : s;
}

Vec2 Arc::midpoint() const {
  const double sweep = arc_sweep(start, end);
  if (sweep <= tol::POINT) return point_at_angle(start + PI);
  return point_at_angle(start + sweep / 2.0);
}

}  // namespace tessary::geom
