#include "geom/offset_intersect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geom/angle.hpp"

namespace tessary::geom {

namespace {

constexpr std::size_t kChunkPieces = 16;
constexpr std::size_t kMaxCandidatesPerRunPair = 512;
constexpr int kNewtonIterations = 40;
constexpr std::size_t kMaxHits = 64;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

struct Chunk {
  std::size_t start = 0;
  std::size_t end = 0;  // last sample index, inclusive
  Extents box;
};

std::vector<Chunk> chunks_of(const Curve::Run& run) {
  std::vector<Chunk> out;
  for (std::size_t start = 0; start + 1 < run.size(); start += kChunkPieces) {
    Chunk c;
    c.start = start;
    c.end = std::min(start + kChunkPieces, run.size() - 1);
    for (std::size_t i = c.start; i <= c.end; ++i) c.box.add(run[i].p);
    if (c.box.is_valid()) {
      c.box.min -= Vec2{tol::POINT, tol::POINT};
      c.box.max += Vec2{tol::POINT, tol::POINT};
    }
    out.push_back(c);
  }
  return out;
}

bool overlap(const Extents& a, const Extents& b) {
  return a.is_valid() && b.is_valid() && a.min.x <= b.max.x && b.min.x <= a.max.x &&
         a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool in_piece(double s) { return s >= -tol::POINT && s <= tol::SEGMENT_PARAM_MAX; }

struct Candidate {
  double ta = 0.0;
  double tb = 0.0;
};

void collect_candidates(const Curve::Run& ra, const Curve::Run& rb, std::vector<Candidate>& out) {
  const std::vector<Chunk> ca = chunks_of(ra);
  const std::vector<Chunk> cb = chunks_of(rb);
  std::size_t added = 0;
  for (const Chunk& x : ca) {
    for (const Chunk& y : cb) {
      if (!overlap(x.box, y.box)) continue;
      for (std::size_t i = x.start; i < x.end; ++i) {
        const Vec2 p0 = ra[i].p;
        const Vec2 da = ra[i + 1].p - p0;
        for (std::size_t j = y.start; j < y.end; ++j) {
          const Vec2 q0 = rb[j].p;
          const Vec2 db = rb[j + 1].p - q0;
          const double c = cross(da, db);
          if (!(std::fabs(c) > tol::DIVISOR_FLOOR)) continue;
          const double s = cross(q0 - p0, db) / c;
          const double u = cross(q0 - p0, da) / c;
          if (!in_piece(s) || !in_piece(u)) continue;
          out.push_back({ra[i].t + std::clamp(s, 0.0, 1.0) * (ra[i + 1].t - ra[i].t),
                         rb[j].t + std::clamp(u, 0.0, 1.0) * (rb[j + 1].t - rb[j].t)});
          if (++added > kMaxCandidatesPerRunPair) return;
        }
      }
    }
  }
}

struct Side {
  const Curve& curve;
  Curve::ParamRange range;
  double h;
  double dist;

  double hold(double t) const { return range.clamp ? std::clamp(t, range.t0, range.t1) : t; }
  std::optional<Vec2> at(double t) const { return curve.offset_point_at(t, dist); }
  // Central difference of the offset point; none when it leaves the curve.
  std::optional<Vec2> slope(double t) const {
    const double plus = hold(t + h);
    const double minus = hold(t - h);
    if (!(plus - minus > 0.0)) return std::nullopt;
    const auto fp = at(plus);
    const auto fm = at(minus);
    if (!fp || !fm) return std::nullopt;
    return (*fp - *fm) / (plus - minus);
  }
};

std::optional<Candidate> refine(Candidate c, const Side& a, const Side& b, double converge) {
  for (int it = 0; it < kNewtonIterations; ++it) {
    const auto pa = a.at(c.ta);
    const auto pb = b.at(c.tb);
    if (!pa || !pb) return std::nullopt;
    const Vec2 D = *pa - *pb;
    if (length(D) <= converge) break;
    const auto dpa = a.slope(c.ta);
    const auto dpb = b.slope(c.tb);
    if (!dpa || !dpb) return std::nullopt;
    const double det = dpa->y * dpb->x - dpa->x * dpb->y;
    if (!(std::fabs(det) > tol::DIVISOR_FLOOR)) break;
    const double delta_a = (dpb->y * D.x - dpb->x * D.y) / det;
    const double delta_b = (dpa->y * D.x - dpa->x * D.y) / det;
    if (!std::isfinite(delta_a) || !std::isfinite(delta_b)) return std::nullopt;
    c.ta = a.hold(c.ta + delta_a);
    c.tb = b.hold(c.tb + delta_b);
  }
  return c;
}

bool near(Vec2 p, Vec2 q, double limit) { return distance(p, q) <= limit; }

}  // namespace

Vec2 Curve::point_at(double t) const {
  return std::visit(Overloaded{
                        [t](const Line& l) { return l.p0 + t * (l.p1 - l.p0); },
                        [t](const Circle& c) {
                          return c.center + c.radius * Vec2{std::cos(t), std::sin(t)};
                        },
                        [t](const Ellipse& e) { return e.point_at(t); },
                        [t](const Nurbs& n) { return n.point_at(t); },
                    },
                    shape);
}

Vec2 Curve::derivative_at(double t) const {
  return std::visit(Overloaded{
                        [](const Line& l) { return l.p1 - l.p0; },
                        [t](const Circle& c) {
                          return c.radius * Vec2{-std::sin(t), std::cos(t)};
                        },
                        [t](const Ellipse& e) { return e.derivative_at(t); },
                        [t](const Nurbs& n) { return n.derivative_at(t); },
                    },
                    shape);
}

std::optional<Vec2> Curve::offset_point_at(double t, double dist) const {
  const Vec2 p = point_at(t);
  if (dist == 0.0) return is_finite(p) ? std::optional<Vec2>(p) : std::nullopt;
  const Vec2 n = unit(left_normal(derivative_at(t)));
  if (n.x == 0.0 && n.y == 0.0) return std::nullopt;
  const Vec2 q = p + dist * n;
  return is_finite(q) ? std::optional<Vec2>(q) : std::nullopt;
}

std::optional<Curve::ParamRange> Curve::param_range(const Extents& box) const {
  using R = std::optional<ParamRange>;
  return std::visit(
      Overloaded{
          [](const Circle& c) -> R {
            if (c.radius > tol::DIVISOR_FLOOR && !std::isinf(c.radius))
              return ParamRange{0.0, TWO_PI, false};
            return std::nullopt;
          },
          [](const Ellipse& e) -> R {
            if (length(e.major) > tol::DIVISOR_FLOOR && e.ratio > 0.0 && std::isfinite(e.ratio)) {
              return ParamRange{0.0, TWO_PI, false};
            }
            return std::nullopt;
          },
          [](const Nurbs& n) -> R {
            if (!n.is_valid()) return std::nullopt;
            const double t0 = n.knots[n.degree];
            const double t1 = n.knots[n.control.size()];
            if (std::isfinite(t0) && t0 < t1) return ParamRange{t0, t1, true};
            return std::nullopt;
          },
          [&box](const Line& l) -> R {
            const Vec2 d = l.p1 - l.p0;
            const double l2 = dot(d, d);
            if (!(l2 > tol::DIVISOR_FLOOR) || std::isinf(l2)) return std::nullopt;
            double t0 = std::numeric_limits<double>::infinity();
            double t1 = -std::numeric_limits<double>::infinity();
            for (const Vec2 corner :
                 {box.min, Vec2{box.max.x, box.min.y}, box.max, Vec2{box.min.x, box.max.y}}) {
              const double t = dot(corner - l.p0, d) / l2;
              t0 = std::min(t0, t);
              t1 = std::max(t1, t);
            }
            if (std::isfinite(t0) && std::isfinite(t1) && t0 < t1) return ParamRange{t0, t1, false};
            return std::nullopt;
          },
      },
      shape);
}

std::vector<Curve::Run> Curve::sample_offset(double t0, double t1, double dist) const {
  std::size_t n = 1;
  if (std::holds_alternative<Circle>(shape) || std::holds_alternative<Ellipse>(shape)) n = 720;
  if (const Nurbs* s = std::get_if<Nurbs>(&shape))
    n = std::clamp<std::size_t>(16 * s->control.size(), 256, 2048);
  std::vector<Run> runs(1);
  for (std::size_t k = 0; k <= n; ++k) {
    const double t = t0 + static_cast<double>(k) * (t1 - t0) / static_cast<double>(n);
    if (const auto p = offset_point_at(t, dist)) {
      runs.back().push_back({t, *p});
    } else if (!runs.back().empty()) {
      runs.emplace_back();
    }
  }
  std::erase_if(runs, [](const Run& r) { return r.size() < 2; });
  return runs;
}

Extents Curve::search_extents() const {
  return std::visit(Overloaded{
                        [](const Line& l) {
                          Extents e;
                          e.add(l.p0);
                          e.add(l.p1);
                          return e;
                        },
                        [](const Circle& c) {
                          Extents e;
                          e.add(c.center - Vec2{c.radius, c.radius});
                          e.add(c.center + Vec2{c.radius, c.radius});
                          return e;
                        },
                        [](const Ellipse& el) { return el.extents(); },
                        [](const Nurbs& n) {
                          Extents e;
                          for (const Vec2& p : n.control) e.add(p);
                          return e;
                        },
                    },
                    shape);
}

std::vector<OffsetHit> intersect_offset_curves(const Curve& a, const Curve& b,
                                               const std::vector<Vec2>& extra_points,
                                               double distance) {
  std::vector<OffsetHit> hits;
  if (!std::isfinite(distance) || distance < 0.0) return hits;
  Extents box;
  for (const Vec2& p : extra_points) box.add(p);
  box.merge(a.search_extents());
  box.merge(b.search_extents());
  if (!box.is_valid() || !std::isfinite(box.width()) || !std::isfinite(box.height())) return hits;
  const double size = std::max({box.width(), box.height(), distance});
  const double grow = 0.25 * std::max(size, 1e-9) + 2.0 * distance;
  box.min -= Vec2{grow, grow};
  box.max += Vec2{grow, grow};
  const double eps = std::max(size, 1.0) * 1e-9;
  const double converge = 1e-6 * eps;
  const double merge = 1000.0 * eps;
  const auto range_a = a.param_range(box);
  const auto range_b = b.param_range(box);
  if (!range_a || !range_b) return hits;
  const double ha = std::max((range_a->t1 - range_a->t0) * 1e-7, 1e-12);
  const double hb = std::max((range_b->t1 - range_b->t0) * 1e-7, 1e-12);

  struct SignPair {
    double a, b;
  };
  std::vector<SignPair> pairs;
  if (distance > 0.0) {
    pairs = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  } else {
    pairs = {{0, 0}};
  }
  for (const SignPair& sp : pairs) {
    const Side side_a{a, *range_a, ha, sp.a * distance};
    const Side side_b{b, *range_b, hb, sp.b * distance};
    const auto runs_a = a.sample_offset(range_a->t0, range_a->t1, side_a.dist);
    const auto runs_b = b.sample_offset(range_b->t0, range_b->t1, side_b.dist);
    std::vector<Candidate> candidates;
    for (const auto& ra : runs_a) {
      for (const auto& rb : runs_b) collect_candidates(ra, rb, candidates);
    }
    for (const Candidate& start : candidates) {
      const auto c = refine(start, side_a, side_b, converge);
      if (!c || !std::isfinite(c->ta) || !std::isfinite(c->tb)) continue;
      const auto pa = side_a.at(c->ta);
      const auto pb = side_b.at(c->tb);
      if (!pa || !pb || !(length(*pa - *pb) <= eps)) continue;
      OffsetHit hit{a.point_at(c->ta), b.point_at(c->tb), *pa, c->ta, c->tb};
      const bool duplicate = std::any_of(hits.begin(), hits.end(), [&](const OffsetHit& h) {
        return near(h.center, hit.center, merge) && near(h.point_a, hit.point_a, merge) &&
               near(h.point_b, hit.point_b, merge);
      });
      if (duplicate) continue;
      hits.push_back(hit);
      if (hits.size() >= kMaxHits) return hits;
    }
  }
  return hits;
}

}  // namespace tessary::geom
