#include "doc/region_measures.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tessary::doc {

using geom::Vec2;

namespace {

geom::Polyline loop_polyline(const HatchLoop& loop) { return geom::Polyline{loop.vertices, true}; }

double flattening_tolerance(const geom::Extents& box) {
  if (!box.is_valid()) return 1e-6;
  return std::max((box.width() + box.height()) * 1e-5, 1e-12);
}

// A point inside the loop's outline near its first usable edge: the midpoint
// of the first edge longer than 1e-12 whose midpoint is finite.
std::optional<Vec2> loop_test_point(const std::vector<Vec2>& pts) {
  const std::size_t n = pts.size();
  for (std::size_t k = 1; k <= n && n >= 2; ++k) {
    const Vec2 a = pts[k - 1];
    const Vec2 b = pts[k % n];
    if (!(geom::distance(a, b) > 1e-12)) continue;
    const Vec2 mid = geom::midpoint(a, b);
    if (geom::is_finite(mid)) return mid;
  }
  return std::nullopt;
}

bool even_odd_contains(const std::vector<Vec2>& ring, Vec2 p) {
  bool inside = false;
  const std::size_t n = ring.size();
  for (std::size_t m = 0; m < n; ++m) {
    const Vec2 a = ring[m];
    const Vec2 b = ring[(m + n - 1) % n];
    if ((p.y < a.y) != (p.y < b.y)) {
      const double x_cross = b.x + (p.y - b.y) * (a.x - b.x) / (a.y - b.y);
      if (p.x < x_cross) inside = !inside;
    }
  }
  return inside;
}

}  // namespace

double area(const Region& region) {
  double sum = -0.0;
  for (const HatchLoop& loop : region.loops) {
    const double a = std::fabs(loop_polyline(loop).signed_area());
    sum += loop.outer ? a : -a;
  }
  return sum;
}

double perimeter(const Region& region) {
  double sum = 0.0;
  for (const HatchLoop& loop : region.loops) sum += loop_polyline(loop).length();
  return sum;
}

geom::Extents extents(const Region& region) {
  geom::Extents box;
  for (const HatchLoop& loop : region.loops) box.merge(loop_polyline(loop).extents());
  return box;
}

std::vector<geom::Segment> boundary_polylines(const Region& region) {
  std::vector<geom::Segment> out;
  for (const HatchLoop& loop : region.loops) {
    std::vector<geom::Segment> pieces = loop_polyline(loop).segments();
    out.insert(out.end(), pieces.begin(), pieces.end());
  }
  return out;
}

std::vector<std::vector<Vec2>> tessellate_loops(const Region& region, double chord_tolerance) {
  std::vector<std::vector<Vec2>> out;
  out.reserve(region.loops.size());
  for (const HatchLoop& loop : region.loops)
    out.push_back(loop_polyline(loop).tessellate(chord_tolerance));
  return out;
}

void classify_loops(Region& region) {
  const auto rings = tessellate_loops(region, flattening_tolerance(extents(region)));
  for (std::size_t i = 0; i < rings.size(); ++i) {
    std::size_t count = 0;
    if (const auto p = loop_test_point(rings[i])) {
      for (std::size_t j = 0; j < rings.size(); ++j) {
        if (j != i && rings[j].size() >= 3 && even_odd_contains(rings[j], *p)) ++count;
      }
    }
    region.loops[i].outer = count % 2 == 0;
  }
}

RegionMassProps mass_properties(const Region& region) {
  RegionMassProps props;
  props.extents = extents(region);
  const auto rings = tessellate_loops(region, flattening_tolerance(props.extents));

  double a_sum = 0.0, sx = 0.0, sy = 0.0, jx = 0.0, jy = 0.0, pxy = 0.0;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const auto& pts = rings[i];
    const std::size_t n = pts.size();
    if (n < 3) continue;
    double shoelace = 0.0;
    for (std::size_t k = 1; k + 1 < n; ++k)
      shoelace += geom::cross(pts[k] - pts[0], pts[k + 1] - pts[0]);
    const bool ccw = shoelace >= 0.0;
    const bool outer = region.loops[i].outer;
    const double s = (outer == ccw) ? 1.0 : -1.0;
    for (std::size_t k = 0; k < n; ++k) {
      const double x0 = pts[k].x, y0 = pts[k].y;
      const double x1 = pts[(k + 1) % n].x, y1 = pts[(k + 1) % n].y;
      const double c = s * (x0 * y1 - x1 * y0);
      a_sum += c / 2.0;
      sx += (x0 + x1) * c / 6.0;
      sy += (y0 + y1) * c / 6.0;
      jx += (x0 * x0 + x0 * x1 + x1 * x1) * c / 12.0;
      jy += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12.0;
      pxy += (x0 * y1 + 2.0 * x0 * y0 + 2.0 * x1 * y1 + x1 * y0) * c / 24.0;
    }
  }
  const Vec2 centroid = std::fabs(a_sum) > 1e-300 ? Vec2{sx / a_sum, sy / a_sum} : Vec2{};
  props.centroid = centroid;
  props.area = area(region);
  props.perimeter = perimeter(region);
  props.momentsOfInertia = {jy, jx};
  props.productOfInertia = pxy;
  props.centroidalMoments = {jy - a_sum * centroid.y * centroid.y,
                             jx - a_sum * centroid.x * centroid.x};
  props.centroidalProduct = pxy - a_sum * centroid.x * centroid.y;
  return props;
}

}  // namespace tessary::doc
