#pragma once

// The one table of tolerances every geometric comparison uses. Each constant
// documents the exact comparison that goes with it; keep new tests on these.
namespace tessary::geom::tol {

// Coincident points and zero lengths: a length or distance <= this is zero.
// Also the full-turn sweep (a sweep <= this is a full turn) and the distance
// below which a point counts as sitting on a circle's center.
inline constexpr double POINT = 1e-9;
// Angular slack of sweep membership, zero bulges, relative collinearity and
// tangency (abs(2*cross) <= ANGLE * max(l1*l2, DIVISOR_FLOOR)).
inline constexpr double ANGLE = 1e-12;
// Relative parallelism of lines and the smallest usable pivot of a dense solve.
inline constexpr double PARALLEL = 1e-14;
// A segment whose squared length is <= this is a point.
inline constexpr double SQUARED_LENGTH = 1e-18;
// Floor of divisors: products of lengths are floored here, determinants with
// magnitude <= this are singular.
inline constexpr double DIVISOR_FLOOR = 1e-300;
// Relative convergence of the adaptive length quadrature.
inline constexpr double QUADRATURE = 1e-10;
// Sampling floor: a chord tolerance is at least this times the radius and a
// step angle must exceed it.
inline constexpr double SAMPLING = 1e-6;
// Parameter slack of segments: parameters in [-POINT, SEGMENT_PARAM_MAX] lie on.
inline constexpr double SEGMENT_PARAM_MAX = 1.000000001;

}  // namespace tessary::geom::tol
