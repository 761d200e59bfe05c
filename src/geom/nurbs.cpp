#include "geom/nurbs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "geom/spline.hpp"

namespace tessary::geom {

std::string_view to_string(FitKnotMethod method) {
  switch (method) {
    case FitKnotMethod::Chord:
      return "Chord";
    case FitKnotMethod::SqrtChord:
      return "SqrtChord";
    case FitKnotMethod::Uniform:
      return "Uniform";
  }
  return "Chord";
}

std::optional<FitKnotMethod> parse_fit_knot_method(std::string_view text) {
  auto is_space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  std::string word(text);
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (word == "0" || word == "c" || word == "chord") return FitKnotMethod::Chord;
  if (word == "1" || word == "s" || word == "sqrt" || word == "squareroot" ||
      word == "square root" || word == "centripetal") {
    return FitKnotMethod::SqrtChord;
  }
  if (word == "2" || word == "u" || word == "uniform") return FitKnotMethod::Uniform;
  return std::nullopt;
}

FitOptions FitOptions::sanitized() const {
  auto clean = [](const std::optional<Vec2>& t) -> std::optional<Vec2> {
    if (!t || !is_finite(*t)) return std::nullopt;
    const double len = length(*t);
    if (!(len > tol::ANGLE)) return std::nullopt;
    return unit(*t);
  };
  FitOptions out;
  out.knots = knots;
  out.start_tangent = clean(start_tangent);
  out.end_tangent = clean(end_tangent);
  out.tolerance = std::isfinite(tolerance) && tolerance > 0.0 ? tolerance : 0.0;
  return out;
}

bool Nurbs::is_valid() const {
  const std::size_t n = control.size();
  const std::uint64_t p = degree;
  if (p < 1 || p >= n) return false;
  if (knots.size() != n + p + 1) return false;
  for (std::size_t i = 1; i < knots.size(); ++i) {
    if (!(knots[i] >= knots[i - 1])) return false;
  }
  // A NaN first knot passes the pairwise test only when followed by NaN.
  return !std::isnan(knots.front());
}

double Nurbs::start_param() const { return degree < knots.size() ? knots[degree] : 0.0; }
double Nurbs::end_param() const {
  return control.size() < knots.size() ? knots[control.size()] : 1.0;
}

Nurbs Nurbs::clamped_from_points(std::vector<Vec2> points, std::uint64_t degree) {
  const std::size_t n = points.size();
  const std::uint64_t p =
      degree == 0 ? 1 : std::min<std::uint64_t>(degree, std::max<std::size_t>(n, 2) - 1);
  Nurbs out;
  out.degree = p;
  out.knots.assign(p + 1, 0.0);
  if (n > p + 1) {
    const double inner = static_cast<double>(n - p);
    for (std::size_t j = 1; j + p < n; ++j) out.knots.push_back(static_cast<double>(j) / inner);
  }
  out.knots.insert(out.knots.end(), p + 1, 1.0);
  out.control = std::move(points);
  return out;
}

namespace {

// Scratch space for the basis values of one evaluation; curves of ordinary
// degree use the stack, higher ones fall back to the heap.
class BasisScratch {
 public:
  explicit BasisScratch(std::size_t degree) : size_(degree + 1) {
    if (size_ > kInline) heap_.resize(3 * size_);
  }
  double* values() { return base(); }
  double* left() { return base() + size_; }
  double* right() { return base() + 2 * size_; }

