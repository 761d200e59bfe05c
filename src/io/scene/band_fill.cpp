#include "io/scene/band_fill.hpp"

#include <algorithm>
#include <cmath>

namespace tessary::io {
namespace {

struct Edge {
  geom::Vec2 lo;  // lower end (smaller y)
  geom::Vec2 hi;

  double x_at(double y) const { return lo.x + (hi.x - lo.x) * (y - lo.y) / (hi.y - lo.y); }
};

}  // namespace

std::vector<geom::Vec2> fill_polygons_by_bands(const std::vector<std::vector<geom::Vec2>>& rings) {
  std::vector<Edge> edges;
  for (const auto& ring : rings) {
    if (ring.size() <= 2) continue;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const geom::Vec2 a = ring[i];
      const geom::Vec2 b = ring[(i + 1) % ring.size()];
      if (!geom::is_finite(a) || !geom::is_finite(b) || std::fabs(b.y - a.y) <= 1e-15) continue;
      edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
      if (edges.size() > BAND_FILL_EDGE_LIMIT) return {};
    }
  }
  if (edges.empty()) return {};

  std::vector<double> ys;
  ys.reserve(2 * edges.size());
  for (const Edge& e : edges) {
    ys.push_back(e.lo.y);
    ys.push_back(e.hi.y);
  }
  std::sort(ys.begin(), ys.end());
  std::vector<double> bounds;
  for (double y : ys) {
    if (bounds.empty() || y - bounds.back() > 1e-12) bounds.push_back(y);
  }
  std::stable_sort(edges.begin(), edges.end(),
                   [](const Edge& a, const Edge& b) { return a.lo.y < b.lo.y; });

  std::vector<geom::Vec2> out;
  std::vector<const Edge*> active;
  std::size_t next = 0;
  struct Crossing {
    double at_mid;
    double at_lo;
    double at_hi;
  };
  std::vector<Crossing> crossings;
  for (std::size_t band = 0; band + 1 < bounds.size(); ++band) {
    const double y_lo = bounds[band];
    const double y_hi = bounds[band + 1];
    const double m = (y_lo + y_hi) / 2;
    while (next < edges.size() && edges[next].lo.y <= m) active.push_back(&edges[next++]);
    std::erase_if(active, [m](const Edge* e) { return e->hi.y <= m; });
    crossings.clear();
    for (const Edge* e : active) crossings.push_back({e->x_at(m), e->x_at(y_lo), e->x_at(y_hi)});
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.at_mid < b.at_mid; });
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const Crossing& a = crossings[i];
      const Crossing& b = crossings[i + 1];
      out.insert(out.end(), {{a.at_lo, y_lo},
                             {b.at_lo, y_lo},
                             {b.at_hi, y_hi},
                             {a.at_lo, y_lo},
                             {b.at_hi, y_hi},
                             {a.at_hi, y_hi}});
    }
    if (out.size() > BAND_FILL_POINT_LIMIT) break;
  }
  return out;
}

}  // namespace tessary::io
