#include "doc/mline_geometry.hpp"

#include "geom/angle.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>
#include <numeric>

namespace tessary::doc {

using geom::Vec2;

namespace {

constexpr double kDirectionFloor = 1e-9;
constexpr double kLengthFloor = 1e-12;
constexpr double kMiterFloor = 0.05;
constexpr double kOffsetBound = 1e12;

std::size_t segment_count(const MLine& m) {
  const std::size_t n = m.vertices.size();
  if (n < 2) return 0;
  return m.closed ? n : n - 1;
}

bool is_zero(Vec2 v) { return v.x == 0.0 && v.y == 0.0; }

// The turned end direction of an open multiline, divided by the sine of the
// cap angle so that every element keeps its perpendicular offset.
Vec2 end_miter(Vec2 dir, double angle) {
  const double s = std::sin(angle);
  const double c = std::cos(angle);
  // A cap angle that is not a number counts like a degenerate one: a square
  // end rather than corner points that are not numbers.
  if (!(std::fabs(s) >= 1e-6)) return {-dir.y, dir.x};
  return {(c * dir.x - s * dir.y) / s, (c * dir.y + s * dir.x) / s};
}

Vec2 inner_miter(Vec2 prev, Vec2 next) {
  const Vec2 sum{-prev.y - next.y, prev.x + next.x};
  const double len = geom::length(sum);
  if (len > kDirectionFloor) {
    const Vec2 c = sum / len;
    const double w = std::max(prev.x * c.y - prev.y * c.x, kMiterFloor);
    return c / w;
  }
  return {-prev.y, prev.x};
}

bool vertices_finite(const MLine& m) {
  return std::all_of(m.vertices.begin(), m.vertices.end(),
                     [](const MLineVertex& v) { return geom::is_finite(v.p); });
}

}  // namespace

MLine make_mline(const MLineStyle& style, const std::vector<Vec2>& points, bool closed,
                 MLineJustification justification, double scale) {
  MLine m;
  m.style = style.name;
  m.def = style;
  m.scale = scale;
  m.justification = justification;
  m.closed = closed;
  m.noStartCaps = false;
  m.noEndCaps = false;
  m.vertices.reserve(points.size());
  for (Vec2 p : points) m.vertices.push_back(MLineVertex{p, {}});
  return m;
}

std::vector<Vec2> segment_directions(const MLine& m) {
  const std::size_t n = m.vertices.size();
  const std::size_t count = segment_count(m);
  std::vector<Vec2> dirs;
  dirs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 d = m.vertices[(i + 1) % n].p - m.vertices[i].p;
    const double len = geom::length(d);
    dirs.push_back(len > kDirectionFloor ? d / len : Vec2{});
  }
  return dirs;
}

std::vector<Vec2> miter_vectors(const MLine& m) {
  const std::size_t n = m.vertices.size();
  const std::vector<Vec2> dirs = segment_directions(m);
  const std::size_t s_count = dirs.size();
  if (s_count == 0) return std::vector<Vec2>(n, Vec2{0.0, 1.0});

  // Nearest non-zero direction from segment `start`, stepping by +1 or -1
  // with wrap-around; (1, 0) when every segment is degenerate.
  const auto search = [&](std::size_t start, bool forward) {
    for (std::size_t k = 0; k < s_count; ++k) {
      const std::size_t idx =
          forward ? (start + k) % s_count : (start + s_count - k % s_count) % s_count;
      if (!is_zero(dirs[idx])) return dirs[idx];
    }
    return Vec2{1.0, 0.0};
  };

  std::vector<Vec2> miters(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!m.closed && i == 0) {
      miters[i] = end_miter(search(0, true), m.def.startCaps.angle);
    } else if (!m.closed && i == n - 1) {
      miters[i] = end_miter(search(s_count - 1, false), geom::PI - m.def.endCaps.angle);
    } else {
      const Vec2 prev = search((i + s_count - 1) % s_count, false);
      const Vec2 next = search(i % s_count, true);
      miters[i] = inner_miter(prev, next);
    }
  }
  return miters;
}

std::vector<double> element_offsets(const MLine& m) {
  const auto& elements = m.def.elements;
  double reference = 0.0;
  if (m.justification == MLineJustification::Top || m.justification == MLineJustification::Bottom) {
    const bool top = m.justification == MLineJustification::Top;
    std::optional<double> extreme;
    for (const MLineElement& e : elements) {
      if (std::isnan(e.offset)) continue;
      if (!extreme || (top ? e.offset > *extreme : e.offset < *extreme)) extreme = e.offset;
    }
    if (top) {
      reference = extreme ? std::max(*extreme, -kOffsetBound) : -kOffsetBound;
    } else {
      reference = extreme ? std::min(*extreme, kOffsetBound) : kOffsetBound;
    }
  }
  const double k = std::isfinite(m.scale) ? m.scale : 1.0;
  std::vector<double> offsets;
  offsets.reserve(elements.size());
  for (const MLineElement& e : elements) offsets.push_back((e.offset - reference) * k);
  return offsets;
}

