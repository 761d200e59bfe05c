// Curve editing: knot insertion, splitting, trimming, clamping, degree
// elevation, joining, reversing, extension and the exact curves of lines and
// elliptical arcs. Every operation makes a new curve; the input is untouched.
#include <algorithm>
#include <cmath>

#include "geom/angle.hpp"
#include "geom/nurbs.hpp"

namespace tessary::geom {

namespace {

constexpr double kKnotSlack = 1e-12;
constexpr std::size_t kMaxInsertControl = 50000;
constexpr int kMaxSplitInsertions = 64;
constexpr int kMaxBreakpointInsertions = 26;
constexpr std::uint64_t kMaxDegree = 25;
constexpr std::size_t kMaxElevationWork = 10000;
constexpr std::size_t kMaxJoinControl = 20000;

std::size_t multiplicity(const std::vector<double>& knots, double u) {
  return static_cast<std::size_t>(std::count_if(
      knots.begin(), knots.end(), [u](double k) { return std::fabs(k - u) <= kKnotSlack; }));
}

double knot_or(const std::vector<double>& knots, std::size_t i, double fallback) {
  return i < knots.size() ? knots[i] : fallback;
}

HomogeneousPoint blend(const HomogeneousPoint& a, double fa, const HomogeneousPoint& b, double fb) {
  return {fa * a.x + fb * b.x, fa * a.y + fb * b.y, fa * a.w + fb * b.w};
}

Vec2 cartesian(const HomogeneousPoint& h) {
  return std::fabs(h.w) > tol::DIVISOR_FLOOR ? Vec2{h.x / h.w, h.y / h.w} : Vec2{h.x, h.y};
}

double polygon_length(const std::vector<Vec2>& pts) {
  double sum = 0.0;
  for (std::size_t i = 1; i < pts.size(); ++i) sum += distance(pts[i - 1], pts[i]);
  return sum;
}

// Splits this curve's shape only: the pieces carry no fit data.
Nurbs piece_of(std::uint64_t degree, std::vector<double> knots, std::vector<Vec2> control,
               std::vector<double> weights) {
  Nurbs n;
  n.degree = degree;
  n.knots = std::move(knots);
  n.control = std::move(control);
  n.weights = std::move(weights);
  return n;
}

}  // namespace

std::vector<double> repeated_knot_vector(const std::vector<double>& values,
                                         std::size_t multiplicity_r) {
  std::vector<double> out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool end = i == 0 || i + 1 == values.size();
    out.insert(out.end(), end ? multiplicity_r + 1 : multiplicity_r, values[i]);
  }
  return out;
}

std::vector<std::pair<double, double>> knot_intervals(const std::vector<double>& knots, double lo,
                                                      double hi) {
  std::vector<double> stops{lo};
  auto keep = [&stops](double v) {
    if (std::fabs(v - stops.back()) > 1e-15) stops.push_back(v);
  };
  for (double k : knots) {
    if (lo < k && k < hi) keep(k);
  }
  keep(hi);
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const double x = stops[i - 1];
    const double y = stops[i];
    for (int j = 0; j < 4; ++j)
      out.emplace_back(x + (y - x) * j * 0.25, x + (y - x) * (j + 1) * 0.25);
  }
  return out;
}

std::vector<HomogeneousPoint> Nurbs::homogeneous() const {
  std::vector<HomogeneousPoint> out(control.size());
  for (std::size_t i = 0; i < control.size(); ++i) {
    const double w = weight(i);
    out[i] = {control[i].x * w, control[i].y * w, w};
  }
  return out;
}

Nurbs Nurbs::from_homogeneous(std::uint64_t degree, std::vector<double> knots,
                              const std::vector<HomogeneousPoint>& points, bool keep_weights) {
  Nurbs n;
  n.degree = degree;
  n.knots = std::move(knots);
  n.control.reserve(points.size());
  for (const HomogeneousPoint& h : points) n.control.push_back(cartesian(h));
  if (keep_weights) {
    n.weights.reserve(points.size());
    for (const HomogeneousPoint& h : points) n.weights.push_back(h.w);
  }
  return n;
}

