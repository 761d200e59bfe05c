#pragma once
// The JSON form of a layer record: twelve keys, each taking the value of a
// new layer ("0", colour 7, "Continuous"...) when absent. Layer listings,
// layer states and their payloads all use it.

#include "doc/json/attrib_records.hpp"
#include "doc/json/codec.hpp"
#include "doc/layer.hpp"

namespace tessary::json {

template <>
struct Fields<doc::Layer> {
  static constexpr const char* name = "Layer";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v.when(true, "name", r.name);
    v.when(true, "color", r.color);
    v.when(true, "linetype", r.linetype);
    v.when(true, "lineweight", r.lineweight);
    v.when(true, "on", r.on);
    v.when(true, "frozen", r.frozen);
    v.when(true, "locked", r.locked);
    v.when(true, "plot", r.plot);
    v.when(true, "transparency", r.transparency);
    v.when(true, "description", r.description);
    v.when(true, "plotStyle", r.plotStyle);
    v.when(true, "vpFreezeNew", r.vpFreezeNew);
  }
};

// As any described record, but an absent key reads as the new layer's value.
template <>
struct Codec<doc::Layer> {
  static Value to_value(const doc::Layer& x) {
    Value obj = Value::object();
    TreeVisitor v{obj};
    Fields<doc::Layer>::visit(v, x);
    return obj;
  }
  static void write(TextWriter& w, const doc::Layer& x) {
    w.begin_object();
    TextVisitor v{w};
    Fields<doc::Layer>::visit(v, x);
    w.end_object();
  }
  static Status read(const Value& j, doc::Layer& x) {
    if (!j.is_object()) return std::unexpected(invalid_type(j, "struct Layer"));
    x = doc::Layer::standard();
    ReadVisitor v{j, std::nullopt};
    Fields<doc::Layer>::visit(v, x);
    if (v.error) return std::unexpected(*v.error);
    return {};
  }
};

}  // namespace tessary::json
