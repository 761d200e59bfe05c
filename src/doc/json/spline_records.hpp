#pragma once
// JSON descriptions of spline data with its fit options, annotation scales
// and hatch pattern line families.

#include "doc/anno_scale.hpp"
#include "doc/entity_hatch.hpp"
#include "doc/json/codec.hpp"
#include "geom/nurbs.hpp"

namespace tessary::json {

// Written with an initial capital, unlike other case names.
template <>
struct EnumNames<geom::FitKnotMethod> {
  static constexpr std::array<std::string_view, 3> names{"Chord", "SqrtChord", "Uniform"};
};

template <>
struct Fields<geom::FitOptions> {
  static constexpr const char* name = "FitOptions";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("knots", r.knots);
    v("start_tangent", r.start_tangent);
    v("end_tangent", r.end_tangent);
    v("tolerance", r.tolerance);
  }
};

template <>
struct Fields<geom::Nurbs> {
  static constexpr const char* name = "Spline";
  template <class V, class R>
  static void common(V& v, R& r) {
    v("degree", r.degree);
    v("knots", r.knots);
    v("control", r.control);
    v("weights", r.weights);
    v("fit", r.fit);
    v("closed", r.closed);
  }
  template <class V>
  static void visit(V& v, const geom::Nurbs& r) {
    common(v, r);
    v("fit_opts", r.fit_opts);
  }
  // The curve always holds fit options; a null "fit_opts" reads as the defaults.
  template <class V>
  static void visit(V& v, geom::Nurbs& r) {
    common(v, r);
    std::optional<geom::FitOptions> opts;
    v("fit_opts", opts);
    r.fit_opts = opts.value_or(geom::FitOptions{});
  }
};

template <>
struct Fields<doc::AnnoScale> {
  static constexpr const char* name = "AnnoScale";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("name", r.name);
    v("paperUnits", r.paperUnits);
    v("drawingUnits", r.drawingUnits);
  }
};

// A pattern line's angle is held in radians and written in degrees, as
// pattern files give it.
struct PatternDegrees {
  double radians = 0.0;
};

template <>
struct Codec<PatternDegrees> {
  static double degrees(double radians);
  static double radians(double degrees);
  static Value to_value(const PatternDegrees& a) { return real(degrees(a.radians)); }
  static void write(TextWriter& w, const PatternDegrees& a) { w.real(degrees(a.radians)); }
  static Status read(const Value& v, PatternDegrees& a) {
    double d = 0.0;
    if (auto st = read_value(v, d); !st) return st;
    a.radians = radians(d);
    return {};
  }
};

template <>
struct Fields<doc::PatternLine> {
  static constexpr const char* name = "PatternLine";
  template <class V>
  static void visit(V& v, const doc::PatternLine& r) {
    v("angle", PatternDegrees{r.angle});
    v("origin", r.origin);
    v("delta", r.delta);
    v("dashes", r.dashes);
  }
  template <class V>
  static void visit(V& v, doc::PatternLine& r) {
    PatternDegrees a{r.angle};
    v("angle", a);
    r.angle = a.radians;
    v("origin", r.origin);
    v("delta", r.delta);
    v("dashes", r.dashes);
  }
};

}  // namespace tessary::json
