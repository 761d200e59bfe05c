#include "velkarin/entities/hatch.hpp"

#include <cmath>

namespace velkarin {

namespace {

double wrap(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r;
}

template <typename F>
void each_edge_point(HatchEdge& edge, F&& f) {
  std::visit(
      [&](auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, HatchLineEdge>) {
          f(e.start.x, e.start.y);
          f(e.end.x, e.end.y);
        } else if constexpr (std::is_same_v<E, HatchCircularArcEdge> ||
                             std::is_same_v<E, HatchEllipticArcEdge>) {
          f(e.centre.x, e.centre.y);
        } else if constexpr (std::is_same_v<E, HatchSplineEdge>) {
          for (auto& c : e.control_points) f(c.x, c.y);
          for (auto& p : e.fit_points) f(p.x, p.y);
        } else {
          for (auto& v : e.vertices) f(v.x, v.y);
        }
      },
      edge);
}

}  // namespace

BoundingBox Hatch::bounding_box() const {
  BoxFolder fold;
  const auto add = [&](double x, double y) { fold.add({x, y, elevation}); };
  for (const auto& path : paths) {
    for (const auto& edge : path.edges) {
      std::visit(
          [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, HatchLineEdge>) {
              add(e.start.x, e.start.y);
              add(e.end.x, e.end.y);
            } else if constexpr (std::is_same_v<E, HatchCircularArcEdge>) {
              add(e.centre.x - e.radius, e.centre.y - e.radius);
              add(e.centre.x + e.radius, e.centre.y + e.radius);
            } else if constexpr (std::is_same_v<E, HatchEllipticArcEdge>) {
              const double a =
                  std::sqrt(e.major_axis.x * e.major_axis.x + e.major_axis.y * e.major_axis.y);
              add(e.centre.x - a, e.centre.y - a);
              add(e.centre.x + a, e.centre.y + a);
            } else if constexpr (std::is_same_v<E, HatchSplineEdge>) {
              for (const auto& c : e.control_points) add(c.x, c.y);
            } else {
              for (const auto& v : e.vertices) add(v.x, v.y);
            }
          },
          edge);
    }
  }
  if (!fold.any()) return {};
  return ocs_box_to_wcs(fold.box(), normal);
}

void Hatch::translate(const Vec3& v) {
  const OcsFrame f = OcsFrame::of(normal);
  const double dx = dot(f.x_axis, v);
  const double dy = dot(f.y_axis, v);
  const Point2 o = hatch_origin::read_or_zero(*this);
  hatch_origin::move_to(*this, o.x + dx, o.y + dy);
  elevation += dot(f.normal, v);
  for (auto& path : paths) {
    for (auto& edge : path.edges) {
      each_edge_point(edge, [&](double& x, double& y) {
        x += dx;
        y += dy;
      });
    }
  }
  for (auto& s : seed_points) {
    s.x += dx;
    s.y += dy;
  }
}

