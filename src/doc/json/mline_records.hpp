#pragma once
// JSON descriptions of the multiline kind and the multiline style with its
// elements, caps, vertices and cuts.

#include "doc/entity_mline.hpp"
#include "doc/json/codec.hpp"
#include "doc/mline_style.hpp"

namespace tessary::json {

template <>
struct EnumNames<doc::MLineJustification> {
  static constexpr std::array<std::string_view, 3> names{"top", "zero", "bottom"};
};

template <>
struct Fields<doc::MLineElement> {
  static constexpr const char* name = "MLineElement";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("offset", r.offset);
    v("color", r.color);
    v("linetype", r.linetype);
  }
};

template <>
struct Fields<doc::MLineCaps> {
  static constexpr const char* name = "MLineCaps";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("line", r.line);
    v("outerArc", r.outerArc);
    v("innerArcs", r.innerArcs);
    v("angle", r.angle);
  }
};

template <>
struct Fields<doc::MLineStyle> {
  static constexpr const char* name = "MLineStyle";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("name", r.name);
    v("description", r.description);
    v("elements", r.elements);
    v("startCaps", r.startCaps);
    v("endCaps", r.endCaps);
    v("joints", r.joints);
    v("fill", r.fill);
  }
};

template <>
struct Fields<doc::MLineCut> {
  static constexpr const char* name = "MLineCut";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("element", r.element);
    v("start", r.start);
    v("end", r.end);
  }
};

// A multiline vertex lies in the plane; its form is a 3D point with z 0.
struct PlanePoint3 {
  geom::Vec2 p;
};

template <>
struct Codec<PlanePoint3> {
  static Value to_value(const PlanePoint3& q) {
    return json::to_json(geom::Point3{q.p.x, q.p.y, 0.0});
  }
  static void write(TextWriter& w, const PlanePoint3& q) {
    write_json(w, geom::Point3{q.p.x, q.p.y, 0.0});
  }
  static Status read(const Value& v, PlanePoint3& q) {
    auto r = point3_from_json(v);
    if (!r) return std::unexpected(r.error());
    q.p = {r->x, r->y};
    return {};
  }
};

template <>
struct Fields<doc::MLineVertex> {
  static constexpr const char* name = "MLineVertex";
  template <class V>
  static void visit(V& v, const doc::MLineVertex& r) {
    v("p", PlanePoint3{r.p});
    v("cuts", r.cuts);
  }
  template <class V>
  static void visit(V& v, doc::MLineVertex& r) {
    PlanePoint3 q{r.p};
    v("p", q);
    r.p = q.p;
    v("cuts", r.cuts);
  }
};

template <>
struct Fields<doc::MLine> {
  static constexpr const char* name = "MLine";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("style", r.style);
    v("def", r.def);
    v("scale", r.scale);
    v("justification", r.justification);
    v("closed", r.closed);
    v("noStartCaps", r.noStartCaps);
    v("noEndCaps", r.noEndCaps);
    v("vertices", r.vertices);
  }
};

}  // namespace tessary::json
