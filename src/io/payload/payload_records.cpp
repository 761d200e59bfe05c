#include "io/payload/payload_records.hpp"

#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "color/white_space.hpp"
#include "doc/document.hpp"
#include "doc/json/codec.hpp"
#include "doc/json/layer_records.hpp"
#include "doc/json/reader.hpp"
#include "doc/json/spline_records.hpp"
#include "doc/unicode_text.hpp"
#include "io/dxf_read/handle_text.hpp"

namespace tessary::json {

// ---- constraint payload forms ----------------------------------------------

constexpr std::array<std::string_view, 16> kConstraintKindNames{
    "coincident", "collinear", "concentric", "fix",     "parallel",  "perpendicular",
    "horizontal", "vertical",  "tangent",    "smooth",  "symmetric", "equal",
    "distance",   "angular",   "radius",     "diameter"};
constexpr std::array<std::string_view, 3> kDistanceNames{"aligned", "horizontal", "vertical"};
constexpr std::array<std::string_view, 7> kSubNames{"whole",  "start",  "end",    "mid",
                                                    "center", "vertex", "segment"};

namespace {

// A name as a bare text, or an object whose one key is the name; the value
// of that key goes to `data` (null for a name without data).
std::expected<std::pair<std::string, const Value*>, Error> tagged_name(const Value& v) {
  if (v.is_string()) return std::pair(v.get<std::string>(), nullptr);
  if (v.is_object()) {
    if (v.size() != 1) return std::unexpected(invalid_value(v, "map with a single key"));
    return std::pair(v.begin().key(), &v.begin().value());
  }
  return std::unexpected(invalid_type(v, "string or map"));
}

template <size_t N>
std::expected<size_t, Error> name_index(std::string_view name,
                                        const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return i;
  return std::unexpected(unknown_variant(name, std::span<const std::string_view>(names)));
}

}  // namespace

template <>
struct Codec<doc::Sub> {
  static bool has_index(doc::Sub::Kind k) {
    return k == doc::Sub::Kind::Vertex || k == doc::Sub::Kind::Segment;
  }
  static Value to_value(const doc::Sub& s) {
    Value o = Value::object();
    o["kind"] = kSubNames[size_t(s.kind)];
    if (has_index(s.kind)) o["index"] = s.index;
    return o;
  }
  static void write(TextWriter& w, const doc::Sub& s) {
    w.begin_object().key("kind").string(kSubNames[size_t(s.kind)]);
    if (has_index(s.kind)) w.key("index").unsigned_integer(s.index);
    w.end_object();
  }
  static Status read(const Value& v, doc::Sub& s) {
    const Value* kind = nullptr;
    const Value* index = nullptr;
    if (v.is_object()) {
      const auto k = v.find("kind");
      if (k == v.end()) return std::unexpected(missing_field("kind"));
      kind = &*k;
      if (const auto i = v.find("index"); i != v.end()) index = &*i;
    } else if (v.is_array()) {
      if (v.empty()) return std::unexpected(invalid_length(0, "tuple variant Sub"));
      kind = &v[0];
      if (v.size() > 1) index = &v[1];
    } else {
      return std::unexpected(invalid_type(v, "adjacently tagged enum Sub"));
    }
    if (!kind->is_string()) return std::unexpected(invalid_type(*kind, "variant identifier"));
    const auto n = name_index(kind->get_ref<const std::string&>(), kSubNames);
    if (!n) return std::unexpected(n.error());
    s.kind = static_cast<doc::Sub::Kind>(*n);
    s.index = 0;
    if (has_index(s.kind)) {
      if (!index || index->is_null()) return std::unexpected(missing_field("index"));
      return read_value(*index, s.index);
    }
    if (index && !index->is_null()) return std::unexpected(invalid_type(*index, "unit"));
    return {};
  }
};

template <>
struct Fields<doc::GeomRef> {
  static constexpr const char* name = "GeomRef";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("handle", r.handle);
    v.when(true, "sub", r.sub);
  }
};

