// Arc length along a curve and the parameter reached by walking a length.
#include <algorithm>
#include <cmath>

#include "geom/nurbs.hpp"
#include "geom/quadrature.hpp"

namespace tessary::geom {

namespace {

constexpr int kAdaptiveDepth = 10;
constexpr int kDistanceBisections = 60;

double interval_length(const Nurbs& c, double x, double y) {
  auto derivative = [&c](double t) { return c.derivative_at(t); };
  return length_adaptive(derivative, kAdaptiveDepth, x, y, speed_integral(derivative, x, y));
}

}  // namespace

double Nurbs::length_between(double a, double b) const {
  if (!is_valid() || !std::isfinite(a) || !std::isfinite(b)) return 0.0;
  const double s0 = start_param();
  const double s1 = end_param();
  const double lo = std::clamp(std::min(a, b), s0, s1);
  const double hi = std::clamp(std::max(a, b), s0, s1);
  double sum = 0.0;
  for (const auto& [x, y] : knot_intervals(knots, lo, hi)) sum += interval_length(*this, x, y);
  return std::isfinite(sum) ? sum : 0.0;
}

double Nurbs::param_at_distance(double u, double dist) const {
  const double s0 = start_param();
  const double s1 = end_param();
  if (!is_valid()) return std::isfinite(u) ? u : s0;
  const double start = std::isfinite(u) ? std::clamp(u, s0, s1) : s0;
  if (dist == 0.0 || !std::isfinite(dist)) return start;
  const bool forward = dist > 0.0;
  auto intervals = forward ? knot_intervals(knots, start, s1) : knot_intervals(knots, s0, start);
  if (!forward) std::reverse(intervals.begin(), intervals.end());
  const double target = std::fabs(dist);
  double walked = 0.0;
  for (const auto& [x, y] : intervals) {
    const double len = interval_length(*this, x, y);
    if (!(len > 0.0) || walked + len < target) {
      if (std::isfinite(len)) walked += len;
      continue;
    }
    const double remaining = target - walked;
    const double fixed = forward ? x : y;
    double nearer = fixed;
    double farther = forward ? y : x;
    for (int i = 0; i < kDistanceBisections; ++i) {
      const double m = (nearer + farther) / 2;
      if (length_between(fixed, m) < remaining) {
        nearer = m;
      } else {
        farther = m;
      }
    }
    return (nearer + farther) / 2;
  }
  return forward ? s1 : s0;
}

}  // namespace tessary::geom
