#include "geom/intersect.hpp"

#include <algorithm>
#include <cmath>

#include "geom/angle.hpp"

namespace tessary::geom {

namespace {

bool in_segment_range(double t) { return t >= -tol::POINT && t <= tol::SEGMENT_PARAM_MAX; }

bool parallel(Vec2 da, Vec2 db, double c) {
  return std::fabs(c) < tol::PARALLEL * std::max(length(da) * length(db), tol::DIVISOR_FLOOR);
}

bool on_arc(Vec2 p, const Arc& arc) {
  const double a = normalize_angle(std::atan2(p.y - arc.center.y, p.x - arc.center.x));
  return angle_in_sweep(a, arc.start, arc.end);
}

Circle full_circle(const Arc& arc) { return Circle{arc.center, std::fabs(arc.radius)}; }

std::vector<Vec2> line_with_arc(const Segment::Line& line, const Arc& arc, bool extend) {
  std::vector<Vec2> out;
  for (const LineCircleHit& h : intersect_line_circle(line.start, line.end, full_circle(arc))) {
    if (extend || (h.t >= -tol::POINT && h.t <= 1.0 + tol::POINT && on_arc(h.point, arc))) {
      out.push_back(h.point);
    }
  }
  return out;
}

}  // namespace

std::optional<LineLineHit> intersect_lines_2d(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
  const Vec2 d1 = p2 - p1;
  const Vec2 d2 = p4 - p3;
  const double c = cross(d1, d2);
  // NaN fails the comparison in parallel(); treat it as parallel too.
  if (parallel(d1, d2, c) || std::isnan(c)) return std::nullopt;
  const double t = cross(p3 - p1, d2) / c;
  const double u = cross(p3 - p1, d1) / c;
  return LineLineHit{p1 + t * d1, t, u};
}

std::optional<Vec2> intersect_line_segments(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
  const Vec2 da = a1 - a0;
  const Vec2 db = b1 - b0;
  const double c = cross(da, db);
  if (parallel(da, db, c) || std::isnan(c)) return std::nullopt;
  const double t = cross(b0 - a0, db) / c;
  if (!in_segment_range(t)) return std::nullopt;
  const double u = cross(b0 - a0, da) / c;
  if (!in_segment_range(u)) return std::nullopt;
  return a0 + t * da;
}

std::vector<LineCircleHit> intersect_line_circle(Vec2 p0, Vec2 p1, const Circle& circle) {
  const Vec2 d = p1 - p0;
  const double l2 = dot(d, d);
  if (!std::isfinite(l2) || l2 < tol::SQUARED_LENGTH) return {};
  const double r = circle.radius;
  const Vec2 rel = p0 - circle.center;
  if (!std::isfinite(r) || !is_finite(rel)) return {};
  const double t0 = -dot(d, rel) / l2;
  const Vec2 f = rel + t0 * d;
  const double disc = r * r - dot(f, f);
  if (!std::isfinite(disc)) return {};
  const double slack = tol::ANGLE * r * r;
  if (disc < -slack) return {};
  if (disc <= slack) return {{circle.center + f, t0}};
  const double s = std::sqrt(disc / l2);
  return {{circle.center + f - s * d, t0 - s}, {circle.center + f + s * d, t0 + s}};
}

std::vector<Vec2> intersect_circles(const Circle& c1, const Circle& c2) {
  const double r1 = c1.radius;
  const double r2 = c2.radius;
  if (r1 < 0.0 || r2 < 0.0) return {};
  const double d = distance(c1.center, c2.center);
  if (d == 0.0 || !std::isfinite(d) || !std::isfinite(r1) || !std::isfinite(r2)) return {};
  const double h = std::max({d, r1, r2});
  const double D = d / h;
  const double R1 = r1 / h;
  const double R2 = r2 / h;
  if (D > R1 + R2 || D < std::fabs(R1 - R2)) return {};
  const double a = (D * D + (R1 - R2) * (R1 + R2)) / (2.0 * D);
  const double k = (R1 + a) * (R1 - a);
  if (k < -tol::ANGLE) return {};
  const Vec2 u = (c2.center - c1.center) / d;
  const Vec2 base = c1.center + (a * h) * u;
  if (!is_finite(base)) return {};
  if (k <= tol::ANGLE) return {base};
  const Vec2 w = h * std::sqrt(k) * left_normal(u);
  const Vec2 p = base + w;
  const Vec2 q = base - w;
  if (!is_finite(p) || !is_finite(q)) return {};
  return {p, q};
}

std::vector<Vec2> intersect_curves(const Segment& a, const Segment& b, bool extend) {
  const Segment::Line* la = a.line();
  const Segment::Line* lb = b.line();
  if (la && lb) {
    if (!extend) {
      if (auto p = intersect_line_segments(la->start, la->end, lb->start, lb->end)) return {*p};
      return {};
    }
    if (auto hit = intersect_lines_2d(la->start, la->end, lb->start, lb->end)) return {hit->point};
    return {};
  }
  if (la) return line_with_arc(*la, b.arc()->arc, extend);
  if (lb) return line_with_arc(*lb, a.arc()->arc, extend);
  const Arc& aa = a.arc()->arc;
  const Arc& ab = b.arc()->arc;
  std::vector<Vec2> pts = intersect_circles(full_circle(aa), full_circle(ab));
  if (!extend) {
    std::erase_if(pts, [&](Vec2 p) { return !on_arc(p, aa) || !on_arc(p, ab); });
  }
  return pts;
}

}  // namespace tessary::geom