template <>
struct Codec<doc::Constraint> {
  static void write(TextWriter& w, const doc::Constraint& c) {
    w.begin_object().key("id").unsigned_integer(c.id).key("kind");
    if (c.kind == doc::ConstraintKind::Distance)
      w.begin_object().key("distance").string(kDistanceNames[size_t(c.distance)]).end_object();
    else
      w.string(kConstraintKindNames[size_t(c.kind)]);
    w.key("refs");
    write_value(w, c.refs);
    w.key("name").string(c.name).key("expr").string(c.expr).end_object();
  }
  static Value to_value(const doc::Constraint& c) {
    std::string text;
    TextWriter w(text);
    write(w, c);
    return Value::parse(text);
  }
  static Status read(const Value& v, doc::Constraint& c) {
    if (!v.is_object()) return std::unexpected(invalid_type(v, "struct Constraint"));
    const auto id = v.find("id");
    const auto kind = v.find("kind");
    const auto refs = v.find("refs");
    if (id == v.end()) return std::unexpected(missing_field("id"));
    if (kind == v.end()) return std::unexpected(missing_field("kind"));
    if (refs == v.end()) return std::unexpected(missing_field("refs"));
    if (auto st = read_value(*id, c.id); !st) return st;
    const auto tag = tagged_name(*kind);
    if (!tag) return std::unexpected(tag.error());
    const auto n = name_index(tag->first, kConstraintKindNames);
    if (!n) return std::unexpected(n.error());
    c.kind = static_cast<doc::ConstraintKind>(*n);
    c.distance = doc::DistanceKind::Aligned;
    if (c.kind == doc::ConstraintKind::Distance) {
      if (!tag->second || tag->second->is_null())
        return std::unexpected(invalid_type_text("unit variant", "newtype variant"));
      const auto dir = tagged_name(*tag->second);
      if (!dir) return std::unexpected(dir.error());
      if (dir->second && !dir->second->is_null())
        return std::unexpected(invalid_type(*dir->second, "unit"));
      const auto d = name_index(dir->first, kDistanceNames);
      if (!d) return std::unexpected(d.error());
      c.distance = static_cast<doc::DistanceKind>(*d);
    } else if (tag->second && !tag->second->is_null()) {
      return std::unexpected(invalid_type(*tag->second, "unit"));
    }
    if (auto st = read_value(*refs, c.refs); !st) return st;
    c.name.clear();
    c.expr.clear();
    if (const auto it = v.find("name"); it != v.end())
      if (auto st = read_value(*it, c.name); !st) return st;
    if (const auto it = v.find("expr"); it != v.end())
      if (auto st = read_value(*it, c.expr); !st) return st;
    return {};
  }
};

template <>
struct Fields<doc::Parameter> {
  static constexpr const char* name = "Parameter";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("name", r.name);
    v("expr", r.expr);
    v.when(true, "description", r.description);
  }
};

template <>
struct Fields<doc::ParametricSettings> {
  static constexpr const char* name = "ParametricSettings";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v.when(true, "infer", r.infer);
    v.when(true, "distanceTolerance", r.distanceTolerance);
    v.when(true, "angleTolerance", r.angleTolerance);
    v.when(true, "autoTypes", r.autoTypes);
    v.when(true, "barsVisible", r.barsVisible);
    v.when(true, "barExceptions", r.barExceptions);
    v.when(true, "dimsVisible", r.dimsVisible);
    v.when(true, "dimExceptions", r.dimExceptions);
    v.when(true, "barTransparency", r.barTransparency);
  }
};

struct Parametric {
  std::vector<doc::Parameter> parameters;
  doc::ParametricSettings settings;
};

template <>
struct Fields<Parametric> {
  static constexpr const char* name = "Parametric";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v.when(true, "parameters", r.parameters);
    v.when(true, "settings", r.settings);
  }
};

// ---- layer states ------------------------------------------------------------

template <>
struct Fields<doc::LayerState> {
  static constexpr const char* name = "LayerState";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("name", r.name);
    v("layers", r.layers);
  }
};

