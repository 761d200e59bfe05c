#include "geom/spline_fit.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geom/spline.hpp"

namespace tessary::geom {

namespace {

constexpr double kCoincident = 1e-12;
constexpr std::size_t kCornerSearchLimit = 20000;
constexpr std::size_t kInterpolationLimit = 4096;
constexpr std::size_t kApproxMin = 5;
constexpr std::size_t kApproxMax = 300;
constexpr std::size_t kSmallestApproximation = 4;

using Matrix = std::vector<std::vector<double>>;

bool same_point(Vec2 a, Vec2 b) { return distance(a, b) <= kCoincident; }

bool all_finite(const std::vector<Vec2>& pts) {
  return std::all_of(pts.begin(), pts.end(), [](Vec2 p) { return is_finite(p); });
}

double polyline_length(const std::vector<Vec2>& pts) {
  double sum = 0.0;
  for (std::size_t i = 1; i < pts.size(); ++i) sum += distance(pts[i - 1], pts[i]);
  return sum;
}

// Solves one matrix for the x and the y right-hand sides; none when either
// solve fails.
std::optional<std::vector<Vec2>> solve_xy(Matrix m, std::vector<double> rx,
                                          std::vector<double> ry) {
  auto solved = solve_dense_pair(std::move(m), std::move(rx), std::move(ry));
  if (!solved) return std::nullopt;
  std::vector<Vec2> out(solved->first.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {solved->first[i], solved->second[i]};
  return out;
}

Nurbs make_curve(std::uint64_t degree, std::vector<double> knots, std::vector<Vec2> control,
                 const std::vector<Vec2>& fit, bool closed) {
  Nurbs c;
  c.degree = degree;
  c.knots = std::move(knots);
  c.control = std::move(control);
  c.fit = fit;
  c.closed = closed;
  return c;
}

// --- F: least-squares approximation of an open curve ------------------

std::optional<Nurbs> approximation_candidate(const std::vector<Vec2>& q,
                                             const std::vector<double>& u, std::size_t c,
                                             const FitOptions& opts, Vec2 t0, Vec2 t1) {
  const std::size_t n = q.size();
  std::vector<double> knots = approximation_knots(u, c, 3);
  std::vector<std::optional<Vec2>> fixed(c);
  fixed[0] = q.front();
  fixed[c - 1] = q.back();
  if (opts.start_tangent) fixed[1] = q.front() + (knots[4] / 3.0) * t0;
  if (opts.end_tangent) fixed[c - 2] = q.back() - ((1.0 - knots[c - 1]) / 3.0) * t1;

  std::vector<std::ptrdiff_t> free_index(c, -1);
  std::size_t free_count = 0;
  for (std::size_t i = 0; i < c; ++i) {
    if (!fixed[i]) free_index[i] = static_cast<std::ptrdiff_t>(free_count++);
  }

  std::vector<Vec2> control(c);
  if (free_count > 0) {
    Matrix m(free_count, std::vector<double>(free_count, 0.0));
    std::vector<double> rx(free_count, 0.0), ry(free_count, 0.0);
    for (std::size_t k = 1; k + 1 < n; ++k) {
      const std::size_t span = find_span(c, 3, knots, u[k]);
      const std::vector<double> basis = basis_functions(span, 3, knots, u[k]);
      std::vector<double> row(c, 0.0);
      for (std::size_t j = 0; j <= 3; ++j) {
        if (span + j >= 3 && span + j - 3 < c) row[span + j - 3] = basis[j];
      }
      Vec2 residual = q[k];
      for (std::size_t j = 0; j < c; ++j) {
        if (fixed[j]) residual -= row[j] * *fixed[j];
      }
      for (std::size_t a = 0; a < c; ++a) {
        if (free_index[a] < 0 || row[a] == 0.0) continue;
        const auto fa = static_cast<std::size_t>(free_index[a]);
        rx[fa] += row[a] * residual.x;
        ry[fa] += row[a] * residual.y;
        for (std::size_t b = 0; b < c; ++b) {
          if (free_index[b] >= 0) m[fa][static_cast<std::size_t>(free_index[b])] += row[a] * row[b];
        }
      }
    }
    const auto solved = solve_xy(std::move(m), std::move(rx), std::move(ry));
    if (!solved) return std::nullopt;
    for (std::size_t i = 0; i < c; ++i) {
      control[i] = fixed[i] ? *fixed[i] : (*solved)[static_cast<std::size_t>(free_index[i])];
    }
  } else {
    for (std::size_t i = 0; i < c; ++i) control[i] = *fixed[i];
  }
  if (!all_finite(control)) return std::nullopt;
  return make_curve(3, std::move(knots), std::move(control), q, false);
}

// Largest distance between the curve at each parameter and its fit point;
// NaN distances are left out.
double open_deviation(const Nurbs& curve, const std::vector<Vec2>& q,
                      const std::vector<double>& u) {
  double worst = 0.0;
  for (std::size_t k = 0; k < q.size(); ++k) {
    const double d = distance(curve.point_at(u[k]), q[k]);
    if (d > worst) worst = d;
  }
  return worst;
}

std::optional<Nurbs> approximation_search(const std::vector<Vec2>& q, const std::vector<double>& u,
                                          const FitOptions& opts, Vec2 t0, Vec2 t1) {
  std::optional<Nurbs> best;
  std::size_t lo = kSmallestApproximation;
  std::size_t hi = q.size() - 1;
  while (lo <= hi) {
    const std::size_t c = (lo + hi) / 2;
    auto candidate = approximation_candidate(q, u, c, opts, t0, t1);
    if (candidate && open_deviation(*candidate, q, u) <= opts.tolerance) {
      best = std::move(candidate);
      hi = c - 1;
    } else {
      lo = c + 1;
    }
  }
  return best;
}

// --- G: interpolation of an open curve --------------------------------

std::optional<Nurbs> interpolate_open(const std::vector<Vec2>& q, const std::vector<double>& u,
                                      const FitOptions& opts, Vec2 t0, Vec2 t1) {
  const std::size_t n = q.size();
  DegreeKnots dk =
      interpolation_knots(u, opts.start_tangent.has_value(), opts.end_tangent.has_value());
  const std::size_t p = dk.degree;
  const std::vector<double>& knots = dk.knots;
  const std::size_t c = knots.size() - p - 1;
  Matrix m(c, std::vector<double>(c, 0.0));
  std::vector<double> rx(c, 0.0), ry(c, 0.0);
  std::size_t row = 0;
  for (std::size_t i = 0; i < n; ++i, ++row) {
    const std::size_t span = find_span(c, p, knots, u[i]);
    const std::vector<double> basis = basis_functions(span, p, knots, u[i]);
    for (std::size_t j = 0; j <= p; ++j) {
      if (span + j >= p && span + j - p < c) m[row][span + j - p] += basis[j];
    }
    rx[row] = q[i].x;
    ry[row] = q[i].y;
  }
  const double dp = static_cast<double>(p);
  if (opts.start_tangent) {
    const double y = p + 1 < knots.size() ? std::max(knots[p + 1], kCoincident) : 1.0;
    m[row][0] -= dp / y;
    m[row][1] += dp / y;
    rx[row] = t0.x;
    ry[row] = t0.y;
    ++row;
  }
  if (opts.end_tangent) {
    const double e = dp / std::max(1.0 - knots[c - 1], kCoincident);
    m[row][c - 2] -= e;
    m[row][c - 1] += e;
    rx[row] = t1.x;
    ry[row] = t1.y;
  }
  auto control = solve_xy(std::move(m), std::move(rx), std::move(ry));
  if (!control || !all_finite(*control)) return std::nullopt;
  return make_curve(p, std::move(dk.knots), std::move(*control), q, false);
}

// --- I: periodic fits --------------------------------------------------

// Adds the four basis values at u, wrapped into `period` columns, to `row`.
void periodic_row(const std::vector<double>& knots, std::size_t period, double u,
                  std::vector<double>& row) {
  std::fill(row.begin(), row.end(), 0.0);
  const std::size_t span = find_span(period + 3, 3, knots, u);
  const std::vector<double> basis = basis_functions(span, 3, knots, u);
  for (std::size_t k = 0; k <= 3; ++k) {
    if (span + k < 3) continue;
    row[(span + k - 3) % period] += basis[k];
  }
}

std::vector<Vec2> wrap_control(std::vector<Vec2> solved) {
  const std::size_t w = solved.size();
  for (std::size_t i = 0; i < 3; ++i) solved.push_back(solved[i % w]);
  return solved;
}

std::optional<Nurbs> periodic_candidate(const std::vector<Vec2>& q, const std::vector<double>& u,
                                        std::size_t w, double tolerance) {
  const std::size_t n = q.size();
  std::vector<double> base(w + 1);
  for (std::size_t i = 0; i <= w; ++i) {
    const double xi = static_cast<double>(i) * static_cast<double>(n) / static_cast<double>(w);
    const std::size_t j = std::min(static_cast<std::size_t>(std::floor(xi)), n - 1);
    const double f = xi - static_cast<double>(j);
    base[i] = (1.0 - f) * u[j] + f * u[j + 1];
    if (i > 0 && !(base[i] - base[i - 1] > kCoincident)) return std::nullopt;
  }
  std::vector<double> knots = periodic_knots(base, w, 3);
  Matrix m(w, std::vector<double>(w, 0.0));
  std::vector<double> rx(w, 0.0), ry(w, 0.0), row(w, 0.0);
  for (std::size_t j = 0; j < n; ++j) {
    periodic_row(knots, w, u[j], row);
    for (std::size_t a = 0; a < w; ++a) {
      if (row[a] == 0.0) continue;
      for (std::size_t b = 0; b < w; ++b) {
        if (row[b] != 0.0) m[a][b] += row[a] * row[b];
      }
      rx[a] += row[a] * q[j].x;
      ry[a] += row[a] * q[j].y;
    }
  }
  auto solved = solve_xy(std::move(m), std::move(rx), std::move(ry));
  if (!solved || !all_finite(*solved)) return std::nullopt;
  Nurbs curve = make_curve(3, std::move(knots), wrap_control(std::move(*solved)), q, true);
  for (std::size_t j = 0; j < n; ++j) {
    if (!(distance(curve.point_at(u[j]), q[j]) <= tolerance)) return std::nullopt;
  }
  return curve;
}

std::optional<Nurbs> periodic_interpolation(const std::vector<Vec2>& q,
                                            const std::vector<double>& u) {
  const std::size_t n = q.size();
  std::vector<double> knots = periodic_knots(u, n, 3);
  Matrix m(n, std::vector<double>(n, 0.0));
  std::vector<double> rx(n), ry(n);
  for (std::size_t i = 0; i < n; ++i) {
    periodic_row(knots, n, u[i], m[i]);
    rx[i] = q[i].x;
    ry[i] = q[i].y;
  }
  auto solved = solve_xy(std::move(m), std::move(rx), std::move(ry));
  if (!solved || !all_finite(*solved)) return std::nullopt;
  return make_curve(3, std::move(knots), wrap_control(std::move(*solved)), q, true);
}

// --- K helpers -----------------------------------------------------------

// Raises a Bezier piece of degree m < 3 (m + 1 control points) to a cubic.
std::optional<Nurbs> as_cubic_piece(Nurbs piece) {
  if (piece.degree == 3) return piece;
  if (piece.degree > 3) return std::nullopt;
  const std::size_t m0 = piece.degree;
  if (piece.control.size() != m0 + 1) return std::nullopt;
  const double a = m0 < piece.knots.size() ? piece.knots[m0] : 0.0;
  const double b = m0 + 1 < piece.knots.size() ? piece.knots[m0 + 1] : 1.0;
  std::vector<Vec2> pts = std::move(piece.control);
  for (std::size_t m = m0; m < 3; ++m) {
    std::vector<Vec2> raised(m + 2);
    raised[0] = pts[0];
    for (std::size_t i = 1; i <= m; ++i) {
      const double f = static_cast<double>(i) / static_cast<double>(m + 1);
      raised[i] = f * pts[i - 1] + (1.0 - f) * pts[i];
    }
    raised[m + 1] = pts[m];
    pts = std::move(raised);
  }
  piece.degree = 3;
  piece.control = std::move(pts);
  piece.knots = {a, a, a, a, b, b, b, b};
  return piece;
}

}  // namespace

// --- C, D, J ---------------------------------------------------------------

DedupedPoints dedupe_fit_points(const std::vector<Vec2>& points, bool closing) {
  DedupedPoints out;
  for (const Vec2& p : points) {
    if (!out.points.empty() && same_point(p, out.points.back())) {
      out.corners.back() = 1;
      continue;
    }
    out.points.push_back(p);
    out.corners.push_back(0);
  }
  if (closing && out.points.size() >= 4 && same_point(out.points.back(), out.points.front())) {
    const std::uint8_t flag = out.corners.back();
    out.points.pop_back();
    out.corners.pop_back();
    out.corners.front() |= flag;
  }
  return out;
}

std::vector<double> fit_parameters(const std::vector<Vec2>& points, std::size_t count,
                                   FitKnotMethod method, bool wrap) {
  count = std::min(count, points.size());
  if (count == 0) return {};
  const std::size_t values = wrap ? count + 1 : count;
  std::vector<double> u(values, 0.0);
  for (std::size_t i = 1; i < values; ++i) {
    const double d = distance(points[i - 1], points[i % count]);
    double step = 1.0;
    // fmax keeps the floor even for a NaN distance.
    if (method == FitKnotMethod::Chord) step = std::fmax(d, kCoincident);
    if (method == FitKnotMethod::SqrtChord) step = std::fmax(std::sqrt(d), kCoincident);
    u[i] = u[i - 1] + step;
  }
  const double total = std::fmax(u.back(), tol::DIVISOR_FLOOR);
  for (double& v : u) v /= total;
  return u;
}

DegreeKnots interpolation_knots(const std::vector<double>& params, bool start_tangent,
                                bool end_tangent) {
  const std::size_t m = params.size();
  const std::size_t c = m + (start_tangent ? 1 : 0) + (end_tangent ? 1 : 0);
  const std::size_t p = std::min<std::size_t>(std::max<std::size_t>(c, 2) - 1, 3);
  std::vector<double> ext;
  ext.reserve(c);
  if (start_tangent && m > 0) ext.push_back(params.front());
  ext.insert(ext.end(), params.begin(), params.end());
  if (end_tangent && m > 0) ext.push_back(params.back());
  DegreeKnots out;
  out.degree = p;
  out.knots.assign(p + 1, 0.0);
  for (std::size_t j = 1; j + p + 1 <= c && j + p - 1 < ext.size(); ++j) {
    double sum = 0.0;
    for (std::size_t k = j; k < j + p; ++k) sum += ext[k];
    out.knots.push_back(sum / static_cast<double>(p));
  }
  out.knots.insert(out.knots.end(), p + 1, 1.0);
  return out;
}

std::vector<double> approximation_knots(const std::vector<double>& params,
                                        std::size_t control_count, std::size_t degree) {
  const std::size_t m = params.size();
  std::vector<double> knots(degree + 1, 0.0);
  if (control_count > degree && m > 0) {
    const std::size_t r = control_count - degree;
    if (r >= 2) {
      const double d = static_cast<double>(m) / static_cast<double>(r);
      for (std::size_t j = 1; j < r; ++j) {
        const double x = static_cast<double>(j) * d;
        std::size_t i = std::min(static_cast<std::size_t>(std::floor(x)), m - 1);
        if (i == 0) i = 1;
        if (i >= m) {
          knots.push_back(params.back());
          continue;
        }
        const double a = x - static_cast<double>(i);
        knots.push_back((1.0 - a) * params[i - 1] + a * params[i]);
      }
    }
  }
  knots.insert(knots.end(), degree + 1, 1.0);
  return knots;
}

std::vector<double> periodic_knots(const std::vector<double>& base, std::size_t period,
                                   std::size_t degree) {
  std::vector<double> knots;
  if (period == 0 || base.size() < period) return knots;
  const std::size_t count = period + 2 * degree + 1;
  knots.reserve(count);
  const auto N = static_cast<std::ptrdiff_t>(period);
  for (std::size_t k = 0; k < count; ++k) {
    const std::ptrdiff_t shifted =
        static_cast<std::ptrdiff_t>(k) - static_cast<std::ptrdiff_t>(degree);
    std::ptrdiff_t q = shifted / N;
    std::ptrdiff_t r = shifted % N;
    if (r < 0) {
      r += N;
      q -= 1;
    }
    knots.push_back(static_cast<double>(q) + base[static_cast<std::size_t>(r)]);
  }
  return knots;
}

// --- E, H, I ---------------------------------------------------------------

Nurbs fit_open_fallback(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  const std::uint64_t degree = (n >= 1 && n <= 3) ? n - 1 : 3;
  Nurbs c = Nurbs::clamped_from_points(points, degree);
  c.fit = points;
  return c;
}

Nurbs fit_open_spline(const std::vector<Vec2>& points, const FitOptions& options) {
  const std::size_t n = points.size();
  if (n <= 1) return make_curve(1, {0, 0, 1, 1}, points, points, false);
  if (n == 2 && !options.start_tangent && !options.end_tangent) {
    Nurbs c = Nurbs::clamped_from_points(points, 1);
    c.fit = points;
    return c;
  }
  const std::vector<double> u = fit_parameters(points, n, options.knots, false);
  const double L = std::fmax(polyline_length(points), kCoincident);
  const Vec2 t0 = options.start_tangent.value_or(Vec2{}) * L;
  const Vec2 t1 = options.end_tangent.value_or(Vec2{}) * L;
  if (options.tolerance > 0.0 && n >= kApproxMin && n <= kApproxMax) {
    if (auto c = approximation_search(points, u, options, t0, t1)) return std::move(*c);
  }
  if (n <= kInterpolationLimit) {
    if (auto c = interpolate_open(points, u, options, t0, t1)) return std::move(*c);
  }
  return fit_open_fallback(points);
}

Nurbs fit_closed_fallback(const std::vector<Vec2>& points, FitKnotMethod method) {
  std::vector<Vec2> ring = points;
  if (!points.empty()) ring.push_back(points.front());
  FitOptions plain;
  plain.knots = method;
  Nurbs c = fit_open_spline(ring, plain);
  c.fit = points;
  c.closed = true;
  return c;
}

Nurbs fit_closed_spline(const std::vector<Vec2>& points, FitKnotMethod method, double tolerance) {
  std::size_t n = points.size();
  if (n >= 4 && same_point(points.back(), points.front())) --n;
  const std::vector<Vec2> q(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
  if (n < 3 || n > kInterpolationLimit) return fit_closed_fallback(q, method);
  const std::vector<double> u = fit_parameters(q, n, method, true);
  if (tolerance > 0.0 && n >= kApproxMin && n <= kApproxMax) {
    std::optional<Nurbs> best;
    std::size_t lo = kSmallestApproximation;
    std::size_t hi = n - 1;
    while (lo <= hi) {
      const std::size_t w = (lo + hi) / 2;
      if (auto c = periodic_candidate(q, u, w, tolerance)) {
        best = std::move(c);
        hi = w - 1;
      } else {
        lo = w + 1;
      }
    }
    if (best) return std::move(*best);
  }
  if (auto c = periodic_interpolation(q, u)) return std::move(*c);
  return fit_closed_fallback(q, method);
}

// --- K ---------------------------------------------------------------------

std::optional<Nurbs> fit_spline_with_kinks(const std::vector<Vec2>& points, bool closed,
                                           const FitOptions& options) {
  DedupedPoints d = dedupe_fit_points(points, closed);
  if (d.points.size() < 2) return std::nullopt;
  if (closed) {
    const auto first = std::find(d.corners.begin(), d.corners.end(), std::uint8_t{1});
    if (first == d.corners.end()) return std::nullopt;
    const auto shift = first - d.corners.begin();
    std::rotate(d.points.begin(), d.points.begin() + shift, d.points.end());
    std::rotate(d.corners.begin(), first, d.corners.end());
    d.points.push_back(d.points.front());
    d.corners.push_back(1);
  } else {
    bool interior = false;
    for (std::size_t i = 1; i + 1 < d.points.size(); ++i) interior = interior || d.corners[i] != 0;
    if (!interior) return std::nullopt;
  }

  const std::size_t last = d.points.size() - 1;
  std::vector<std::vector<Vec2>> piece_points;
  for (std::size_t l = 0; l < last;) {
    std::size_t h = l + 1;
    while (h < last && d.corners[h] == 0) ++h;
    piece_points.emplace_back(d.points.begin() + static_cast<std::ptrdiff_t>(l),
                              d.points.begin() + static_cast<std::ptrdiff_t>(h) + 1);
    l = h;
  }

  std::vector<Nurbs> pieces;
  std::vector<double> lengths;
  for (std::size_t i = 0; i < piece_points.size(); ++i) {
    FitOptions o;
    o.knots = options.knots;
    o.tolerance = options.tolerance;
    if (!closed && i == 0) o.start_tangent = options.start_tangent;
    if (!closed && i + 1 == piece_points.size()) o.end_tangent = options.end_tangent;
    auto cubic = as_cubic_piece(fit_open_spline(piece_points[i], o));
    if (!cubic) return std::nullopt;
    pieces.push_back(std::move(*cubic));
    const double len = piece_points[i].size() < 2 ? kCoincident : polyline_length(piece_points[i]);
    lengths.push_back(std::fmax(len, kCoincident));
  }
  double total = 0.0;
  for (double len : lengths) total += len;
  total = std::fmax(total, tol::DIVISOR_FLOOR);

  std::vector<double> knots;
  std::vector<Vec2> control;
  double offset = 0.0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Nurbs& pc = pieces[i];
    const double k0 = pc.start_param();
    const double k1 = pc.end_param();
    const double share = lengths[i] / total;
    const double scale = share / std::fmax(k1 - k0, tol::DIVISOR_FLOOR);
    const bool first = i == 0;
    const bool final_piece = i + 1 == pieces.size();
    const std::size_t from = first ? 0 : 4;
    const std::size_t to = final_piece ? pc.knots.size() : pc.knots.size() - 1;
    for (std::size_t k = from; k < to; ++k) knots.push_back((pc.knots[k] - k0) * scale + offset);
    control.insert(control.end(), pc.control.begin() + (first ? 0 : 1), pc.control.end());
    offset += share;
  }
  if (control.size() < 4 || knots.size() != control.size() + 4) return std::nullopt;
  for (std::size_t i = 1; i < knots.size(); ++i) {
    if (!(knots[i] >= knots[i - 1])) return std::nullopt;
  }
  return make_curve(3, std::move(knots), std::move(control), points, closed);
}

// --- B ---------------------------------------------------------------------

Nurbs fit_spline_through_points(const std::vector<Vec2>& input, bool closed,
                                const FitOptions& options) {
  // A point with a non-finite coordinate cannot be fitted through; leave it
  // out rather than let it poison every control point.
  std::vector<Vec2> points;
  points.reserve(input.size());
  for (const Vec2& p : input) {
    if (is_finite(p)) points.push_back(p);
  }
  const FitOptions opts = options.sanitized();
  std::optional<Nurbs> curve;
  if (points.size() <= kCornerSearchLimit) curve = fit_spline_with_kinks(points, closed, opts);
  if (!curve) {
    const DedupedPoints d = dedupe_fit_points(points, false);
    if (closed) {
      curve = fit_closed_spline(d.points, opts.knots, opts.tolerance);
    } else {
      curve = fit_open_spline(d.points, opts);
      if (d.points.size() < points.size()) curve->fit = points;
    }
  }
  if (closed) {
    curve->fit_opts.knots = opts.knots;
    curve->fit_opts.tolerance = opts.tolerance;
    curve->fit_opts.start_tangent.reset();
    curve->fit_opts.end_tangent.reset();
  } else {
    curve->fit_opts = opts;
  }
  return std::move(*curve);
}

// --- L ---------------------------------------------------------------------

FitKnotMethod infer_fit_knot_method(const Nurbs& curve) {
  if (curve.fit.size() < 3) return curve.fit_opts.knots;
  const std::size_t p = curve.degree;
  const std::size_t c = curve.control.size();
  const std::size_t count = curve.knots.size();
  if (p >= count || c >= count) return FitKnotMethod::Chord;
  const double r = curve.knots[c] - curve.knots[p];
  if (!(r > tol::DIVISOR_FLOOR) || !std::isfinite(r)) return FitKnotMethod::Chord;
  std::vector<double> norm(count);
  for (std::size_t i = 0; i < count; ++i) norm[i] = (curve.knots[i] - curve.knots[p]) / r;

  constexpr double kKnotMatch = 1e-6;
  auto matches = [&](const std::vector<double>& k) {
    if (k.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      if (!(std::fabs(k[i] - norm[i]) < kKnotMatch)) return false;
    }
    return true;
  };

  const std::vector<Vec2>& fit = curve.fit;
  for (const FitKnotMethod method :
       {FitKnotMethod::Chord, FitKnotMethod::SqrtChord, FitKnotMethod::Uniform}) {
    bool pass = false;
    if (curve.closed) {
      std::size_t n = fit.size();
      if (n != 3 && same_point(fit.back(), fit.front())) --n;
      const std::vector<double> u = fit_parameters(fit, n, method, true);
      pass = matches(periodic_knots(u, n, p));
    } else {
      const std::vector<double> u = fit_parameters(fit, fit.size(), method, false);
      pass = matches(interpolation_knots(u, curve.fit_opts.start_tangent.has_value(),
                                         curve.fit_opts.end_tangent.has_value())
                         .knots);
      if (!pass && p < c && c < u.size()) pass = matches(approximation_knots(u, c, p));
    }
    if (!pass) {
      const std::vector<double> u = fit_parameters(fit, fit.size(), method, curve.closed);
      if (u.size() > 2) {
        pass = true;
        for (std::size_t i = 1; i + 1 < u.size() && pass; ++i) {
          pass = std::any_of(norm.begin(), norm.end(),
                             [&](double k) { return std::fabs(k - u[i]) <= kKnotMatch; });
        }
      }
    }
    if (pass) return method;
  }
  return FitKnotMethod::Chord;
}

}  // namespace tessary::geom
