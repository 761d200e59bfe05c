#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "geom/nurbs.hpp"

namespace tessary::geom {

// Fits a non-rational curve through (or, with a positive tolerance, near) the
// points. A point given twice in a row is a corner. Never fails: singular or
// non-finite intermediate results fall back to simpler constructions, down to
// the points used as control points. The result carries its fit data.
Nurbs fit_spline_through_points(const std::vector<Vec2>& points, bool closed,
                                const FitOptions& options);

// The knot method whose parameter spacing reproduces the curve's knots.
FitKnotMethod infer_fit_knot_method(const Nurbs& curve);

// --- the steps of the fit, pure functions of their inputs ----------------

// Distinct points; a set flag marks a point the input repeated (a corner).
struct DedupedPoints {
  std::vector<Vec2> points;
  std::vector<std::uint8_t> corners;
};
DedupedPoints dedupe_fit_points(const std::vector<Vec2>& points, bool closing);

// Parameters from 0 to 1: `count` values, one more when `wrap` (the closing
// chord back to the first point).
std::vector<double> fit_parameters(const std::vector<Vec2>& points, std::size_t count,
                                   FitKnotMethod method, bool wrap);

struct DegreeKnots {
  std::uint64_t degree = 1;
  std::vector<double> knots;
};
DegreeKnots interpolation_knots(const std::vector<double>& params, bool start_tangent,
                                bool end_tangent);
std::vector<double> approximation_knots(const std::vector<double>& params,
                                        std::size_t control_count, std::size_t degree);
// `base` holds period + 1 values from 0 to 1.
std::vector<double> periodic_knots(const std::vector<double>& base, std::size_t period,
                                   std::size_t degree);

Nurbs fit_open_spline(const std::vector<Vec2>& points, const FitOptions& options);
Nurbs fit_closed_spline(const std::vector<Vec2>& points, FitKnotMethod method, double tolerance);
std::optional<Nurbs> fit_spline_with_kinks(const std::vector<Vec2>& points, bool closed,
                                           const FitOptions& options);
Nurbs fit_open_fallback(const std::vector<Vec2>& points);
Nurbs fit_closed_fallback(const std::vector<Vec2>& points, FitKnotMethod method);

}  // namespace tessary::geom