// ---- annotation ----------------------------------------------------------------

template <>
struct Fields<io::AnnoObject> {
  static constexpr const char* name = "AnnoObject";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("handle", r.handle);
    v("scales", r.scales);
  }
};

template <>
struct Fields<io::AnnoPayload> {
  static constexpr const char* name = "AnnoPayload";
  template <class V, class R>
  static void visit(V& v, R& r) {
    v("version", r.version);
    v.when(true, "cannoscale", r.cannoscale);
    v.when(true, "annoallvisible", r.annoallvisible);
    v.when(true, "blocks", r.blocks);
    v.when(true, "objects", r.objects);
  }
};

}  // namespace tessary::json

namespace tessary::io {
namespace {

using json::Value;

std::expected<Value, std::string> parse_strict(std::string_view text) {
  auto v = json::parse(text, json::ReadOptions{.reject_duplicates = true});
  if (!v) return std::unexpected(v.error().message);
  return std::move(*v);
}

// "version" of a payload object, required.
std::expected<uint32_t, std::string> read_version(const Value& root) {
  if (!root.is_object())
    return std::unexpected(json::invalid_type(root, "a payload object").message);
  const auto it = root.find("version");
  if (it == root.end()) return std::unexpected(json::missing_field("version").message);
  uint32_t version = 0;
  if (auto st = json::read_value(*it, version); !st) return std::unexpected(st.error().message);
  return version;
}

template <class T>
std::expected<void, std::string> read_key(const Value& root, const char* key, T& out) {
  const auto it = root.find(key);
  if (it == root.end()) return {};
  if (auto st = json::read_value(*it, out); !st) return std::unexpected(st.error().message);
  return {};
}

}  // namespace

std::vector<std::string> prepare_payload_text(std::string_view json) {
  std::string escaped;
  escaped.reserve(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '\\' && i + 1 < json.size()) {
      if (json[i + 1] == '\\')
        escaped += "\\u005c";
      else
        escaped.append(json.substr(i, 2));
      ++i;
      continue;
    }
    escaped.push_back(json[i]);
  }
  return split_text_pieces(escaped, 250);
}

// ---- constraints ----------------------------------------------------------

std::string encode_constraints_payload(const ConstraintsPayload& p) {
  std::string out;
  json::TextWriter w(out);
  w.begin_object().key("version").unsigned_integer(p.version).key("constraints");
  json::write_value(w, p.constraints);
  w.key("parametric");
  json::write_value(w, json::Parametric{p.parameters, p.settings});
  w.end_object();
  return out;
}

std::expected<ConstraintsPayload, std::string> decode_constraints_payload(std::string_view text) {
  const auto root = parse_strict(text);
  if (!root) return std::unexpected(root.error());
  ConstraintsPayload p;
  const auto version = read_version(*root);
  if (!version) return std::unexpected(version.error());
  p.version = *version;
  if (auto r = read_key(*root, "constraints", p.constraints); !r) return std::unexpected(r.error());
  json::Parametric parametric;
  if (auto r = read_key(*root, "parametric", parametric); !r) return std::unexpected(r.error());
  p.parameters = std::move(parametric.parameters);
  p.settings = std::move(parametric.settings);
  return p;
}

std::optional<std::vector<std::string>> write_constraints_payload(const doc::Document& drawing) {
  if (drawing.constraints.empty() && drawing.parameters.empty() &&
      drawing.parametric == doc::ParametricSettings{})
    return std::nullopt;
  return prepare_payload_text(encode_constraints_payload(
      ConstraintsPayload{1, drawing.constraints, drawing.parameters, drawing.parametric}));
}

std::optional<ConstraintsPayload> parse_constraints_payload(std::string_view text) {
  if (text.size() > 67'108'864) return std::nullopt;
  auto p = decode_constraints_payload(text);
  if (!p || p->version != 1 || p->constraints.size() > MAX_PAYLOAD_CONSTRAINTS) return std::nullopt;
  return std::move(*p);
}

