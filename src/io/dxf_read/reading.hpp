#pragma once
// Angle and coordinate-system helpers shared by the readers of DXF records.

#include <cmath>
#include <numbers>

#include "geom/vec.hpp"

namespace tessary::io {

// Degrees as DXF gives them to radians as the drawing keeps them.
inline constexpr double DEG_TO_RAD = 0.017453292519943295;

// The angle reduced into [0, 2 pi); 0 when it is not finite.
inline double normalize_angle(double a) {
  if (!std::isfinite(a)) return 0.0;
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  double r = std::fmod(a, kTwoPi);
  if (r < 0.0) r += kTwoPi;
  return r < kTwoPi ? r : 0.0;
}

// A point in the object coordinate system of `normal` in world coordinates,
// by the arbitrary-axis rule of DXF; unchanged for the world normal.
geom::Point3 ocs_point_to_wcs(const geom::Point3& normal, const geom::Point3& p);

}  // namespace tessary::io
