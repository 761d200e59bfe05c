#pragma once
// JSON descriptions of a dimension's nested values: its kind, snaps,
// associations, marks and style overrides.

#include "doc/dim_overrides.hpp"
#include "doc/entity_dimension.hpp"
#include "doc/json/codec.hpp"

namespace tessary::json {

// A case without data is its name; a case with data a one-key object holding its fields.
template <>
struct Codec<doc::DimKind> {
  static constexpr std::array<std::string_view, 8> names{
      "linear", "aligned", "angular", "angular3P", "diameter", "radius", "ordinate", "arcLength"};
  static Value to_value(const doc::DimKind& k);
  static void write(TextWriter& w, const doc::DimKind& k);
  static Status read(const Value& v, doc::DimKind& k);
};

template <>
struct Codec<doc::DimSnap> {
  static constexpr std::array<std::string_view, 7> names{
      "start", "end", "mid", "center", "onCircle", "intersection", "vertex"};
  static Value to_value(const doc::DimSnap& s);
  static void write(TextWriter& w, const doc::DimSnap& s);
  static Status read(const Value& v, doc::DimSnap& s);
};

// Override name to JSON value, in ascending byte order of the names.
template <>
struct Codec<doc::DimOverrides> {
  static Value to_value(const doc::DimOverrides& o);
  static void write(TextWriter& w, const doc::DimOverrides& o);
  static Status read(const Value& v, doc::DimOverrides& o);
};

template <>
struct Fields<doc::DimAssoc> {
  static constexpr const char* name = "DimAssoc";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("point", r.point);
    v("handle", r.handle);
    v("snap", r.snap);
  }
};

template <>
struct Fields<doc::DimJogged> {
  static constexpr const char* name = "DimJogged";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("center", r.center);
    v("jog", r.jog);
  }
};

template <>
struct Fields<doc::DimBreak> {
  static constexpr const char* name = "DimBreak";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("at", r.at);
    v("size", r.size);
    v("auto", r.auto_);
  }
};

template <>
struct Fields<doc::DimInspect> {
  static constexpr const char* name = "DimInspect";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("shape", r.shape);
    v("label", r.label);
    v("rate", r.rate);
  }
};

inline bool any_mark(const doc::DimMarks& m) {
  return m.oblique || m.jogLine || m.jogged || !m.breaks.empty() || m.inspect;
}

template <>
struct Fields<doc::DimMarks> {
  static constexpr const char* name = "DimMarks";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v.when(r.oblique.has_value(), "oblique", r.oblique);
    v.when(r.jogLine.has_value(), "jogLine", r.jogLine);
    v.when(r.jogged.has_value(), "jogged", r.jogged);
    v.when(!r.breaks.empty(), "breaks", r.breaks);
    v.when(r.inspect.has_value(), "inspect", r.inspect);
  }
};

template <>
struct Fields<doc::Dimension> {
  static constexpr const char* name = "Dimension";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("kind", r.kind);
    v("defpt", r.defpt);
    v("textMid", r.textMid);
    v("p13", r.p13);
    v("p14", r.p14);
    v("p15", r.p15);
    v("p16", r.p16);
    v("text", r.text);
    v("style", r.style);
    v("measurement", r.measurement);
    v("textRotation", r.textRotation);
    v("userTextPos", r.userTextPos);
    v("block", r.block);
    v.when(!r.overrides.empty(), "overrides", r.overrides);
    v.when(!r.assoc.empty(), "assoc", r.assoc);
    v.when(any_mark(r.marks), "marks", r.marks);
  }
};

}  // namespace tessary::json
