#pragma once

#include <cmath>

#include "geom/tolerance.hpp"
#include "geom/vec.hpp"

namespace tessary::geom {

// Integral of the speed |derivative(t)| from t0 to t1 by one 5-point
// Gauss-Legendre rule. `derivative` maps a parameter to a Vec2.
template <class Derivative>
double speed_integral(const Derivative& derivative, double t0, double t1) {
  constexpr double x1 = 0.5384693101056831;
  constexpr double x2 = 0.906179845938664;
  constexpr double w0 = 0.5688888888888889;
  constexpr double w1 = 0.4786286704993665;
  constexpr double w2 = 0.2369268850561891;
  const double half = (t1 - t0) / 2.0;
  const double mid = (t0 + t1) / 2.0;
  auto speed = [&](double t) { return length(derivative(t)); };
  const double sum = w0 * speed(mid) + w1 * (speed(mid - x1 * half) + speed(mid + x1 * half)) +
                     w2 * (speed(mid - x2 * half) + speed(mid + x2 * half));
  return half * sum;
}

// The same integral refined by recursive halving until the halves agree with
// `estimate` to a relative 1e-10, or `depth` runs out.
template <class Derivative>
double length_adaptive(const Derivative& derivative, int depth, double t0, double t1,
                       double estimate) {
  const double m = (t0 + t1) / 2.0;
  const double left = speed_integral(derivative, t0, m);
  const double right = speed_integral(derivative, m, t1);
  const double total = left + right;
  if (depth <= 0 || !std::isfinite(total) ||
      std::fabs(total) * tol::QUADRATURE >= std::fabs(total - estimate)) {
    return total;
  }
  return length_adaptive(derivative, depth - 1, t0, m, left) +
         length_adaptive(derivative, depth - 1, m, t1, right);
}

}  // namespace tessary::geom
