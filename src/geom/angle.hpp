#pragma once

#include "geom/vec.hpp"

namespace tessary::geom {

inline constexpr double TWO_PI = 6.283185307179586;
inline constexpr double PI = 3.141592653589793;

// Remainder of x by y with the sign of x (x - trunc(x / y) * y, exact).
double float_remainder(double x, double y);

// The angle reduced to [0, 2pi); a non-finite angle gives 0.
double normalize_angle(double a);

// Counterclockwise sweep from start to end in [0, 2pi); at most 1e-9 means a
// full turn, which this returns as is (see full_sweep for the 2pi form).
double arc_sweep(double start, double end);

// The sweep with a degenerate value replaced by a full turn, for lengths and
// step counts.
double full_sweep(double start, double end);

// Whether the direction `angle` lies on the counterclockwise sweep from
// `start` to `end`, with the angular slack on both ends.
bool angle_in_sweep(double angle, double start, double end);

}  // namespace tessary::geom