std::optional<Nurbs> Nurbs::insert_knot(double u) const {
  const std::size_t n = control.size();
  if (!is_valid() || n >= kMaxInsertControl || !std::isfinite(u)) return std::nullopt;
  const std::size_t p = degree;
  u = std::clamp(u, knots[p], knots[n]);
  std::size_t k = p;
  for (std::size_t j = p; j < n; ++j) {
    if (u >= knots[j]) k = j;
  }
  const std::vector<HomogeneousPoint> h = homogeneous();
  std::vector<HomogeneousPoint> q(n + 1);
  for (std::size_t i = 0; i <= n; ++i) {
    if (i + p <= k) {
      q[i] = h[i];
    } else if (i >= k + 1) {
      q[i] = h[i - 1];
    } else {
      const double den = knots[i + p] - knots[i];
      const double a = std::fabs(den) < tol::DIVISOR_FLOOR ? 0.0 : (u - knots[i]) / den;
      q[i] = blend(h[i], a, h[i - 1], 1.0 - a);
    }
  }
  std::vector<double> new_knots = knots;
  new_knots.insert(new_knots.begin() + static_cast<std::ptrdiff_t>(k + 1), u);
  return from_homogeneous(p, std::move(new_knots), q, !weights.empty());
}

std::optional<std::pair<Nurbs, Nurbs>> Nurbs::split_raw(double u) const {
  Nurbs refined = *this;
  const std::size_t p = degree;
  for (int i = 0; i < kMaxSplitInsertions && multiplicity(refined.knots, u) < p; ++i) {
    auto next = refined.insert_knot(u);
    if (!next) return std::nullopt;
    refined = std::move(*next);
  }
  if (multiplicity(refined.knots, u) != p) return std::nullopt;
  const auto first_match = std::find_if(refined.knots.begin(), refined.knots.end(),
                                        [u](double k) { return std::fabs(k - u) <= kKnotSlack; });
  const auto l = static_cast<std::size_t>(first_match - refined.knots.begin());
  const std::size_t count = refined.control.size();
  if (l == 0 || l > count || l + p > refined.knots.size()) return std::nullopt;

  std::vector<double> k1(refined.knots.begin(),
                         refined.knots.begin() + static_cast<std::ptrdiff_t>(l));
  k1.insert(k1.end(), p + 1, u);
  std::vector<Vec2> c1(refined.control.begin(),
                       refined.control.begin() + static_cast<std::ptrdiff_t>(l));
  std::vector<double> w1;
  if (!refined.weights.empty() && refined.weights.size() >= l) {
    w1.assign(refined.weights.begin(), refined.weights.begin() + static_cast<std::ptrdiff_t>(l));
  }

  std::vector<double> k2(p + 1, u);
  k2.insert(k2.end(), refined.knots.begin() + static_cast<std::ptrdiff_t>(l + p),
            refined.knots.end());
  std::vector<Vec2> c2(refined.control.begin() + static_cast<std::ptrdiff_t>(l - 1),
                       refined.control.end());
  std::vector<double> w2;
  if (refined.weights.size() >= l) {
    w2.assign(refined.weights.begin() + static_cast<std::ptrdiff_t>(l - 1), refined.weights.end());
  }
  return std::pair{piece_of(p, std::move(k1), std::move(c1), std::move(w1)),
                   piece_of(p, std::move(k2), std::move(c2), std::move(w2))};
}

std::optional<std::pair<Nurbs, Nurbs>> Nurbs::split_at(double u) const {
  const double lo = knot_or(knots, degree, 0.0) + kKnotSlack;
  const double hi = knot_or(knots, control.size(), 1.0) - kKnotSlack;
  if (!(lo < u && u < hi)) return std::nullopt;
  auto pieces = split_raw(u);
  if (!pieces || !pieces->first.is_valid() || !pieces->second.is_valid()) return std::nullopt;
  return pieces;
}

