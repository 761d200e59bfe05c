#pragma once
// JSON descriptions of the entity kinds' own records: the simple curves,
// polylines, helix, leaders, hatch and region loops, solids and faces,
// viewport, image, wipeout, table, tolerance and unknown entities.

#include "doc/entity.hpp"
#include "doc/json/attrib_records.hpp"
#include "doc/json/codec.hpp"
#include "doc/json/dimension_records.hpp"
#include "doc/json/mline_records.hpp"
#include "doc/json/small_records.hpp"
#include "doc/json/spline_records.hpp"
#include "doc/json/text_records.hpp"

namespace tessary::json {

#define TESSARY_JSON_FIELDS(Type, Name, ...)  \
  template <>                                 \
  struct Fields<Type> {                       \
    static constexpr const char* name = Name; \
    template <class V, class R>               \
    static void visit(V& v, R& r) __VA_ARGS__ \
  };

TESSARY_JSON_FIELDS(doc::Line, "Line", {
  v("a", r.a);
  v("b", r.b);
})
TESSARY_JSON_FIELDS(doc::Point, "Point", {
  v("p", r.p);
  v("angle", r.angle);
})
TESSARY_JSON_FIELDS(doc::Circle, "Circle", {
  v("center", r.center);
  v("radius", r.radius);
})
TESSARY_JSON_FIELDS(doc::Arc, "Arc", {
  v("center", r.center);
  v("radius", r.radius);
  v("start", r.start);
  v("end", r.end);
})
TESSARY_JSON_FIELDS(doc::Ellipse, "Ellipse", {
  v("center", r.center);
  v("major", r.major);
  v("ratio", r.ratio);
  v("start", r.start);
  v("end", r.end);
})
TESSARY_JSON_FIELDS(doc::LwPolyline, "LwPolyline", {
  v("vertices", r.vertices);
  v("closed", r.closed);
  v("const_width", r.const_width);
  v("elevation", r.elevation);
  v("plinegen", r.plinegen);
})
TESSARY_JSON_FIELDS(doc::Polyline3d, "Polyline3d", {
  v("points", r.points);
  v("closed", r.closed);
})

template <>
struct EnumNames<doc::HelixConstrain> {
  static constexpr std::array<std::string_view, 3> names{"turnHeight", "turns", "height"};
};

TESSARY_JSON_FIELDS(doc::Helix, "Helix", {
  v("center", r.center);
  v("baseRadius", r.baseRadius);
  v("topRadius", r.topRadius);
  v("height", r.height);
  v("turns", r.turns);
  v("startAngle", r.startAngle);
  v("ccw", r.ccw);
  v("constrain", r.constrain);
})
TESSARY_JSON_FIELDS(doc::Ray, "RayLine", {
  v("base", r.base);
  v("dir", r.dir);
})
TESSARY_JSON_FIELDS(doc::XLine, "RayLine", {
  v("base", r.base);
  v("dir", r.dir);
})
TESSARY_JSON_FIELDS(doc::Leader, "Leader", {
  v("vertices", r.vertices);
  v("arrow", r.arrow);
  v("spline", r.spline);
  v("style", r.style);
})
TESSARY_JSON_FIELDS(doc::MLeader, "MLeader", {
  v("leaders", r.leaders);
  v("landing", r.landing);
  v("dogleg", r.dogleg);
  v("text", r.text);
  v("style", r.style);
  v("arrowSize", r.arrowSize);
  v("spline", r.spline);
  v("block", r.block);
})
TESSARY_JSON_FIELDS(doc::HatchLoop, "HatchLoop", {
  v("vertices", r.vertices);
  v("outer", r.outer);
  v.when(!r.sources.empty(), "sources", r.sources);
})
TESSARY_JSON_FIELDS(doc::HatchGradient, "HatchGradient", {
  v("name", r.name);
  v("color1", r.color1);
  v("color2", r.color2);
  v("angle", r.angle);
  v("centered", r.centered);
})
TESSARY_JSON_FIELDS(doc::Hatch, "Hatch", {
  v("pattern", r.pattern);
  v("solid", r.solid);
  v("loops", r.loops);
  v("scale", r.scale);
  v("angle", r.angle);
  v("associative", r.associative);
  v("style", r.style);
  v("elevation", r.elevation);
  v("gradient", r.gradient);
  v("origin", r.origin);
  v("background", r.background);
  v.when(!r.patternLines.empty(), "patternLines", r.patternLines);
})
TESSARY_JSON_FIELDS(doc::Solid, "Solid", { v("corners", r.corners); })
TESSARY_JSON_FIELDS(doc::Trace, "Solid", { v("corners", r.corners); })
TESSARY_JSON_FIELDS(doc::Face3d, "Face3d", {
  v("corners", r.corners);
  v("hidden_edges", r.hidden_edges);
})
TESSARY_JSON_FIELDS(doc::Region, "Region", { v("loops", r.loops); })

// A layer colour is the pair [layer name, colour].
template <>
struct Codec<doc::ViewportLayerColor> {
  static Value to_value(const doc::ViewportLayerColor& c) {
    return Value::array({Value(c.layer), json::to_value(c.color)});
  }
  static void write(TextWriter& w, const doc::ViewportLayerColor& c) {
    w.begin_array().string(c.layer);
    write_value(w, c.color);
    w.end_array();
  }
  static Status read(const Value& v, doc::ViewportLayerColor& c) {
    std::pair<std::string, color::Color> p;
    if (auto st = read_value(v, p); !st) return st;
    c.layer = std::move(p.first);
    c.color = p.second;
    return {};
  }
};

TESSARY_JSON_FIELDS(doc::Viewport, "Viewport", {
  v("center", r.center);
  v("width", r.width);
  v("height", r.height);
  v("viewCenter", r.viewCenter);
  v("viewHeight", r.viewHeight);
  v("id", r.id);
  v("locked", r.locked);
  v("frozenLayers", r.frozenLayers);
  v.when(!r.layerColors.empty(), "layerColors", r.layerColors);
  v.when(r.clip.has_value(), "clip", r.clip);
  v("on", r.on);
})
TESSARY_JSON_FIELDS(doc::Image, "Image", {
  v("insert", r.insert);
  v("u", r.u);
  v("v", r.v);
  v("size", r.size);
  v("path", r.path);
  v.when(r.name.has_value() && !r.name->empty(), "name", r.name);
  v.when(!r.clip.empty(), "clip", r.clip);
  v("clipping", r.clipping);
  v("display", r.display);
  v("brightness", r.brightness);
  v("contrast", r.contrast);
  v("fade", r.fade);
  v("pixelSize", r.pixelSize);
  v("resolutionUnits", r.resolutionUnits);
})
TESSARY_JSON_FIELDS(doc::Wipeout, "Wipeout", { v("boundary", r.boundary); })
TESSARY_JSON_FIELDS(doc::TableCell, "TableCell", {
  v("text", r.text);
  v("merged", r.merged);
  v.when(!r.style.empty(), "style", r.style);
  v.when(r.formula.has_value(), "formula", r.formula);
  v.when(r.textHeight.has_value(), "textHeight", r.textHeight);
})
TESSARY_JSON_FIELDS(doc::Table, "Table", {
  v("insert", r.insert);
  v("colWidths", r.colWidths);
  v("rowHeights", r.rowHeights);
  v("cells", r.cells);
  v("style", r.style);
  v("textHeight", r.textHeight);
  v("title", r.title);
  v("header", r.header);
  v.when(!r.rowStyles.empty(), "rowStyles", r.rowStyles);
  v.when(r.breaks.has_value(), "breaks", r.breaks);
  v.when(r.dataLink.has_value(), "dataLink", r.dataLink);
})
TESSARY_JSON_FIELDS(doc::Tolerance, "Tolerance", {
  v("insert", r.insert);
  v("dir", r.dir);
  v("style", r.style);
  v("text", r.text);
})
TESSARY_JSON_FIELDS(doc::RawTag, "XDataEntry", {
  v("code", r.code);
  v("value", r.value);
})
TESSARY_JSON_FIELDS(doc::Unknown, "Unknown", {
  v("dxf_type", r.dxf_type);
  v("tags", r.tags);
})

#undef TESSARY_JSON_FIELDS

}  // namespace tessary::json