MLineGeometry element_geometry(const MLine& m) {
  MLineGeometry out;
  const std::size_t n = m.vertices.size();
  if (n < 2 || !vertices_finite(m)) return out;

  const std::vector<Vec2> miters = miter_vectors(m);
  const std::vector<double> offsets = element_offsets(m);
  const auto corner = [&](std::size_t v, std::size_t j) {
    return m.vertices[v % n].p + miters[v % n] * offsets[j];
  };

  const std::size_t count = segment_count(m);
  struct Gap {
    double lo, hi;
  };
  std::vector<Gap> gaps;
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < offsets.size(); ++j) {
      const Vec2 a = corner(i, j);
      const Vec2 b = corner(i + 1, j);
      const double len = geom::distance(a, b);
      if (!(len > kLengthFloor)) continue;
      gaps.clear();
      for (const MLineCut& cut : m.vertices[i].cuts) {
        if (cut.element != j || !std::isfinite(cut.start) || !std::isfinite(cut.end)) continue;
        const Gap g{std::max(std::min(cut.start, cut.end), 0.0),
                    std::min(std::max(cut.start, cut.end), len)};
        if (g.lo < g.hi) gaps.push_back(g);
      }
      std::stable_sort(gaps.begin(), gaps.end(),
                       [](const Gap& x, const Gap& y) { return x.lo < y.lo; });
      const Vec2 u = (b - a) / len;
      const auto piece = [&](double t0, double t1) {
        out.lines.push_back(MLinePiece{a + u * t0, j, a + u * t1});
      };
      double cursor = 0.0;
      for (const Gap& g : gaps) {
        if (cursor + kLengthFloor < g.lo) piece(cursor, g.lo);
        cursor = std::max(cursor, g.hi);
      }
      if (cursor + kLengthFloor < len) piece(cursor, len);
    }
  }

  const std::size_t k = offsets.size();
  if (k == 0) return out;
  // Leftmost element first: largest effective offset, ties in style order.
  std::vector<std::size_t> order(k);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return std::strong_order(offsets[x], offsets[y]) > 0;
  });
  const std::size_t left = order.front();
  const std::size_t right = order.back();
  const auto line = [](Vec2 a, Vec2 b) { return geom::Segment{geom::Segment::Line{a, b}}; };

  if (!m.closed) {
    const auto caps = [&](std::size_t v, const MLineCaps& rec, bool at_start) {
      if (rec.line && k >= 2) out.caps.push_back(line(corner(v, left), corner(v, right)));
      for (std::size_t q = 0; q < k / 2; ++q) {
        if (q == 0 ? !rec.outerArc : !rec.innerArcs) continue;
        const Vec2 a = corner(v, order[q]);
        const Vec2 b = corner(v, order[k - 1 - q]);
        const double radius = geom::distance(a, b) / 2.0;
        if (!(radius > kLengthFloor)) continue;
        const Vec2 c = geom::midpoint(a, b);
        const double angle_a = geom::normalize_angle(std::atan2(a.y - c.y, a.x - c.x));
        const double angle_b = geom::normalize_angle(std::atan2(b.y - c.y, b.x - c.x));
        const geom::Arc arc = at_start ? geom::Arc{c, radius, angle_a, angle_b}
                                       : geom::Arc{c, radius, angle_b, angle_a};
        out.caps.push_back(geom::Segment{geom::Segment::Arc{at_start, arc}});
      }
    };
    if (!m.noStartCaps) caps(0, m.def.startCaps, true);
    if (!m.noEndCaps) caps(n - 1, m.def.endCaps, false);
  }

  if (m.def.joints && k >= 2) {
    const std::size_t first = m.closed ? 0 : 1;
    const std::size_t last = m.closed ? n : n - 1;
    for (std::size_t v = first; v < last; ++v)
      out.caps.push_back(line(corner(v, left), corner(v, right)));
  }

  if (m.def.fill) {
    std::vector<Vec2> outer;
    std::vector<Vec2> inner;
    for (std::size_t v = 0; v < n; ++v) {
      outer.push_back(corner(v, left));
      inner.push_back(corner(v, right));
    }
    if (m.closed) {
      out.fill.push_back(std::move(outer));
      out.fill.push_back(std::move(inner));
    } else {
      outer.insert(outer.end(), inner.rbegin(), inner.rend());
      out.fill.push_back(std::move(outer));
    }
  }
  return out;
}

std::vector<geom::Segment> segments(const MLine& m) {
  MLineGeometry g = element_geometry(m);
  std::vector<geom::Segment> out;
  out.reserve(g.lines.size() + g.caps.size());
  for (const MLinePiece& p : g.lines)
    out.push_back(geom::Segment{geom::Segment::Line{p.from, p.to}});
  out.insert(out.end(), std::make_move_iterator(g.caps.begin()),
             std::make_move_iterator(g.caps.end()));
  return out;
}

}  // namespace tessary::doc