std::optional<Nurbs> Nurbs::trim_to_range(double u0, double u1) const {
  Nurbs current = *this;
  current.fit.clear();
  current.closed = false;
  if (u1 < knot_or(knots, control.size(), 1.0) - kKnotSlack) {
    auto pieces = current.split_at(u1);
    if (!pieces) return std::nullopt;
    current = std::move(pieces->first);
  }
  if (u0 > knot_or(knots, degree, 0.0) + kKnotSlack) {
    auto pieces = current.split_at(u0);
    if (!pieces) return std::nullopt;
    current = std::move(pieces->second);
  }
  return current;
}

std::optional<Nurbs> Nurbs::clamp_ends() const {
  if (!is_valid()) return std::nullopt;
  const std::size_t p = degree;
  const double s0 = knots[p];
  const double s1 = knots[control.size()];
  Nurbs current = *this;
  current.fit.clear();
  current.fit_opts = FitOptions{};
  const bool start_clamped =
      std::all_of(knots.begin(), knots.begin() + static_cast<std::ptrdiff_t>(p + 1),
                  [s0](double k) { return std::fabs(k - s0) <= kKnotSlack; });
  if (!start_clamped) {
    auto pieces = current.split_raw(s0);
    if (!pieces) return std::nullopt;
    current = std::move(pieces->second);
  }
  const std::size_t n = current.control.size();
  const bool end_clamped =
      n <= current.knots.size() &&
      std::all_of(current.knots.begin() + static_cast<std::ptrdiff_t>(n), current.knots.end(),
                  [s1](double k) { return std::fabs(k - s1) <= kKnotSlack; });
  if (!end_clamped) {
    auto pieces = current.split_raw(s1);
    if (!pieces) return std::nullopt;
    current = std::move(pieces->first);
  }
  current.closed = closed;
  if (!current.is_valid()) return std::nullopt;
  return current;
}

std::optional<Nurbs> Nurbs::elevate_degree(std::uint64_t target) const {
  if (target < degree || target > kMaxDegree) return std::nullopt;
  if (target == degree) return clamp_ends();
  auto clamped = clamp_ends();
  if (!clamped || clamped->degree > kMaxDegree) return std::nullopt;
  Nurbs c = std::move(*clamped);
  const std::size_t p = c.degree;
  const double s0 = knot_or(c.knots, p, 0.0);
  const double s1 = knot_or(c.knots, c.control.size(), 1.0);
  std::vector<double> breaks;
  for (double k : c.knots) {
    if (!(s0 + kKnotSlack < k && k < s1 - kKnotSlack)) continue;
    if (!breaks.empty() && std::fabs(k - breaks.back()) <= kKnotSlack) continue;
    breaks.push_back(k);
  }
  const std::size_t m = breaks.size();
  if ((m + 1) * p >= kMaxElevationWork) return std::nullopt;
  for (double b : breaks) {
    for (int i = 0; i < kMaxBreakpointInsertions && multiplicity(c.knots, b) < p; ++i) {
      auto next = c.insert_knot(b);
      if (!next) return std::nullopt;
      c = std::move(*next);
    }
  }
  const std::vector<HomogeneousPoint> h = c.homogeneous();
  if (h.size() != p * (m + 1) + 1) return std::nullopt;

  std::vector<HomogeneousPoint> out;
  for (std::size_t j = 0; j <= m; ++j) {
    std::vector<HomogeneousPoint> seg(h.begin() + static_cast<std::ptrdiff_t>(j * p),
                                      h.begin() + static_cast<std::ptrdiff_t>(j * p + p + 1));
    while (seg.size() < target + 1) {
      const std::size_t d = seg.size() - 1;
      std::vector<HomogeneousPoint> raised(d + 2);
      for (std::size_t i = 0; i <= d + 1; ++i) {
        const double f = static_cast<double>(i) / static_cast<double>(d + 1);
        const HomogeneousPoint prev = i > 0 ? seg[i - 1] : HomogeneousPoint{0, 0, 0};
        const HomogeneousPoint cur = i <= d ? seg[i] : HomogeneousPoint{0, 0, 0};
        raised[i] = blend(prev, i > 0 ? f : 0.0, cur, i <= d ? 1.0 - f : 0.0);
      }
      seg = std::move(raised);
    }
    out.insert(out.end(), seg.begin() + (j == 0 ? 0 : 1), seg.end());
  }
  std::vector<double> values{s0};
  values.insert(values.end(), breaks.begin(), breaks.end());
  values.push_back(s1);
  Nurbs result =
      from_homogeneous(target, repeated_knot_vector(values, target), out, !weights.empty());
  result.closed = closed;
  if (!result.is_valid()) return std::nullopt;
  return result;
}

