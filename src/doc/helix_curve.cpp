#include "doc/helix_curve.hpp"

#include "geom/angle.hpp"
#include "geom/spline_fit.hpp"

#include <algorithm>
#include <cmath>

namespace tessary::doc {

namespace {

constexpr double kCoordinateBound = 1e12;
constexpr double kMinTurns = 0.001;
constexpr double kMaxTurns = 500.0;

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

Helix sanitized(const Helix& helix) {
  Helix out = helix;
  out.center = {finite_or(helix.center.x, 0.0), finite_or(helix.center.y, 0.0),
                finite_or(helix.center.z, 0.0)};
  out.baseRadius = std::isfinite(helix.baseRadius)
                       ? std::min(std::fabs(helix.baseRadius), kCoordinateBound)
                       : 1.0;
  out.topRadius = std::isfinite(helix.topRadius)
                      ? std::min(std::fabs(helix.topRadius), kCoordinateBound)
                      : out.baseRadius;
  out.height = std::isfinite(helix.height)
                   ? std::clamp(helix.height, -kCoordinateBound, kCoordinateBound)
                   : 0.0;
  out.turns = std::isfinite(helix.turns) ? std::clamp(helix.turns, kMinTurns, kMaxTurns) : 3.0;
  out.startAngle = finite_or(helix.startAngle, 0.0);
  return out;
}

geom::Point3 helix_point_at(const Helix& helix, double t) {
  const double turn = helix.ccw ? geom::TWO_PI : -geom::TWO_PI;
  const double angle = helix.startAngle + t * helix.turns * turn;
  const double radius = helix.baseRadius + t * (helix.topRadius - helix.baseRadius);
  return {helix.center.x + radius * std::cos(angle), helix.center.y + radius * std::sin(angle),
          helix.center.z + t * helix.height};
}

std::vector<double> helix_control_elevations(const geom::Nurbs& curve, double u0, double u1,
                                             double span, const Helix& helix) {
  const std::size_t d = static_cast<std::size_t>(std::max<std::uint64_t>(curve.degree, 1));
  const std::size_t k_count = curve.knots.size();
  std::vector<double> out;
  out.reserve(curve.control.size());
  for (std::size_t i = 0; i < curve.control.size(); ++i) {
    double sum = 0.0;
    for (std::size_t j = i + 1; j <= i + d; ++j) sum += j < k_count ? curve.knots[j] : u1;
    const double g = sum / static_cast<double>(d);
    out.push_back(helix.center.z + helix.height * std::clamp((g - u0) / span, 0.0, 1.0));
  }
  return out;
}

HelixNurbs to_nurbs(const Helix& helix) {
  std::size_t n = 8;
  if (std::isfinite(helix.turns)) {
    const double wanted = std::ceil(8.0 * std::clamp(helix.turns, kMinTurns, kMaxTurns));
    n = std::max<std::size_t>(static_cast<std::size_t>(wanted), 4);
  }
  std::vector<geom::Vec2> samples;
  samples.reserve(n + 1);
  for (std::size_t i = 0; i <= n; ++i) {
    const geom::Point3 p = helix_point_at(helix, static_cast<double>(i) / static_cast<double>(n));
    samples.push_back({p.x, p.y});
  }
  geom::FitOptions options;
  options.knots = geom::FitKnotMethod::Uniform;
  options.tolerance = 0.0;

  HelixNurbs out;
  out.curve = geom::fit_spline_through_points(samples, false, options);
  const geom::Nurbs& c = out.curve;
  const std::size_t p = static_cast<std::size_t>(c.degree);
  const std::size_t count = c.control.size();
  const std::size_t k_count = c.knots.size();
  const double u0 = p < k_count ? c.knots[p] : 0.0;
  const double u1 = count < k_count ? c.knots[count] : 1.0;
  const double span = u1 - u0 > 1e-12 ? u1 - u0 : 1.0;
  out.elevations = helix_control_elevations(c, u0, u1, span, helix);
  return out;
}

}  // namespace tessary::doc
