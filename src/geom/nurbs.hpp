#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "geom/affine.hpp"
#include "geom/vec.hpp"

namespace tessary::geom {

// How the parameters of fit points are spaced.
enum class FitKnotMethod : std::uint8_t { Chord = 0, SqrtChord = 1, Uniform = 2 };

// "Chord", "SqrtChord" or "Uniform".
std::string_view to_string(FitKnotMethod method);

// Reads the answer to a knot-parameterisation question: trimmed, ASCII
// case-insensitive "0"/"c"/"chord", "1"/"s"/"sqrt"/"squareroot"/"square root"/
// "centripetal", "2"/"u"/"uniform"; none otherwise.
std::optional<FitKnotMethod> parse_fit_knot_method(std::string_view text);

struct FitOptions {
  FitKnotMethod knots = FitKnotMethod::Chord;
  std::optional<Vec2> start_tangent;
  std::optional<Vec2> end_tangent;
  double tolerance = 0.0;

  // Tangents kept only when finite and longer than 1e-12 (then made unit
  // length, or zero when not longer than 1e-9); a tolerance that is not a
  // positive finite number becomes 0.
  [[nodiscard]] FitOptions sanitized() const;

  friend bool operator==(const FitOptions&, const FitOptions&) = default;
};

// A control point in homogeneous form (x w, y w, w).
struct HomogeneousPoint {
  double x = 0.0;
  double y = 0.0;
  double w = 1.0;
};

// A NURBS curve of the plane: the geometry of every spline. Weights are
// optional per index (missing entries weigh 1.0).
struct Nurbs {
  std::uint64_t degree = 1;
  std::vector<double> knots;
  std::vector<Vec2> control;
  std::vector<double> weights;
  std::vector<Vec2> fit;
  bool closed = false;
  FitOptions fit_opts;

  friend bool operator==(const Nurbs&, const Nurbs&) = default;

  // --- reading a curve -------------------------------------------------

  // 1 <= degree < control points, n + p + 1 non-decreasing knots.
  [[nodiscard]] bool is_valid() const;
  [[nodiscard]] double weight(std::size_t i) const { return i < weights.size() ? weights[i] : 1.0; }
  // knots[degree] and knots[control count], 0 and 1 when out of range.
  [[nodiscard]] double start_param() const;
  [[nodiscard]] double end_param() const;

  // Uniform clamped curve on [0, 1] over the given control points.
  static Nurbs clamped_from_points(std::vector<Vec2> points, std::uint64_t degree);

  [[nodiscard]] Vec2 point_at(double u) const;
  [[nodiscard]] Vec2 derivative_at(double u) const;
  // Unit tangent, falling back to a short chord where the derivative
  // vanishes; the zero vector when there is no direction.
  [[nodiscard]] Vec2 tangent_at(double u) const;
  // Samples evenly spaced in the parameter, at most 4001 points; the control
  // polygon for an invalid curve.
  [[nodiscard]] std::vector<Vec2> tessellate(double tolerance) const;
  void transform_in_place(const Affine2& t);

  // --- editing: new curves made from this one --------------------------

  static Nurbs from_homogeneous(std::uint64_t degree, std::vector<double> knots,
                                const std::vector<HomogeneousPoint>& points, bool keep_weights);
  [[nodiscard]] std::vector<HomogeneousPoint> homogeneous() const;

  [[nodiscard]] std::optional<Nurbs> insert_knot(double u) const;
  [[nodiscard]] std::optional<std::pair<Nurbs, Nurbs>> split_raw(double u) const;
  // As split_raw, but only strictly inside the range and with valid pieces.
  [[nodiscard]] std::optional<std::pair<Nurbs, Nurbs>> split_at(double u) const;
  [[nodiscard]] std::optional<Nurbs> trim_to_range(double u0, double u1) const;
  [[nodiscard]] std::optional<Nurbs> clamp_ends() const;
  [[nodiscard]] std::optional<Nurbs> elevate_degree(std::uint64_t target) const;
  // Runs along `first` then `second`; the junction is the middle of the gap.
  static std::optional<Nurbs> join(const Nurbs& first, const Nurbs& second);
  [[nodiscard]] Nurbs reverse() const;
  [[nodiscard]] std::optional<Nurbs> extend_end(bool at_end, double distance) const;
  static Nurbs line(std::uint64_t degree, Vec2 from, Vec2 to);
  // C + U cos a + V sin a for a from `start_angle` over the signed `sweep`.
  static std::optional<Nurbs> from_elliptical_arc(Vec2 center, Vec2 axis_u, Vec2 axis_v,
                                                  double start_angle, double sweep);

  [[nodiscard]] double length_between(double a, double b) const;
  [[nodiscard]] double param_at_distance(double u, double distance) const;
};

// Parameter intervals for length integration: lo, the knots strictly inside,
// hi, each neighbouring pair cut in four.
std::vector<std::pair<double, double>> knot_intervals(const std::vector<double>& knots, double lo,
                                                      double hi);

// Each value `multiplicity` times, the first and last once more.
std::vector<double> repeated_knot_vector(const std::vector<double>& values,
                                         std::size_t multiplicity);

}  // namespace tessary::geom