// ---- layer states ---------------------------------------------------------

std::string encode_layer_states_payload(const std::vector<doc::LayerState>& states) {
  std::string out;
  json::TextWriter w(out);
  w.begin_object().key("version").unsigned_integer(1).key("states");
  json::write_value(w, states);
  w.end_object();
  return out;
}

std::expected<std::vector<doc::LayerState>, std::string> decode_layer_states_payload(
    std::string_view text) {
  const auto root = parse_strict(text);
  if (!root) return std::unexpected(root.error());
  const auto version = read_version(*root);
  if (!version) return std::unexpected(version.error());
  if (*version != 1) return std::unexpected(std::string("unsupported version"));
  std::vector<doc::LayerState> states;
  if (auto r = read_key(*root, "states", states); !r) return std::unexpected(r.error());
  return states;
}

std::optional<std::vector<std::string>> write_layer_states_payload(const doc::Document& drawing) {
  if (drawing.layer_states.empty()) return std::nullopt;
  return prepare_payload_text(encode_layer_states_payload(drawing.layer_states));
}

std::optional<std::vector<doc::LayerState>> parse_layer_states_payload(std::string_view text) {
  if (text.size() > 67'108'864) return std::nullopt;
  auto states = decode_layer_states_payload(text);
  if (!states || states->size() > MAX_PAYLOAD_LAYER_STATES) return std::nullopt;
  return std::move(*states);
}

// ---- plot style tables ----------------------------------------------------

std::string encode_plot_styles_payload(const std::vector<doc::PlotStyleTable>& tables) {
  std::string out = "{\"version\":1,\"tables\":[";
  for (size_t i = 0; i < tables.size(); ++i) {
    if (i) out += ',';
    out += doc::plot_style_table_payload_text(tables[i]);
  }
  out += "]}";
  return out;
}

std::expected<std::vector<doc::PlotStyleTable>, std::string> decode_plot_styles_payload(
    std::string_view text) {
  const auto root = parse_strict(text);
  if (!root) return std::unexpected(root.error());
  const auto version = read_version(*root);
  if (!version) return std::unexpected(version.error());
  if (*version != 1) return std::unexpected(std::string("unsupported version"));
  std::vector<doc::PlotStyleTable> tables;
  const auto it = root->find("tables");
  if (it == root->end()) return tables;
  if (!it->is_array()) return std::unexpected(json::invalid_type(*it, "a sequence").message);
  if (it->size() > MAX_PAYLOAD_PLOT_TABLES) return std::unexpected(std::string("too many tables"));
  for (const auto& t : *it) {
    auto table = doc::plot_style_table_from_payload(t);
    if (!table) return std::unexpected(table.error().message);
    tables.push_back(std::move(*table));
  }
  return tables;
}

std::optional<std::vector<std::string>> write_tables_payload(const doc::Document& drawing) {
  if (drawing.plot_style_tables->empty()) return std::nullopt;
  return prepare_payload_text(encode_plot_styles_payload(*drawing.plot_style_tables));
}

std::optional<std::vector<doc::PlotStyleTable>> parse_plot_styles_payload(std::string_view text) {
  if (text.size() > 67'108'864) return std::nullopt;
  auto tables = decode_plot_styles_payload(text);
  if (!tables) return std::nullopt;
  std::vector<doc::PlotStyleTable> out;
  for (auto& t : *tables) {
    doc::PlotStyleTable normal = doc::PlotStyleTable::normalize(std::move(t));
    if (!normal.name.empty()) out.push_back(std::move(normal));
  }
  return out;
}

// ---- annotation -----------------------------------------------------------

std::string encode_annotation_payload(const AnnoPayload& p) {
  std::string out;
  json::TextWriter w(out);
  json::write_value(w, p);
  return out;
}

std::expected<AnnoPayload, std::string> decode_annotation_payload(std::string_view text) {
  const auto root = parse_strict(text);
  if (!root) return std::unexpected(root.error());
  AnnoPayload p;
  if (auto st = json::read_value(*root, p); !st) return std::unexpected(st.error().message);
  return p;
}

