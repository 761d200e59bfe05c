#include "geom/angle.hpp"

#include <cmath>

namespace tessary::geom {

double float_remainder(double x, double y) { return std::fmod(x, y); }

double normalize_angle(double a) {
  if (!std::isfinite(a)) return 0.0;
  double r = float_remainder(a, TWO_PI);
  if (r < 0.0) r += TWO_PI;
  // A tiny negative remainder plus 2pi rounds to exactly 2pi.
  if (r >= TWO_PI) return 0.0;
  return r;
}

double arc_sweep(double start, double end) { return normalize_angle(end - start); }

double full_sweep(double start, double end) {
  const double s = arc_sweep(start, end);
  return s <= tol::POINT ? TWO_PI : s;
}

bool angle_in_sweep(double angle, double start, double end) {
  const double sweep = arc_sweep(start, end);
  const double limit = sweep <= tol::POINT ? TWO_PI + tol::ANGLE : sweep + tol::ANGLE;
  const double offset = normalize_angle(angle - start);
  return offset <= limit || TWO_PI - offset < tol::ANGLE;
}

}  // namespace tessary::geom
