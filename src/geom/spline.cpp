#include "geom/spline.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geom/tolerance.hpp"

namespace tessary::geom {

namespace {

double knot_or(const std::vector<double>& knots, std::size_t i, double fallback) {
  return i < knots.size() ? knots[i] : fallback;
}

}  // namespace

std::size_t find_span(std::size_t n, std::size_t p, const std::vector<double>& knots, double u) {
  const double s0 = knot_or(knots, p, 0.0);
  const double s1 = knot_or(knots, n, 1.0);
  u = std::clamp(u, s0, s1);
  if (u >= s1) return n == 0 ? 0 : n - 1;
  std::size_t lo = p;
  std::size_t hi = n;
  std::size_t mid = (lo + hi) / 2;
  for (int step = 0; step < 200; ++step) {
    const double a = knot_or(knots, mid, 0.0);
    const double b = knot_or(knots, mid + 1, 1.0);
    if (u < a) {
      hi = mid;
    } else if (u >= b) {
      lo = mid;
    } else {
      return mid;
    }
    mid = (lo + hi) / 2;
  }
  return mid;
}

void basis_functions_into(std::size_t span, std::size_t degree, const std::vector<double>& knots,
                          double u, double* N, double* left, double* right) {
  N[0] = 1.0;
  for (std::size_t j = 1; j <= degree; ++j) {
    // span + 1 - j may go below zero; such an index reads knot 0.
    const std::size_t li = span + 1 >= j ? span + 1 - j : 0;
    left[j] = u - knot_or(knots, li, 0.0);
    right[j] = knot_or(knots, span + j, 0.0) - u;
    double saved = 0.0;
    for (std::size_t r = 0; r < j; ++r) {
      const double den = right[r + 1] + left[j - r];
      const double temp = std::fabs(den) > tol::DIVISOR_FLOOR ? N[r] / den : 0.0;
      N[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    N[j] = saved;
  }
}

std::vector<double> basis_functions(std::size_t span, std::size_t degree,
                                    const std::vector<double>& knots, double u) {
  std::vector<double> N(degree + 1, 0.0);
  std::vector<double> left(degree + 1, 0.0);
  std::vector<double> right(degree + 1, 0.0);
  basis_functions_into(span, degree, knots, u, N.data(), left.data(), right.data());
  return N;
}

namespace {

// Gaussian elimination with partial pivoting over any number of right-hand
// sides, each reduced exactly as it would be alone.
bool eliminate(std::vector<std::vector<double>>& rows, std::vector<std::vector<double>*> rhs) {
  const std::size_t n = rows.size();
  for (const auto* r : rhs) {
    if (r->size() != n) return false;
  }
  for (const auto& row : rows) {
    if (row.size() != n) return false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t pivot = i;
    double best = std::fabs(rows[i][i]);
    for (std::size_t r = i + 1; r < n; ++r) {
      const double mag = std::fabs(rows[r][i]);
      if (mag >= best || std::isnan(best)) {
        best = mag;
        pivot = r;
      }
    }
    // A NaN pivot is as unusable as a tiny one.
    if (!(best >= tol::PARALLEL)) return false;
    std::swap(rows[i], rows[pivot]);
    for (auto* r : rhs) std::swap((*r)[i], (*r)[pivot]);
    for (std::size_t j = i + 1; j < n; ++j) {
      const double m = rows[j][i] / rows[i][i];
      if (m == 0.0) continue;
      for (std::size_t c = i; c < n; ++c) rows[j][c] -= m * rows[i][c];
      for (auto* r : rhs) (*r)[j] -= m * (*r)[i];
    }
  }
  for (auto* r : rhs) {
    std::vector<double>& x = *r;
    for (std::size_t k = n; k-- > 0;) {
      double sum = x[k];
      for (std::size_t c = k + 1; c < n; ++c) sum -= rows[k][c] * x[c];
      x[k] = sum / rows[k][k];
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<double>> solve_dense(std::vector<std::vector<double>> rows,
                                               std::vector<double> rhs) {
  if (!eliminate(rows, {&rhs})) return std::nullopt;
  return rhs;
}

std::optional<std::pair<std::vector<double>, std::vector<double>>> solve_dense_pair(
    std::vector<std::vector<double>> rows, std::vector<double> rhs_a, std::vector<double> rhs_b) {
  if (!eliminate(rows, {&rhs_a, &rhs_b})) return std::nullopt;
  return std::pair{std::move(rhs_a), std::move(rhs_b)};
}

}  // namespace tessary::geom
