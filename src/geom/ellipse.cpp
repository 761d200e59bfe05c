#include "geom/ellipse.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geom/angle.hpp"
#include "geom/arc.hpp"
#include "geom/quadrature.hpp"

namespace tessary::geom {

namespace {

constexpr double kPiecesPerTurn = 128.0;
constexpr double kMaxPieces = 512.0;

// Arc length from t0 over `sweep` in n equal Gauss-Legendre pieces; NaN when
// the sum is not finite.
double piecewise_length(const Ellipse& e, double t0, double sweep) {
  const double n = std::clamp(std::ceil(sweep / TWO_PI * kPiecesPerTurn), 1.0, kMaxPieces);
  const double h = sweep / n;
  auto derivative = [&e](double t) { return e.derivative_at(t); };
  double sum = 0.0;
  const int count = static_cast<int>(n);
  for (int k = 0; k < count; ++k) sum += speed_integral(derivative, t0 + k * h, t0 + (k + 1) * h);
  return sum;
}

}  // namespace

Vec2 Ellipse::point_at(double t) const {
  return center + major * std::cos(t) + minor() * std::sin(t);
}

Vec2 Ellipse::derivative_at(double t) const { return -major * std::sin(t) + minor() * std::cos(t); }

Extents Ellipse::extents() const {
  Extents box;
  box.add(point_at(start));
  box.add(point_at(end));
  const Vec2 mi = minor();
  const double tx = std::atan2(mi.x, major.x);
  const double ty = std::atan2(mi.y, major.y);
  for (const double q : {tx, tx + PI, ty, ty + PI}) {
    if (angle_in_sweep(q, start, end)) box.add(point_at(q));
  }
  return box;
}

void Ellipse::tessellate(std::vector<Vec2>& out, double tolerance) const {
  const double sweep = full_sweep(start, end);
  const std::size_t n = arc_step_count(length(major), sweep, tolerance, 8);
  out.reserve(out.size() + n + 1);
  for (std::size_t k = 0; k <= n; ++k) {
    out.push_back(point_at(start + static_cast<double>(k) * sweep / static_cast<double>(n)));
  }
}

Vec2 Ellipse::nearest_point(Vec2 p) const {
  std::vector<Vec2> samples;
  tessellate(samples, 0.001 * length(major));
  if (samples.empty()) return center;
  if (samples.size() == 1) return samples.front();
  Vec2 best = samples.front();
  double best_distance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const Vec2 s0 = samples[i];
    const Vec2 d = samples[i + 1] - s0;
    const double l2 = dot(d, d);
    const double t = l2 <= tol::SQUARED_LENGTH ? 0.0 : std::clamp(dot(p - s0, d) / l2, 0.0, 1.0);
    const Vec2 q = s0 + t * d;
    const double dist = distance(p, q);
    if (dist < best_distance) {
      best_distance = dist;
      best = q;
    }
  }
  return best;
}

double Ellipse::param_of_point(Vec2 p) const {
  const double R = length(major);
  if (!(R >= tol::POINT)) return 0.0;
  const Vec2 h = major / R;
  const Vec2 g = p - center;
  const double t = std::atan2(cross(h, g) / std::max(ratio * R, tol::POINT), dot(h, g) / R);
  return normalize_angle(t);  // 0 for a non-finite t
}

double Ellipse::arc_length() const {
  if (!std::isfinite(start)) return 0.0;
  const double sum = piecewise_length(*this, start, full_sweep(start, end));
  return std::isfinite(sum) ? sum : 0.0;
}

std::optional<double> Ellipse::param_at_length(double from, double signed_length) const {
  const double step = TWO_PI / kPiecesPerTurn;
  auto derivative = [this](double t) { return derivative_at(t); };
  double perimeter = 0.0;
  for (int k = 0; k < static_cast<int>(kPiecesPerTurn); ++k) {
    perimeter += speed_integral(derivative, k * step, (k + 1) * step);
  }
  if (!std::isfinite(perimeter)) perimeter = 0.0;
  const double target = std::fabs(signed_length);
  if (!std::isfinite(from) || !std::isfinite(signed_length) || !(perimeter > target) ||
      perimeter <= tol::POINT) {
    return std::nullopt;
  }
  const bool forward = signed_length >= 0.0;
  auto piece = [&](double mid) {
    if (!(mid > 0.0) || !std::isfinite(mid)) return 0.0;
    const double len = piecewise_length(*this, forward ? from : from - mid, mid);
    return std::isfinite(len) ? len : 0.0;
  };
  double lo = 0.0;
  double hi = TWO_PI;
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2.0;
    if (target > piece(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const double swept = (lo + hi) / 2.0;
  return forward ? from + swept : from - swept;
}

}  // namespace tessary::geom
