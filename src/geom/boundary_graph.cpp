// Building the planar graph of boundary detection: segments, a uniform grid
// for crossing tests, lattice-snapped vertices and optional gap bridging.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "geom/boundary.hpp"
#include "geom/extents.hpp"
#include "geom/order.hpp"

namespace tessary::geom {

namespace {

constexpr double kToleranceFloor = 1e-12;
constexpr std::size_t kSegmentLimit = 60000;
constexpr std::int64_t kMaxGrid = 512;
constexpr double kCellFloor = 1e-12;
constexpr std::int64_t kFullRegistration = 4096;
constexpr std::int64_t kLatticeDivisor = 64;
constexpr std::size_t kPairLimit = 20'000'000;
constexpr double kSplitMerge = 1e-12;
constexpr std::size_t kLooseEndLimit = 50000;
constexpr std::size_t kGapBudget = 5'000'000;

struct Seg {
  Vec2 a0, a1;
  std::size_t source;
};

// The cells a segment is registered in: a rectangle of columns and rows, each
// walked with its own step (1 unless the rectangle is too large).
struct CellSet {
  std::int64_t c0, c1, sx, r0, r1, sy;
  [[nodiscard]] bool full() const { return sx == 1 && sy == 1; }
};

std::int64_t saturating_int(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

struct KeyHash {
  std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const noexcept {
    const auto a = static_cast<std::uint64_t>(k.first);
    const auto b = static_cast<std::uint64_t>(k.second);
    return std::hash<std::uint64_t>{}(a * 0x9E3779B97F4A7C15ULL ^
                                      (b + 0x632BE59BD9B4E019ULL + (a << 6)));
  }
};

class Builder {
 public:
  Builder(BoundaryGraph& g, Vec2 origin, double tol) : g_(g), origin_(origin), tol_(tol) {}

  std::size_t snap_vertex(Vec2 p) {
    const std::pair key{saturating_int(std::round((p.x - origin_.x) / tol_)),
                        saturating_int(std::round((p.y - origin_.y) / tol_))};
    const auto [it, inserted] = keys_.try_emplace(key, g_.points.size());
    if (inserted) {
      g_.points.push_back(p);
      g_.adjacency.emplace_back();
    }
    return it->second;
  }

 private:
  BoundaryGraph& g_;
  Vec2 origin_;
  double tol_;
  std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::size_t, KeyHash> keys_;
};

bool contains(const std::vector<std::size_t>& v, std::size_t x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

void link(BoundaryGraph& g, std::size_t u, std::size_t v) {
  if (!contains(g.adjacency[u], v)) g.adjacency[u].push_back(v);
  if (!contains(g.adjacency[v], u)) g.adjacency[v].push_back(u);
}

double projection(Vec2 p, Vec2 origin, Vec2 d) {
  const double l2 = dot(d, d);
  return l2 <= 1e-18 ? 0.0 : dot(p - origin, d) / l2;
}

bool in_slack(double t) { return t >= -tol::POINT && t <= tol::SEGMENT_PARAM_MAX; }

void close_gaps(BoundaryGraph& g, double gap) {
  struct End {
    std::size_t vertex;
    Vec2 p;
  };
  std::vector<End> ends;
  for (std::size_t v = 0; v < g.adjacency.size() && ends.size() < kLooseEndLimit; ++v) {
    if (g.adjacency[v].size() == 1) ends.push_back({v, g.points[v]});
  }
  std::stable_sort(ends.begin(), ends.end(),
                   [](const End& a, const End& b) { return total_less(a.p.x, b.p.x); });
  std::vector<char> used(ends.size(), 0);
  std::size_t budget = kGapBudget;
  for (std::size_t e = 0; e < ends.size(); ++e) {
    if (used[e]) continue;
    const End& end = ends[e];
    const auto first = std::lower_bound(ends.begin(), ends.end(), end.p.x - gap,
                                        [](const End& x, double v) { return x.p.x < v; });
    std::optional<std::size_t> best;
    double best_distance = 0.0;
    for (auto it = first; it != ends.end() && it->p.x <= end.p.x + gap && budget > 0; ++it) {
      --budget;
      const auto c = static_cast<std::size_t>(it - ends.begin());
      if (c == e || used[c] || contains(g.adjacency[end.vertex], it->vertex)) continue;
      const double d = distance(end.p, it->p);
      if (d <= gap && (!best || d < best_distance)) {
        best = c;
        best_distance = d;
      }
    }
    if (!best) continue;
    const std::size_t cv = ends[*best].vertex;
    std::optional<std::size_t> source;
    if (!g.adjacency[end.vertex].empty()) {
      const std::size_t n = g.adjacency[end.vertex].front();
      const auto found = g.edge_sources.find({std::min(end.vertex, n), std::max(end.vertex, n)});
      if (found != g.edge_sources.end()) source = found->second;
    }
    g.adjacency[end.vertex].push_back(cv);
    g.adjacency[cv].push_back(end.vertex);
    if (source)
      g.edge_sources.try_emplace({std::min(end.vertex, cv), std::max(end.vertex, cv)}, *source);
    used[e] = 1;
    used[*best] = 1;
  }
}

}  // namespace

std::optional<BoundaryGraph> build_boundary_graph(const Polylines& polylines, double tolerance,
                                                  double gap_tolerance) {
  const double tol = tolerance > kToleranceFloor ? tolerance : kToleranceFloor;

  std::vector<Seg> segs;
  for (std::size_t s = 0; s < polylines.size(); ++s) {
    const auto& pl = polylines[s];
    for (std::size_t i = 1; i < pl.size(); ++i) {
      const Vec2 p = pl[i - 1];
      const Vec2 q = pl[i];
      if (!is_finite(p) || !is_finite(q)) continue;
      if (distance(p, q) > tol) segs.push_back({p, q, s});
    }
    if (segs.size() > kSegmentLimit) return std::nullopt;
  }
  if (segs.empty()) return std::nullopt;

  Extents box;
  for (const Seg& s : segs) {
    box.add(s.a0);
    box.add(s.a1);
  }
  const Vec2 origin = box.min;
  const auto k = std::clamp<std::int64_t>(
      static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(segs.size())))), 1,
      kMaxGrid);
  const double cw = std::max(box.width() / static_cast<double>(k), kCellFloor);
  const double ch = std::max(box.height() / static_cast<double>(k), kCellFloor);