void Hatch::transform(const Matrix4& m) {
  const OcsFrame from = OcsFrame::of(normal);
  const Vec3 new_normal = m.transform_direction(from.normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  const double e = elevation;
  const auto map_point2 = [&](double x, double y) {
    const Vec3 p = m.transform_point(from.x_axis * x + from.y_axis * y + from.normal * e);
    return Point2{dot(p, to.x_axis), dot(p, to.y_axis)};
  };
  const auto map_vector2 = [&](double u, double v) {
    const Vec3 p = m.transform_vector(from.x_axis * u + from.y_axis * v);
    return Point2{dot(p, to.x_axis), dot(p, to.y_axis)};
  };
  const auto map_angle = [&](double a) {
    const Point2 d = map_vector2(std::cos(a), std::sin(a));
    return std::atan2(d.y, d.x);
  };
  const Vec3 lx = m.transform_vector(from.x_axis);
  const Vec3 ly = m.transform_vector(from.y_axis);
  const double kx = length(lx);
  const double ky = length(ly);
  const bool similar = std::fabs(kx - ky) <= 1e-10 && std::fabs(dot(lx, ly)) < 1e-10;
  const Point2 ax = map_vector2(1, 0);
  const Point2 ay = map_vector2(0, 1);
  const bool reverses = ax.x * ay.y < ax.y * ay.x;
  const auto len2 = [](const Point2& p) { return std::sqrt(p.x * p.x + p.y * p.y); };

  for (auto& path : paths) {
    for (auto& edge : path.edges) {
      if (auto* line = std::get_if<HatchLineEdge>(&edge)) {
        line->start = map_point2(line->start.x, line->start.y);
        line->end = map_point2(line->end.x, line->end.y);
      } else if (auto* arc = std::get_if<HatchCircularArcEdge>(&edge)) {
        const double s = arc->counter_clockwise ? arc->start_angle : -arc->start_angle;
        const double sweep = arc->end_angle - arc->start_angle;
        const bool f = reverses ? !arc->counter_clockwise : arc->counter_clockwise;
        const Point2 centre = map_point2(arc->centre.x, arc->centre.y);
        if (similar) {
          double theta = map_angle(s);
          if (theta < 0) theta += kTwoPi;
          arc->centre = centre;
          arc->radius *= kx;
          arc->start_angle = wrap(f ? theta : -theta);
          arc->end_angle = arc->start_angle + sweep;
          arc->counter_clockwise = f;
        } else {
          Point2 major = map_vector2(arc->radius, 0);
          double q = ky / kx;
          double t = wrap(f ? s : -s);
          if (q > 1) {
            const double ml = len2(major);
            Point2 perp{-major.y, major.x};
            if (ml > 0) perp = {perp.x / ml, perp.y / ml};
            major = {perp.x * q * ml, perp.y * q * ml};
            t = wrap(f ? t - kPi / 2 : t + kPi / 2);
            q = 1.0 / q;
          }
          edge = HatchEllipticArcEdge{centre, major, q, t, t + sweep, f};
        }
      } else if (auto* ell = std::get_if<HatchEllipticArcEdge>(&edge)) {
        const double sweep = ell->end_parameter - ell->start_parameter;
        ell->centre = map_point2(ell->centre.x, ell->centre.y);
        const Point2 mj = ell->major_axis;
        const double ml = len2(mj);
        Point2 minor{-mj.y, mj.x};
        if (ml > 0) minor = {minor.x / ml * ell->ratio * ml, minor.y / ml * ell->ratio * ml};
        const Point2 m2 = map_vector2(mj.x, mj.y);
        const Point2 n2 = map_vector2(minor.x, minor.y);
        double start = ell->start_parameter;
        if (reverses) {
          ell->counter_clockwise = !ell->counter_clockwise;
          start = wrap(-start);
        }
        const double a = len2(m2);
        const double b = len2(n2);
        ell->ratio = a > 1e-12 ? b / a : 1.0;
        if (b > a + 1e-12) {
          ell->major_axis = n2;
          ell->ratio = a / b;
          start = wrap(ell->counter_clockwise ? start - kPi / 2 : start + kPi / 2);
        } else {
          ell->major_axis = m2;
        }
        ell->start_parameter = start;
        ell->end_parameter = start + sweep;
      } else if (auto* spline = std::get_if<HatchSplineEdge>(&edge)) {
        for (auto& c : spline->control_points) {
          const Point2 p = map_point2(c.x, c.y);
          c.x = p.x;
          c.y = p.y;
        }
        for (auto& p : spline->fit_points) p = map_point2(p.x, p.y);
        spline->start_tangent = map_vector2(spline->start_tangent.x, spline->start_tangent.y);
        spline->end_tangent = map_vector2(spline->end_tangent.x, spline->end_tangent.y);
      } else if (auto* poly = std::get_if<HatchPolylineEdge>(&edge)) {
        for (auto& v : poly->vertices) {
          const Point2 p = map_point2(v.x, v.y);
          v.x = p.x;
          v.y = p.y;
          if (reverses) v.bulge = -v.bulge;
        }
      }
    }
  }
  for (auto& s : seed_points) s = map_point2(s.x, s.y);
  pattern_angle = map_angle(pattern_angle);
  pattern_scale *= kx;
  const Point2 o = hatch_origin::read_or_zero(*this);
  const Point2 o2 = map_point2(o.x, o.y);
  hatch_origin::store(*this, o2.x, o2.y);
  for (auto& line : pattern.lines) {
    line.angle = map_angle(line.angle);
    line.base = map_point2(line.base.x, line.base.y);
    line.offset = map_vector2(line.offset.x, line.offset.y);
    for (auto& d : line.dashes) d *= kx;
  }
  if (gradient) gradient_angle = map_angle(gradient_angle);
  elevation = dot(to.normal, m.transform_point(from.normal * e));
  normal = new_normal;
}

}  // namespace velkarin
