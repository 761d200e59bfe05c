// Walking the boundary graph: faces, the loop around a point, components,
// pruning, figure outlines, islands and interior points.
#include "geom/boundary.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "geom/angle.hpp"
#include "geom/extents.hpp"
#include "geom/order.hpp"

namespace tessary::geom {

namespace {

constexpr std::size_t kCrossingTries = 64;
constexpr std::size_t kIslandLimit = 4096;
constexpr double kTurnFloor = 1e-12;

double direction(Vec2 from, Vec2 to) {
  return normalize_angle(std::atan2(to.y - from.y, to.x - from.x));
}

double signed_area(const std::vector<Vec2>& pts) {
  double sum = 0.0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i];
    const Vec2 b = pts[(i + 1) % pts.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2.0;
}

// Even-odd crossing rule.
bool inside(const std::vector<Vec2>& poly, Vec2 q) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i];
    const Vec2 b = poly[j];
    if ((a.y > q.y) != (b.y > q.y)) {
      const double x = (q.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
      if (q.x < x) in = !in;
    }
  }
  return in;
}

std::optional<std::vector<Vec2>> to_points(const std::vector<Vec2>& points,
                                           const std::vector<std::size_t>& loop) {
  std::vector<Vec2> out;
  out.reserve(loop.size());
  for (std::size_t v : loop) {
    if (v >= points.size()) return std::nullopt;
    out.push_back(points[v]);
  }
  return out;
}

Extents box_of(const std::vector<Vec2>& pts) {
  Extents e;
  for (const Vec2& p : pts) e.add(p);
  return e;
}

bool within(const Extents& outer, Vec2 p) {
  return p.x >= outer.min.x && p.x <= outer.max.x && p.y >= outer.min.y && p.y <= outer.max.y;
}

void sort_unique(std::vector<std::size_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Vertices with neighbours in the pruned graph, their degree sum and the
// leftmost (then lowest) of them, per component label.
struct LabelInfo {
  std::size_t degree_sum = 0;
  std::optional<std::size_t> representative;
};

void note_vertex(LabelInfo& info, const BoundaryGraph& pruned, std::size_t v) {
  info.degree_sum += pruned.adjacency[v].size();
  const Vec2 p = pruned.points[v];
  if (!info.representative) {
    info.representative = v;
    return;
  }
  const Vec2 r = pruned.points[*info.representative];
  if (p.x < r.x || (p.x == r.x && p.y < r.y)) info.representative = v;
}

}  // namespace

std::optional<std::vector<std::size_t>> trace_face(const std::vector<Vec2>& points,
                                                   const Adjacency& adjacency, std::size_t a,
                                                   std::size_t b, std::size_t step_limit) {
  if (a >= points.size() || b >= points.size() || a >= adjacency.size() || b >= adjacency.size()) {
    return std::nullopt;
  }
  std::vector<std::size_t> path{a, b};
  std::size_t prev = a;
  std::size_t cur = b;
  for (std::size_t step = 0; step < step_limit; ++step) {
    if (cur >= adjacency.size() || cur >= points.size() || prev >= points.size())
      return std::nullopt;
    const auto& nbrs = adjacency[cur];
    if (nbrs.empty()) return std::nullopt;
    const double alpha = direction(points[cur], points[prev]);
    const bool only_prev = nbrs.size() == 1 && nbrs.front() == prev;
    std::optional<std::size_t> next;
    double best_turn = 0.0;
    for (std::size_t w : nbrs) {
      if (w == prev && !only_prev) continue;
      if (w >= points.size()) return std::nullopt;
      double turn = normalize_angle(alpha - direction(points[cur], points[w]));
      if (turn < kTurnFloor) turn = TWO_PI;
      if (!next || turn < best_turn) {
        next = w;
        best_turn = turn;
      }
    }
    if (!next) return std::nullopt;
    if (cur == a && *next == b) {
      path.pop_back();
      return path;
    }
    path.push_back(*next);
    prev = cur;
    cur = *next;
  }
  return std::nullopt;
}

