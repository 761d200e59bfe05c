#include "doc/json/spline_records.hpp"

#include <cmath>
#include <numbers>

namespace tessary::json {

namespace {

constexpr double kToDegrees = 180.0 / std::numbers::pi;
constexpr double kToRadians = std::numbers::pi / 180.0;

}  // namespace

// The shortest-looking degree value that converts back to exactly the held
// radians, so 45-degree families read 45.0 and the value round-trips; the
// plain product when no such value exists.
double Codec<PatternDegrees>::degrees(double radians) {
  const double d = radians * kToDegrees;
  if (!std::isfinite(d)) return d;
  for (double scale : {1.0, 1e3, 1e6, 1e9, 1e12}) {
    const double c = std::round(d * scale) / scale;
    if (c * kToRadians == radians) return c;
  }
  double lo = d, hi = d;
  for (int i = 0; i < 4; ++i) {
    if (lo * kToRadians == radians) return lo;
    if (hi * kToRadians == radians) return hi;
    lo = std::nextafter(lo, -INFINITY);
    hi = std::nextafter(hi, INFINITY);
  }
  return d;
}

double Codec<PatternDegrees>::radians(double degrees) { return degrees * kToRadians; }

}  // namespace tessary::json
