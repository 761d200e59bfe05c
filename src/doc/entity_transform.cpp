#include "doc/entity_transform.hpp"

#include <cmath>

#include "geom/angle.hpp"
#include "geom/ellipse.hpp"

namespace tessary::doc {

namespace {

using geom::normalize_angle;
using geom::Point3;
using geom::Vec2;

// What every rule needs of the transform, derived once per call.
struct Frame {
  const geom::Affine2& t;
  bool mirror;   // det < 0 (a NaN determinant does not mirror)
  double s;      // length factor sqrt|det|
  double theta;  // angle the x axis turns by

  explicit Frame(const geom::Affine2& tr)
      : t(tr),
        mirror(tr.a * tr.d - tr.b * tr.c < 0.0),
        s(std::sqrt(std::fabs(tr.a * tr.d - tr.b * tr.c))),
        theta(normalize_angle(std::atan2(tr.b, tr.a))) {}

  Vec2 point(Vec2 p) const { return t.apply(p); }
  void point(Point3& p) const {
    const Vec2 q = t.apply({p.x, p.y});
    p.x = q.x;
    p.y = q.y;
  }
  // The linear part, with z set to 0.
  void vector_flat(Point3& v) const {
    const Vec2 q = t.apply_linear({v.x, v.y});
    v = {q.x, q.y, 0.0};
  }
};

Vec2 xy(const Point3& p) { return {p.x, p.y}; }

double angle_of(Vec2 v) { return normalize_angle(std::atan2(v.y, v.x)); }

void text_part(const Frame& f, Text& text, bool turn_when_mirrored) {
  f.point(text.insert);
  if (text.alignPt) f.point(*text.alignPt);
  text.height *= f.s;
  if (!f.mirror || turn_when_mirrored) {
    text.rotation = normalize_angle(text.rotation + f.theta);
  }
}

void scale_columns(const Frame& f, std::optional<MTextColumns>& columns) {
  if (!columns) return;
  columns->gutter *= f.s;
  columns->height *= f.s;
  for (double& h : columns->heights) h *= f.s;
}

void mtext(const Frame& f, MText& m, bool turn) {
  f.point(m.insert);
  m.height *= f.s;
  m.width *= f.s;
  scale_columns(f, m.columns);
  if (turn) m.rotation = normalize_angle(m.rotation + f.theta);
}

void attrib_in_insert(const Frame& f, Attrib& a) {
  text_part(f, a.text, true);
  transform_multiline(a, f.t);
}

void insert(const Frame& f, Insert& ins) {
  f.point(ins.insert);
  ins.scale.x *= f.s;
  ins.scale.y *= f.s;
  ins.scale.z *= f.s;
  const double old_rotation = ins.rotation;
  ins.rotation = normalize_angle(old_rotation + f.theta);
  if (f.mirror) {
    ins.scale.y = -ins.scale.y;
    ins.rotation = normalize_angle(f.theta - old_rotation);
  }
  for (Attrib& a : ins.attribs) attrib_in_insert(f, a);
  ins.colSpacing *= f.s;
  ins.rowSpacing *= f.s;
}

void arc(const Frame& f, Arc& a) {
  const Vec2 c = xy(a.center);
  const Vec2 s0 = c + a.radius * Vec2{std::cos(a.start), std::sin(a.start)};
  const Vec2 e0 = c + a.radius * Vec2{std::cos(a.end), std::sin(a.end)};
  f.point(a.center);
  const Vec2 c1 = xy(a.center);
  const Vec2 s1 = f.point(s0);
  const Vec2 e1 = f.point(e0);
  a.radius *= f.s;
  if (!f.mirror) {
    a.start = angle_of(s1 - c1);
    a.end = angle_of(e1 - c1);
  } else {
    a.start = angle_of(e1 - c1);
    a.end = angle_of(s1 - c1);
  }
}

void ellipse(const Frame& f, Ellipse& el) {
  const geom::Ellipse old{xy(el.center), xy(el.major), el.ratio, el.start, el.end};
  f.point(el.center);
  f.vector_flat(el.major);
  const double sweep = el.end - el.start;
  if (!std::isfinite(sweep)) return;
  const double r = normalize_angle(sweep);
  if (r <= 1e-9 || geom::TWO_PI - r < 1e-9) return;
  const geom::Ellipse now{xy(el.center), xy(el.major), el.ratio, 0.0, 0.0};
  const double from_start = now.param_of_point(f.point(old.point_at(old.start)));
  const double from_end = now.param_of_point(f.point(old.point_at(old.end)));
  el.start = f.mirror ? from_end : from_start;
  el.end = f.mirror ? from_start : from_end;
}

void bulge_vertices(const Frame& f, std::vector<geom::LwVertex>& vertices, bool widths) {
  for (geom::LwVertex& v : vertices) {
    v.p = f.point(v.p);
    if (widths) {
      v.start_width *= f.s;
      v.end_width *= f.s;
    }
    if (f.mirror) v.bulge = -v.bulge;
  }
}

void loops(const Frame& f, std::vector<HatchLoop>& list) {
  for (HatchLoop& loop : list) bulge_vertices(f, loop.vertices, false);
}

void helix(const Frame& f, Helix& h) {
  const Vec2 p0 =
      xy(h.center) + h.baseRadius * Vec2{std::cos(h.startAngle), std::sin(h.startAngle)};
  f.point(h.center);
  h.baseRadius *= f.s;
  h.topRadius *= f.s;
  h.height *= f.s;
  h.startAngle = angle_of(f.point(p0) - xy(h.center));
  if (f.mirror) h.ccw = !h.ccw;
}

void ray_line(const Frame& f, RayLine& r) {
  f.point(r.base);
  const Vec2 d = f.t.apply_linear(xy(r.dir));
  const double len = geom::length(d);
  r.dir = len > 1e-9 ? Point3{d.x / len, d.y / len, 0.0} : Point3{0.0, 0.0, 0.0};
}

void dimension(const Frame& f, Dimension& d) {
  for (Point3* p : {&d.defpt, &d.textMid, &d.p13, &d.p14, &d.p15, &d.p16}) f.point(*p);
  if (auto* linear = std::get_if<DimKind::Linear>(&d.kind.value)) {
    linear->rotation = normalize_angle(linear->rotation + f.theta);
  }
  if (d.marks.oblique) {
    const double a = *d.marks.oblique;
    d.marks.oblique = f.mirror ? normalize_angle(f.theta - a) : normalize_angle(a + f.theta);
  }
  if (d.marks.jogLine) f.point(*d.marks.jogLine);
  if (d.marks.jogged) {
    f.point(d.marks.jogged->center);
    f.point(d.marks.jogged->jog);
  }
  for (DimBreak& b : d.marks.breaks) {
    f.point(b.at);
    b.size *= f.s;
  }
  d.block.reset();
}

void mline(const Frame& f, MLine& m) {
  for (MLineVertex& v : m.vertices) {
    v.p = f.point(v.p);
    for (MLineCut& cut : v.cuts) {
      cut.start *= f.s;
      cut.end *= f.s;
    }
  }
  m.scale *= f.mirror ? -f.s : f.s;
}

void mleader(const Frame& f, MLeader& m) {
  for (auto& leader : m.leaders) {
    for (Point3& p : leader) f.point(p);
  }
  f.point(m.landing);
  if (m.text) mtext(f, *m.text, false);
  if (m.block) insert(f, *m.block);
}

void table(const Frame& f, Table& t) {
  for (double& w : t.colWidths) w *= f.s;
  for (double& h : t.rowHeights) h *= f.s;
  f.point(t.insert);
  t.textHeight *= f.s;
  if (t.breaks) {
    for (double& h : t.breaks->heights) h *= f.s;
    t.breaks->height *= f.s;
    t.breaks->spacing *= f.s;
    for (Vec2& o : t.breaks->offsets) o = f.t.apply_linear(o);
  }
}

void tolerance(const Frame& f, Tolerance& tol) {
  f.point(tol.insert);
  double phi = 0.0;
  if (std::isfinite(tol.dir.x) && std::isfinite(tol.dir.y) &&
      std::hypot(tol.dir.x, tol.dir.y) > 1e-12) {
    phi = angle_of(xy(tol.dir));
  }
  const double angle = f.mirror ? phi : normalize_angle(phi + f.theta);
  tol.dir = {std::cos(angle), std::sin(angle), 0.0};
}

template <size_t N>
void corners(const Frame& f, std::array<Point3, N>& points) {
  for (Point3& p : points) f.point(p);
}

}  // namespace

void transform(EntityKind& kind, const geom::Affine2& t) {
  const Frame f(t);
  visit(
      [&](auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Line>) {
          f.point(k.a);
          f.point(k.b);
        } else if constexpr (std::is_same_v<K, Point>) {
          f.point(k.p);
        } else if constexpr (std::is_same_v<K, Circle>) {
          f.point(k.center);
          k.radius *= f.s;
        } else if constexpr (std::is_same_v<K, Arc>) {
          arc(f, k);
        } else if constexpr (std::is_same_v<K, Ellipse>) {
          ellipse(f, k);
        } else if constexpr (std::is_same_v<K, LwPolyline>) {
          bulge_vertices(f, k.vertices, true);
          k.const_width *= f.s;
        } else if constexpr (std::is_same_v<K, Polyline3d>) {
          for (Point3& p : k.points) f.point(p);
        } else if constexpr (std::is_same_v<K, geom::Nurbs>) {
          k.transform_in_place(t);
        } else if constexpr (std::is_same_v<K, Helix>) {
          helix(f, k);
        } else if constexpr (std::is_same_v<K, Ray> || std::is_same_v<K, XLine>) {
          ray_line(f, k);
        } else if constexpr (std::is_same_v<K, Text>) {
          text_part(f, k, false);
        } else if constexpr (std::is_same_v<K, MText>) {
          mtext(f, k, true);
        } else if constexpr (std::is_same_v<K, Attrib>) {
          text_part(f, k.text, false);
          transform_multiline(k, t);
        } else if constexpr (std::is_same_v<K, Insert>) {
          insert(f, k);
        } else if constexpr (std::is_same_v<K, Dimension>) {
          dimension(f, k);
        } else if constexpr (std::is_same_v<K, MLine>) {
          mline(f, k);
        } else if constexpr (std::is_same_v<K, Leader>) {
          for (Point3& p : k.vertices) f.point(p);
        } else if constexpr (std::is_same_v<K, MLeader>) {
          mleader(f, k);
        } else if constexpr (std::is_same_v<K, Hatch>) {
          loops(f, k.loops);
          k.scale *= f.s;
          k.angle = normalize_angle(k.angle + f.theta);
          k.origin = f.point(k.origin);
        } else if constexpr (std::is_same_v<K, Solid> || std::is_same_v<K, Trace> ||
                             std::is_same_v<K, Face3d>) {
          corners(f, k.corners);
        } else if constexpr (std::is_same_v<K, Region>) {
          loops(f, k.loops);
        } else if constexpr (std::is_same_v<K, Viewport>) {
          f.point(k.center);
          k.width *= f.s;
          k.height *= f.s;
        } else if constexpr (std::is_same_v<K, Image>) {
          f.point(k.insert);
          f.vector_flat(k.u);
          f.vector_flat(k.v);
        } else if constexpr (std::is_same_v<K, Wipeout>) {
          for (Vec2& p : k.boundary) p = f.point(p);
        } else if constexpr (std::is_same_v<K, Table>) {
          table(f, k);
        } else if constexpr (std::is_same_v<K, Tolerance>) {
          tolerance(f, k);
        } else {
          static_assert(std::is_same_v<K, Unknown>, "every kind needs a transform rule");
        }
      },
      kind);
}

AttribMultiline transformed(const AttribMultiline& multiline, const geom::Affine2& t) {
  EntityKind temp{multiline.mtext};
  transform(temp, t);
  return AttribMultiline{get<MText>(std::move(temp)), multiline.readAs};
}

void transform_multiline(Attrib& attrib, const geom::Affine2& t) {
  if (attrib.multiline) attrib.multiline = transformed(*attrib.multiline, t);
}

}  // namespace tessary::doc