std::optional<std::vector<std::size_t>> find_enclosing_loop(const BoundaryGraph& graph, Vec2 p) {
  struct Crossing {
    double x;
    std::size_t i, j;
  };
  std::vector<Crossing> crossings;
  const auto& pts = graph.points;
  for (std::size_t i = 0; i < graph.adjacency.size() && i < pts.size(); ++i) {
    for (std::size_t j : graph.adjacency[i]) {
      if (j <= i || j >= pts.size()) continue;
      const Vec2 a = pts[i];
      const Vec2 b = pts[j];
      if ((a.y > p.y) == (b.y > p.y)) continue;
      const double x = (p.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
      if (x > p.x) crossings.push_back({x, i, j});
    }
  }
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const Crossing& a, const Crossing& b) { return total_less(a.x, b.x); });
  const std::size_t limit = std::max<std::size_t>(2 * pts.size(), 16);
  for (std::size_t n = 0; n < crossings.size() && n < kCrossingTries; ++n) {
    const auto [x, i, j] = crossings[n];
    const Vec2 a = pts[i];
    const Vec2 b = pts[j];
    const bool forward = (p.y - a.y) * (b.x - a.x) > (p.x - a.x) * (b.y - a.y);
    const auto loop = forward ? trace_face(pts, graph.adjacency, i, j, limit)
                              : trace_face(pts, graph.adjacency, j, i, limit);
    if (!loop || loop->size() <= 2) continue;
    const auto poly = to_points(pts, *loop);
    if (!poly || !(signed_area(*poly) > 0.0) || !inside(*poly, p)) continue;
    return loop;
  }
  return std::nullopt;
}

std::vector<std::size_t> label_components(const Adjacency& adjacency) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> labels(adjacency.size(), kNone);
  std::size_t next_label = 0;
  std::vector<std::size_t> stack;
  for (std::size_t start = 0; start < adjacency.size(); ++start) {
    if (labels[start] != kNone) continue;
    labels[start] = next_label;
    stack.push_back(start);
    while (!stack.empty()) {
      const std::size_t v = stack.back();
      stack.pop_back();
      for (std::size_t w : adjacency[v]) {
        if (w < labels.size() && labels[w] == kNone) {
          labels[w] = next_label;
          stack.push_back(w);
        }
      }
    }
    ++next_label;
  }
  return labels;
}

BoundaryGraph prune_dangling_edges(const BoundaryGraph& graph) {
  BoundaryGraph out;
  out.points = graph.points;
  out.adjacency = graph.adjacency;
  auto& adj = out.adjacency;
  std::vector<std::size_t> stack;
  for (std::size_t v = 0; v < adj.size(); ++v) {
    if (adj[v].size() == 1) stack.push_back(v);
  }
  while (!stack.empty()) {
    const std::size_t v = stack.back();
    stack.pop_back();
    if (adj[v].size() != 1) continue;
    const std::size_t n = adj[v].front();
    adj[v].clear();
    if (n >= adj.size()) continue;
    std::erase(adj[n], v);
    if (adj[n].size() == 1) stack.push_back(n);
  }
  return out;
}

std::optional<std::vector<Vec2>> trace_outline(const BoundaryGraph& graph, std::size_t start,
                                               std::size_t step_limit) {
  if (start >= graph.adjacency.size() || start >= graph.points.size()) return std::nullopt;
  std::optional<std::size_t> first;
  double best = 0.0;
  for (std::size_t w : graph.adjacency[start]) {
    if (w >= graph.points.size()) return std::nullopt;
    double a = direction(graph.points[start], graph.points[w]);
    if (a > PI) a -= TWO_PI;
    if (!first || a >= best) {
      first = w;
      best = a;
    }
  }
  if (!first) return std::nullopt;
  const auto loop = trace_face(graph.points, graph.adjacency, start, *first, step_limit);
  if (!loop) return std::nullopt;
  auto pts = to_points(graph.points, *loop);
  if (!pts) return std::nullopt;
  std::reverse(pts->begin(), pts->end());
  return pts;
}

