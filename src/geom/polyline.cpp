#include "geom/polyline.hpp"

#include <algorithm>
#include <cmath>

#include "geom/angle.hpp"

namespace tessary::geom {

namespace {

double direction_angle(Vec2 from, Vec2 to) {
  return normalize_angle(std::atan2(to.y - from.y, to.x - from.x));
}

}  // namespace

std::optional<BulgeArc> bulge_to_arc(Vec2 p1, Vec2 p2, double bulge) {
  if (!std::isfinite(bulge) || std::fabs(bulge) < tol::ANGLE) return std::nullopt;
  const double chord = distance(p2, p1);
  if (!(chord > tol::POINT)) return std::nullopt;
  const double theta = 4.0 * std::atan(bulge);
  const double r = chord / (2.0 * std::fabs(std::sin(theta / 2.0)));
  const Vec2 m = midpoint(p1, p2);
  const Vec2 u = (p2 - p1) / chord;
  double h = r * std::fabs(std::cos(theta / 2.0));
  if (!(bulge > 0.0)) h = -h;
  // Beyond half a turn the center sits on the bulge's side of the chord.
  if (std::fabs(theta) >= PI) h = -h;
  const Vec2 center = m + h * left_normal(u);
  const double a1 = direction_angle(center, p1);
  const double a2 = direction_angle(center, p2);
  BulgeArc out;
  out.arc.center = center;
  out.arc.radius = std::fabs(r);
  if (bulge > 0.0) {
    out.arc.start = a1;
    out.arc.end = a2;
    out.ccw = true;
  } else {
    out.arc.start = a2;
    out.arc.end = a1;
    out.ccw = false;
  }
  return out;
}

Vec2 Segment::point_at(double t) const {
  if (const Line* l = line()) return l->start + t * (l->end - l->start);
  const Arc& a = *arc();
  const double sweep = full_sweep(a.arc.start, a.arc.end);
  const double angle = a.ccw ? a.arc.start + t * sweep : a.arc.start + (1.0 - t) * sweep;
  return a.arc.point_at_angle(angle);
}

Vec2 Segment::tangent_at(double t) const {
  if (const Line* l = line()) return unit(l->end - l->start);
  const Arc& a = *arc();
  const Vec2 q = point_at(t);
  const Vec2 tangent = unit(left_normal(q - a.arc.center));
  return a.ccw ? tangent : -tangent;
}

void Segment::tessellate_into(std::vector<Vec2>& out, double tolerance) const {
  if (const Line* l = line()) {
    out.push_back(l->start);
    out.push_back(l->end);
    return;
  }
  const Arc& a = *arc();
  const std::size_t first = out.size();
  a.arc.tessellate_into(out, tolerance);
  if (!a.ccw && out.size() - first >= 2) {
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  }
}

std::vector<Segment> Polyline::segments() const {
  std::vector<Segment> out;
  const std::size_t n = vertices.size();
  out.reserve(n);
  const std::size_t edges = n == 0 ? 0 : (closed ? n : n - 1);
  for (std::size_t i = 0; i < edges; ++i) {
    const LwVertex& v0 = vertices[i];
    const LwVertex& v1 = vertices[(i + 1) % n];
    if (distance(v0.p, v1.p) <= tol::POINT && std::fabs(v0.bulge) < tol::ANGLE) continue;
    if (auto b = bulge_to_arc(v0.p, v1.p, v0.bulge)) {
      out.push_back(Segment{Segment::Arc{b->ccw, b->arc}});
    } else {
      out.push_back(Segment{Segment::Line{v0.p, v1.p}});
    }
  }
  return out;
}

double Polyline::length() const {
  double total = 0.0;
  for (const Segment& s : segments()) {
    if (const Segment::Line* l = s.line()) {
      total += distance(l->start, l->end);
    } else {
      const Arc& a = s.arc()->arc;
      total += a.radius * full_sweep(a.start, a.end);
    }
  }
  return total;
}

namespace {

// Twice the area between an arc edge and its chord, signed by direction.
double arc_area_term(Vec2 p1, Vec2 p2, double bulge) {
  const auto b = bulge_to_arc(p1, p2, bulge);
  if (!b) return 0.0;
  const double phi = full_sweep(b->arc.start, b->arc.end);
  const double term = (phi - std::sin(phi)) * b->arc.radius * b->arc.radius;
  return b->ccw ? term : -term;
}

}  // namespace

double Polyline::signed_area() const {
  const std::size_t n = vertices.size();
  if (n == 0) return 0.0;
  const Vec2 o = vertices[0].p;
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    sum += cross(vertices[i].p - o, vertices[i + 1].p - o);
    sum += arc_area_term(vertices[i].p, vertices[i + 1].p, vertices[i].bulge);
  }
  if (closed) sum += arc_area_term(vertices[n - 1].p, vertices[0].p, vertices[n - 1].bulge);
  return sum / 2.0;
}

Extents Polyline::extents() const {
  Extents box;
  for (const LwVertex& v : vertices) box.add(v.p);
  for (const Segment& s : segments()) {
    Extents piece;
    if (const Segment::Line* l = s.line()) {
      piece.min = {std::fmin(l->start.x, l->end.x), std::fmin(l->start.y, l->end.y)};
      piece.max = {std::fmax(l->start.x, l->end.x), std::fmax(l->start.y, l->end.y)};
      // An infinite end would turn the whole box infinite; keep it out
      // as the vertex loop above already did.
      if (!is_finite(piece.min) || !is_finite(piece.max)) continue;
    } else {
      piece = s.arc()->arc.extents();
    }
    box.merge(piece);
  }
  return box;
}

std::vector<Vec2> Polyline::tessellate(double tolerance) const {
  std::vector<Vec2> out;
  std::vector<Vec2> fresh;
  for (const Segment& s : segments()) {
    fresh.clear();
    s.tessellate_into(fresh, tolerance);
    auto from = fresh.begin();
    if (!out.empty() && !fresh.empty() && distance(out.back(), fresh.front()) <= tol::POINT) ++from;
    out.insert(out.end(), from, fresh.end());
  }
  if (out.empty() && !vertices.empty()) out.push_back(vertices.front().p);
  return out;
}

}  // namespace tessary::geom