 private:
  static constexpr std::size_t kInline = 16;
  double* base() { return size_ > kInline ? heap_.data() : stack_.data(); }
  std::size_t size_;
  std::array<double, 3 * kInline> stack_{};
  std::vector<double> heap_;
};

// The point of a curve already known to be valid.
Vec2 evaluate_valid(const Nurbs& c, double u) {
  const std::size_t n = c.control.size();
  const std::size_t p = c.degree;
  // Evaluation never extrapolates: the parameter is held to the curve's
  // range, and a NaN parameter reads as the start.
  const double uc = std::isnan(u) ? c.knots[p] : std::clamp(u, c.knots[p], c.knots[n]);
  const std::size_t s = find_span(n, p, c.knots, uc);
  BasisScratch scratch(p);
  basis_functions_into(s, p, c.knots, uc, scratch.values(), scratch.left(), scratch.right());
  const double* N = scratch.values();
  Vec2 A;
  double W = 0.0;
  for (std::size_t j = 0; j <= p; ++j) {
    if (s + j < p) continue;
    const std::size_t i = s + j - p;
    if (i >= n) continue;
    const double nw = N[j] * c.weight(i);
    A += nw * c.control[i];
    W += nw;
  }
  return std::fabs(W) > tol::DIVISOR_FLOOR ? A / W : A;
}

}  // namespace

Vec2 Nurbs::point_at(double u) const {
  if (!is_valid()) return control.empty() ? Vec2{} : control.front();
  return evaluate_valid(*this, u);
}

Vec2 Nurbs::derivative_at(double u) const {
  if (!is_valid()) return {};
  const std::size_t n = control.size();
  const std::size_t p = degree;
  const double s0 = knots[p];
  const double s1 = knots[n];
  u = std::isfinite(u) ? std::clamp(u, s0, s1) : s0;
  const std::size_t s = find_span(n, p, knots, u);
  const std::vector<double> N = basis_functions(s, p, knots, u);
  const std::vector<double> M = basis_functions(s, p - 1, knots, u);
  auto knot = [&](std::size_t i) { return i < knots.size() ? knots[i] : 0.0; };
  Vec2 A, dA;
  double W = 0.0, dW = 0.0;
  for (std::size_t j = 0; j <= p; ++j) {
    if (s + j < p) continue;
    const std::size_t i = s + j - p;
    if (i >= n) continue;
    double a = 0.0, b = 0.0;
    if (j > 0) {
      const double den = knot(s + j) - knot(i);
      if (std::fabs(den) > tol::DIVISOR_FLOOR) a = M[j - 1] / den;
    }
    if (j < p) {
      const double den = knot(s + j + 1) - knot(i + 1);
      if (std::fabs(den) > tol::DIVISOR_FLOOR) b = M[j] / den;
    }
    const double dN = static_cast<double>(p) * (a - b);
    const double w = weight(i);
    A += N[j] * w * control[i];
    W += N[j] * w;
    dA += dN * w * control[i];
    dW += dN * w;
  }
  if (std::fabs(W) < tol::DIVISOR_FLOOR) return {};
  const Vec2 d = (dA - dW * (A / W)) / W;
  return is_finite(d) ? d : Vec2{};
}

Vec2 Nurbs::tangent_at(double u) const {
  const Vec2 t = unit(derivative_at(u));
  if (t.x != 0.0 || t.y != 0.0) return t;
  const double s0 = start_param();
  const double s1 = end_param();
  const double h = (s1 - s0) * 1e-6;
  const Vec2 f = point_at(std::min(u + h, s1));
  const Vec2 b = point_at(std::max(u - h, s0));
  return unit(f - b);
}

std::vector<Vec2> Nurbs::tessellate(double tolerance) const {
  const std::size_t n = control.size();
  const std::size_t p = degree;
  if (p == 0 || p >= n || !is_valid()) return control;
  double polygon = 0.0;
  for (std::size_t i = 1; i < n; ++i) polygon += distance(control[i - 1], control[i]);
  double c = 2.0 * std::sqrt(polygon / std::fmax(tolerance, 1e-9));
  // A polygon with a NaN coordinate has no length to go by.
  if (std::isnan(c)) c = 8.0;
  c = std::trunc(std::clamp(c, 8.0, 2000.0));
  const std::size_t m = std::min<std::size_t>(p * static_cast<std::size_t>(c), 4000);
  const double s0 = knots[p];
  const double s1 = knots[n];
  std::vector<Vec2> out;
  out.reserve(m + 1);
  for (std::size_t k = 0; k <= m; ++k) {
    out.push_back(
        evaluate_valid(*this, static_cast<double>(k) * (s1 - s0) / static_cast<double>(m) + s0));
  }
  return out;
}

void Nurbs::transform_in_place(const Affine2& t) {
  for (Vec2& q : control) q = t.apply(q);
  for (Vec2& q : fit) q = t.apply(q);
  auto map_tangent = [&t](std::optional<Vec2>& tangent) {
    if (!tangent) return;
    const Vec2 v = unit(t.apply_linear(*tangent));
    if (length(v) > 0.5) {
      tangent = v;
    } else {
      tangent.reset();
    }
  };
  map_tangent(fit_opts.start_tangent);
  map_tangent(fit_opts.end_tangent);
}

}  // namespace tessary::geom