std::optional<Nurbs> Nurbs::join(const Nurbs& first, const Nurbs& second) {
  const std::uint64_t d = std::max(first.degree, second.degree);
  const auto a = first.elevate_degree(d);
  const auto b = second.elevate_degree(d);
  if (!a || !b) return std::nullopt;
  const std::vector<HomogeneousPoint> ha = a->homogeneous();
  const std::vector<HomogeneousPoint> hb = b->homogeneous();
  if (ha.empty() || hb.empty()) return std::nullopt;
  const std::size_t na = ha.size();
  const std::size_t nb = hb.size();
  const double g = std::fabs(hb.front().w) > tol::DIVISOR_FLOOR ? ha.back().w / hb.front().w : 1.0;
  if (na + nb > kMaxJoinControl || !std::isfinite(g) || !(g > 0.0)) return std::nullopt;

  const double a0 = knot_or(a->knots, d, 0.0);
  const double a1 = knot_or(a->knots, na, 1.0);
  const double b0 = knot_or(b->knots, d, 0.0);
  const double b1 = knot_or(b->knots, nb, 1.0);
  const double la = na < 2 ? 1e-9 : std::max(polygon_length(a->control), 1e-9);
  const double lb = polygon_length(b->control);
  const double s = (a1 - a0) / la * lb;
  double scale = 1.0;
  if (s > kKnotSlack && std::isfinite(s))
    scale = b1 - b0 > tol::DIVISOR_FLOOR ? s / (b1 - b0) : 1.0;

  std::vector<double> knots(a->knots.begin(), a->knots.end() - 1);
  for (std::size_t i = d + 1; i < b->knots.size(); ++i)
    knots.push_back(a1 + (b->knots[i] - b0) * scale);

  std::vector<HomogeneousPoint> pts = ha;
  const double w = ha.back().w;
  const Vec2 junction = midpoint(cartesian(ha.back()), cartesian(hb.front()));
  pts.back() = {junction.x * w, junction.y * w, w};
  for (std::size_t i = 1; i < nb; ++i) pts.push_back({hb[i].x * g, hb[i].y * g, hb[i].w * g});

  Nurbs out =
      from_homogeneous(d, std::move(knots), pts, !a->weights.empty() || !b->weights.empty());
  if (!out.is_valid() ||
      !std::all_of(out.control.begin(), out.control.end(), [](Vec2 p) { return is_finite(p); })) {
    return std::nullopt;
  }
  return out;
}

Nurbs Nurbs::reverse() const {
  Nurbs out = *this;
  const std::size_t count = knots.size();
  if (count > 0) {
    const double sum = knots.front() + knots.back();
    for (std::size_t i = 0; i < count; ++i) out.knots[i] = sum - knots[count - 1 - i];
  }
  std::reverse(out.control.begin(), out.control.end());
  // A short weights vector leaves the last points at 1.0; reversed as it
  // stands it would move its entries onto the wrong points.
  if (!out.weights.empty() && out.weights.size() < out.control.size()) {
    out.weights.resize(out.control.size(), 1.0);
  }
  std::reverse(out.weights.begin(), out.weights.end());
  std::reverse(out.fit.begin(), out.fit.end());
  out.fit_opts.start_tangent.reset();
  out.fit_opts.end_tangent.reset();
  if (fit_opts.end_tangent) out.fit_opts.start_tangent = -*fit_opts.end_tangent;
  if (fit_opts.start_tangent) out.fit_opts.end_tangent = -*fit_opts.start_tangent;
  return out;
}