namespace {

bool annotation_kind(doc::EntityKindId k) {
  using K = doc::EntityKindId;
  return k == K::Text || k == K::MText || k == K::Insert || k == K::Dimension || k == K::MLeader ||
         k == K::Hatch;
}

}  // namespace

std::optional<std::vector<std::string>> write_annotation_payload(const doc::Document& drawing) {
  AnnoPayload p;
  const auto* canno = drawing.header.get("CANNOSCALE");
  p.cannoscale = canno && canno->kind() == doc::HeaderValue::Kind::Text
                     ? std::get<std::string>(canno->value)
                     : std::string("1:1");
  const auto* visible = drawing.header.get("ANNOALLVISIBLE");
  const auto vis = visible ? visible->as_int() : std::nullopt;
  p.annoallvisible = vis.value_or(1);
  for (const auto& [name, block] : drawing.blocks)
    if (block.annotative) p.blocks.push_back(name);
  const auto collect = [&](const doc::EntitySpace& space) {
    for (const auto& e : space)
      if (annotation_kind(e->kind_id()) && !e->props.annoScales.empty())
        p.objects.push_back(AnnoObject{e->handle.to_hex(), e->props.annoScales.vec()});
  };
  collect(drawing.model_space);
  for (const auto& layout : drawing.layouts) collect(layout.space);
  if (p.cannoscale == "1:1" && p.annoallvisible == 1 && p.blocks.empty() && p.objects.empty())
    return std::nullopt;
  return prepare_payload_text(encode_annotation_payload(p));
}

std::optional<AnnoPayload> parse_annotation_payload(std::string_view text) {
  if (text.size() > 67'108'864) return std::nullopt;
  auto p = decode_annotation_payload(text);
  if (!p || p->version != 1 || p->blocks.size() > MAX_PAYLOAD_ANNO_ITEMS ||
      p->objects.size() > MAX_PAYLOAD_ANNO_ITEMS)
    return std::nullopt;
  return std::move(*p);
}

void apply_annotation_payload(doc::Document& drawing, const AnnoPayload& p) {
  if (p.cannoscale && !is_blank(*p.cannoscale) && p.cannoscale->size() < 256)
    drawing.header.set("CANNOSCALE", doc::HeaderValue::text(*p.cannoscale));
  if (p.annoallvisible)
    drawing.header.set("ANNOALLVISIBLE", doc::HeaderValue::integer(*p.annoallvisible != 0 ? 1 : 0));
  std::unordered_map<std::string, std::string> by_upper;
  for (const auto& [name, block] : drawing.blocks) by_upper[ascii_upper(name)] = name;
  for (const auto& name : p.blocks) {
    const auto it = by_upper.find(ascii_upper(name));
    if (it != by_upper.end()) drawing.blocks.at(it->second).annotative = true;
  }
  for (const auto& object : p.objects) {
    const auto h = doc::Handle::parse_hex(object.handle);
    if (!h) continue;
    std::vector<doc::AnnoScale> kept;
    for (const auto& s : object.scales) {
      const double ratio = s.drawingUnits / s.paperUnits;
      if (!(s.paperUnits > 0.0) || !(s.drawingUnits > 0.0) || !std::isfinite(s.paperUnits) ||
          !std::isfinite(s.drawingUnits) || !std::isfinite(ratio) || !(ratio > 0.0))
        continue;
      if (is_blank(s.name) || kept.size() >= 1000) continue;
      bool seen = false;
      for (const auto& k : kept) seen = seen || doc::ascii_iequals(k.name, s.name);
      if (!seen) kept.push_back(s);
    }
    const auto set = [&](doc::Entity& e) { e.props.annoScales = kept; };
    if (!drawing.model_space.find_mut(*h, set)) {
      for (auto& layout : drawing.layouts)
        if (layout.space.find_mut(*h, set)) break;
    }
  }
}

}  // namespace tessary::io