  auto cell_index = [k](double v) {
    const double f = std::floor(v);
    if (!(f > 0)) return std::int64_t{0};
    return f >= static_cast<double>(k - 1) ? k - 1 : static_cast<std::int64_t>(f);
  };
  auto step_for = [](std::int64_t span) {
    return span < kLatticeDivisor ? std::int64_t{1} : span / kLatticeDivisor;
  };

  std::vector<CellSet> cells_of(segs.size());
  std::unordered_map<std::int64_t, std::vector<std::size_t>> grid;
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const Seg& s = segs[i];
    CellSet cs{};
    cs.c0 = cell_index((std::min(s.a0.x, s.a1.x) - origin.x) / cw);
    cs.c1 = cell_index((std::max(s.a0.x, s.a1.x) - origin.x) / cw);
    cs.r0 = cell_index((std::min(s.a0.y, s.a1.y) - origin.y) / ch);
    cs.r1 = cell_index((std::max(s.a0.y, s.a1.y) - origin.y) / ch);
    const std::int64_t cols = cs.c1 - cs.c0 + 1;
    const std::int64_t rows = cs.r1 - cs.r0 + 1;
    const bool full = cols * rows <= kFullRegistration;
    cs.sx = full ? 1 : step_for(cs.c1 - cs.c0);
    cs.sy = full ? 1 : step_for(cs.r1 - cs.r0);
    cells_of[i] = cs;
    for (std::int64_t r = cs.r0; r <= cs.r1; r += cs.sy) {
      for (std::int64_t c = cs.c0; c <= cs.c1; c += cs.sx) grid[r * k + c].push_back(i);
    }
  }

  // Each pair is tested once. For two fully registered segments the first
  // shared cell in row-major order is known, so only that cell tests them;
  // pairs involving a lattice-registered segment are remembered instead.
  std::vector<std::vector<double>> splits(segs.size(), std::vector<double>{0.0, 1.0});
  std::unordered_set<std::uint64_t> lattice_pairs;
  std::size_t tested = 0;
  for (const auto& [cell, members] : grid) {
    const std::int64_t row = cell / k;
    const std::int64_t col = cell % k;
    for (std::size_t x = 0; x < members.size(); ++x) {
      for (std::size_t y = x + 1; y < members.size(); ++y) {
        const std::size_t ia = members[x];
        const std::size_t ib = members[y];
        const CellSet& ca = cells_of[ia];
        const CellSet& cb = cells_of[ib];
        if (ca.full() && cb.full()) {
          if (row != std::max(ca.r0, cb.r0) || col != std::max(ca.c0, cb.c0)) continue;
        } else {
          const std::uint64_t key =
              (static_cast<std::uint64_t>(std::min(ia, ib)) << 32) | std::max(ia, ib);
          if (!lattice_pairs.insert(key).second) continue;
        }
        if (++tested > kPairLimit) return std::nullopt;
        const Seg& a = segs[ia];
        const Seg& b = segs[ib];
        const Vec2 da = a.a1 - a.a0;
        const Vec2 db = b.a1 - b.a0;
        const double D = cross(da, db);
        if (std::fabs(D) < tol::PARALLEL * std::max(length(da) * length(db), tol::DIVISOR_FLOOR))
          continue;
        const double t = cross(b.a0 - a.a0, db) / D;
        const double u = cross(b.a0 - a.a0, da) / D;
        if (!in_slack(t) || !in_slack(u)) continue;
        const Vec2 p = a.a0 + t * da;
        splits[ia].push_back(projection(p, a.a0, da));
        splits[ib].push_back(projection(p, b.a0, db));
      }
    }
  }

  BoundaryGraph g;
  Builder builder(g, origin, tol);
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const Seg& s = segs[i];
    g.segment_starts.emplace_back(builder.snap_vertex(s.a0), s.source);
    std::vector<double>& sp = splits[i];
    std::stable_sort(sp.begin(), sp.end(), total_less);
    std::vector<double> kept;
    for (double v : sp) {
      if (kept.empty() || std::fabs(v - kept.back()) > kSplitMerge) kept.push_back(v);
    }
    const Vec2 d = s.a1 - s.a0;
    for (std::size_t j = 0; j + 1 < kept.size(); ++j) {
      const std::size_t u = builder.snap_vertex(s.a0 + kept[j] * d);
      const std::size_t v = builder.snap_vertex(s.a0 + kept[j + 1] * d);
      if (u == v) continue;
      g.edge_sources.try_emplace({std::min(u, v), std::max(u, v)}, s.source);
      link(g, u, v);
    }
  }

  if (std::isfinite(gap_tolerance) && gap_tolerance > tolerance) close_gaps(g, gap_tolerance);
  return g;
}

}  // namespace tessary::geom