Nurbs Nurbs::line(std::uint64_t degree, Vec2 from, Vec2 to) {
  const std::uint64_t p = degree == 0 ? 1 : std::min(degree, kMaxDegree);
  Nurbs out;
  out.degree = p;
  for (std::uint64_t i = 0; i <= p; ++i) {
    out.control.push_back(from + (to - from) * (static_cast<double>(i) / static_cast<double>(p)));
  }
  const double len = distance(from, to);
  const double end = std::isfinite(len) && len > kKnotSlack ? len : 1.0;
  out.knots.assign(p + 1, 0.0);
  out.knots.insert(out.knots.end(), p + 1, end);
  return out;
}

std::optional<Nurbs> Nurbs::extend_end(bool at_end, double dist) const {
  if (!std::isfinite(dist) || !(dist > 0.0) || closed) return std::nullopt;
  const auto c = clamp_ends();
  if (!c) return std::nullopt;
  const double u =
      at_end ? knot_or(c->knots, c->control.size(), 1.0) : knot_or(c->knots, c->degree, 0.0);
  const Vec2 p = c->point_at(u);
  const Vec2 t = c->tangent_at(u);
  const Vec2 d = at_end ? t : -t;
  if (d.x == 0.0 && d.y == 0.0) return std::nullopt;
  const Vec2 q = p + d * dist;
  return at_end ? join(*c, line(c->degree, p, q)) : join(line(c->degree, q, p), *c);
}

std::optional<Nurbs> Nurbs::from_elliptical_arc(Vec2 center, Vec2 axis_u, Vec2 axis_v,
                                                double start_angle, double sweep) {
  if (!is_finite(center) || !is_finite(axis_u) || !is_finite(axis_v) ||
      !std::isfinite(start_angle) || !std::isfinite(sweep)) {
    return std::nullopt;
  }
  if (std::fabs(sweep) > 6.283185308179586 || std::fabs(sweep) < kKnotSlack ||
      std::fabs(cross(axis_u, axis_v)) < tol::DIVISOR_FLOOR) {
    return std::nullopt;
  }
  const int k =
      static_cast<int>(std::clamp(std::ceil(std::fabs(sweep) / (PI / 2) - 1e-9), 1.0, 4.0));
  const double e = sweep / k;
  const double w = std::cos(e / 2);
  auto at = [&](double a) { return center + axis_u * std::cos(a) + axis_v * std::sin(a); };
  Nurbs out;
  out.degree = 2;
  out.control.push_back(at(start_angle));
  out.weights.push_back(1.0);
  for (int i = 0; i < k; ++i) {
    const double a = start_angle + i * e;
    const Vec2 mid =
        w == 0.0 ? center
                 : center + (axis_u * std::cos(a + e / 2) + axis_v * std::sin(a + e / 2)) / w;
    out.control.push_back(mid);
    out.weights.push_back(w);
    out.control.push_back(at(a + e));
    out.weights.push_back(1.0);
  }
  const double piece = std::max((length(axis_u) + length(axis_v)) / 2 * std::fabs(e), 1e-9);
  std::vector<double> breaks;
  for (int i = 0; i <= k; ++i) breaks.push_back(piece * i);
  out.knots = repeated_knot_vector(breaks, 2);
  if (out.control.size() <= 2 || out.knots.size() != out.control.size() + 3) return std::nullopt;
  for (std::size_t i = 1; i < out.knots.size(); ++i) {
    if (!(out.knots[i] >= out.knots[i - 1])) return std::nullopt;
  }
  return out;
}

}  // namespace tessary::geom
