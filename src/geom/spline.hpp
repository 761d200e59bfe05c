#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace tessary::geom {

// Numeric routines shared by curve evaluation and spline fitting.

// Index of the knot span holding u for a curve of `n` control points and
// degree `p`: u is clamped into [knots[p], knots[n]], the end maps to n - 1,
// and the bisection gives up after 200 steps.
std::size_t find_span(std::size_t n, std::size_t p, const std::vector<double>& knots, double u);

// The p + 1 non-zero B-spline basis values at u in knot span `span`.
std::vector<double> basis_functions(std::size_t span, std::size_t degree,
                                    const std::vector<double>& knots, double u);

// The same values written to `out`, with `left` and `right` as scratch; all
// three hold degree + 1 entries. Lets evaluation loops avoid allocating.
void basis_functions_into(std::size_t span, std::size_t degree, const std::vector<double>& knots,
                          double u, double* out, double* left, double* right);

// Solves the square system rows * x = rhs by Gaussian elimination with
// partial pivoting; none when a pivot falls below 1e-14 or the shapes do not
// match.
std::optional<std::vector<double>> solve_dense(std::vector<std::vector<double>> rows,
                                               std::vector<double> rhs);

// solve_dense for two right-hand sides of one matrix: the same eliminations,
// so the same results as two solves on two copies, with one copy in memory.
std::optional<std::pair<std::vector<double>, std::vector<double>>> solve_dense_pair(
    std::vector<std::vector<double>> rows, std::vector<double> rhs_a, std::vector<double> rhs_b);

}  // namespace tessary::geom