std::optional<HatchBoundary> find_hatch_boundary(const Polylines& polylines, Vec2 pick,
                                                 double tolerance, double gap_tolerance) {
  const auto graph = build_boundary_graph(polylines, tolerance, gap_tolerance);
  if (!graph) return std::nullopt;
  const auto loop = find_enclosing_loop(*graph, pick);
  if (!loop) return std::nullopt;
  const auto outer_points = to_points(graph->points, *loop);
  if (!outer_points) return std::nullopt;
  HatchBoundary result;
  result.outer_loop = *outer_points;

  const std::vector<std::size_t> labels = label_components(graph->adjacency);
  std::vector<char> outer_label(graph->points.size() + 1, 0);
  for (std::size_t v : *loop) outer_label[labels[v]] = 1;
  const Extents outer_box = box_of(result.outer_loop);

  const BoundaryGraph pruned = prune_dangling_edges(*graph);
  std::map<std::size_t, LabelInfo> info;
  for (std::size_t v = 0; v < pruned.adjacency.size(); ++v) {
    if (pruned.adjacency[v].empty() || outer_label[labels[v]]) continue;
    note_vertex(info[labels[v]], pruned, v);
  }
  std::map<std::size_t, std::vector<std::size_t>> sources;
  for (const auto& [vertex, source] : graph->segment_starts) {
    if (vertex < labels.size() && info.contains(labels[vertex]))
      sources[labels[vertex]].push_back(source);
  }

  for (const auto& [label, li] : info) {
    if (result.islands.size() >= kIslandLimit) break;
    const Vec2 r = pruned.points[*li.representative];
    if (!within(outer_box, r) || result.outer_loop.size() <= 2 || !inside(result.outer_loop, r))
      continue;
    auto outline = trace_outline(pruned, *li.representative, li.degree_sum + 4);
    if (!outline || outline->size() <= 2) continue;
    const double area = signed_area(*outline);
    if (!std::isfinite(area) || !(area > 0.0)) continue;
    const Extents ob = box_of(*outline);
    if (!within(outer_box, ob.min) || !within(outer_box, ob.max) || inside(*outline, pick))
      continue;
    BoundaryIsland island;
    island.outline = std::move(*outline);
    island.source_ids = sources[label];
    sort_unique(island.source_ids);
    result.islands.push_back(std::move(island));
  }

  for (std::size_t i = 0; i < loop->size(); ++i) {
    const std::size_t a = (*loop)[i];
    const std::size_t b = (*loop)[(i + 1) % loop->size()];
    const auto found = graph->edge_sources.find({std::min(a, b), std::max(a, b)});
    if (found != graph->edge_sources.end()) result.source_ids.push_back(found->second);
  }
  sort_unique(result.source_ids);
  return result;
}

std::optional<std::vector<Vec2>> loop_around_point(const Polylines& polylines, Vec2 point,
                                                   double tolerance, double gap_tolerance) {
  const auto graph = build_boundary_graph(polylines, tolerance, gap_tolerance);
  if (!graph) return std::nullopt;
  const auto loop = find_enclosing_loop(*graph, point);
  if (!loop) return std::nullopt;
  return to_points(graph->points, *loop);
}

std::optional<std::vector<Vec2>> figure_outline(const Polylines& polylines, double tolerance,
                                                double gap_tolerance) {
  const auto graph = build_boundary_graph(polylines, tolerance, gap_tolerance);
  if (!graph) return std::nullopt;
  const BoundaryGraph pruned = prune_dangling_edges(*graph);
  const std::vector<std::size_t> labels = label_components(pruned.adjacency);
  std::optional<std::size_t> label;
  LabelInfo li;
  for (std::size_t v = 0; v < pruned.adjacency.size(); ++v) {
    if (pruned.adjacency[v].empty()) continue;
    if (label && *label != labels[v]) return std::nullopt;
    label = labels[v];
    note_vertex(li, pruned, v);
  }
  if (!li.representative) return std::nullopt;
  auto outline = trace_outline(pruned, *li.representative, li.degree_sum + 4);
  if (!outline || outline->size() <= 2 || !(signed_area(*outline) > 0.0)) return std::nullopt;
  return outline;
}

std::optional<Vec2> polygon_interior_point(const std::vector<Vec2>& points) {
  if (points.size() < 3) return std::nullopt;
  const Extents box = box_of(points);
  if (!box.is_valid() || !(box.height() > 0.0)) return std::nullopt;
  std::optional<double> best_width;
  Vec2 best;
  for (const double f : {0.5, 0.381966, 0.618034, 0.25, 0.75}) {
    const double y = box.min.y + f * box.height();
    std::vector<double> xs;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vec2 a = points[i];
      const Vec2 b = points[(i + 1) % points.size()];
      if ((y < b.y) != (y < a.y)) xs.push_back((y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x);
    }
    std::stable_sort(xs.begin(), xs.end(), total_less);
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      const double w = xs[i + 1] - xs[i];
      if (!std::isfinite(w)) continue;
      if (!best_width || w > *best_width) {
        best_width = w;
        best = {midpoint(xs[i], xs[i + 1]), y};
      }
    }
  }
  if (best_width && *best_width > 0.0) return best;
  return std::nullopt;
}

}  // namespace tessary::geom
