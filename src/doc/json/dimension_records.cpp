#include "doc/json/dimension_records.hpp"

namespace tessary::json {

namespace {

// The one key of a case with data, and its content.
struct TaggedCase {
  std::string name;
  const Value* content = nullptr;
};

std::expected<TaggedCase, Error> tagged_case(const Value& v) {
  if (v.is_string()) return TaggedCase{v.get<std::string>(), nullptr};
  if (v.is_object()) {
    if (v.size() != 1) return std::unexpected(invalid_value(v, "map with a single key"));
    return TaggedCase{v.begin().key(), &v.begin().value()};
  }
  return std::unexpected(invalid_type(v, "string or map"));
}

Status unit_case(const TaggedCase& c) {
  if (c.content && !c.content->is_null()) return std::unexpected(invalid_type(*c.content, "unit"));
  return {};
}

// Values kept by the dimension as held by the drawing: JSON with its own key order.
Value to_sorted(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::ordered_json::value_t::object: {
      Value o = Value::object();
      for (const auto& [k, item] : j.items()) o[k] = to_sorted(item);
      return o;
    }
    case nlohmann::ordered_json::value_t::array: {
      Value a = Value::array();
      for (const auto& item : j) a.push_back(to_sorted(item));
      return a;
    }
    case nlohmann::ordered_json::value_t::boolean:
      return j.get<bool>();
    case nlohmann::ordered_json::value_t::number_integer:
      return j.get<int64_t>();
    case nlohmann::ordered_json::value_t::number_unsigned:
      return j.get<uint64_t>();
    case nlohmann::ordered_json::value_t::number_float:
      return real(j.get<double>());
    case nlohmann::ordered_json::value_t::string:
      return j.get<std::string>();
    default:
      return nullptr;
  }
}

nlohmann::ordered_json to_ordered(const Value& j) {
  switch (j.type()) {
    case Value::value_t::object: {
      nlohmann::ordered_json o = nlohmann::ordered_json::object();
      for (const auto& [k, item] : j.items()) o[k] = to_ordered(item);
      return o;
    }
    case Value::value_t::array: {
      nlohmann::ordered_json a = nlohmann::ordered_json::array();
      for (const auto& item : j) a.push_back(to_ordered(item));
      return a;
    }
    case Value::value_t::boolean:
      return j.get<bool>();
    case Value::value_t::number_integer:
      return j.get<int64_t>();
    case Value::value_t::number_unsigned:
      return j.get<uint64_t>();
    case Value::value_t::number_float:
      return j.get<double>();
    case Value::value_t::string:
      return j.get<std::string>();
    default:
      return nullptr;
  }
}

}  // namespace

Value Codec<doc::DimKind>::to_value(const doc::DimKind& k) {
  const size_t i = k.value.index();
  if (auto* lin = std::get_if<doc::DimKind::Linear>(&k.value)) {
    Value o = Value::object();
    o["linear"]["rotation"] = real(lin->rotation);
    return o;
  }
  if (auto* ord = std::get_if<doc::DimKind::Ordinate>(&k.value)) {
    Value o = Value::object();
    o["ordinate"]["x_type"] = ord->x_type;
    return o;
  }
  return Value(names[i]);
}

void Codec<doc::DimKind>::write(TextWriter& w, const doc::DimKind& k) {
  if (auto* lin = std::get_if<doc::DimKind::Linear>(&k.value)) {
    w.begin_object()
        .key("linear")
        .begin_object()
        .key("rotation")
        .real(lin->rotation)
        .end_object()
        .end_object();
  } else if (auto* ord = std::get_if<doc::DimKind::Ordinate>(&k.value)) {
    w.begin_object()
        .key("ordinate")
        .begin_object()
        .key("x_type")
        .boolean(ord->x_type)
        .end_object()
        .end_object();
  } else {
    w.string(names[k.value.index()]);
  }
}

Status Codec<doc::DimKind>::read(const Value& v, doc::DimKind& k) {
  auto c = tagged_case(v);
  if (!c) return std::unexpected(c.error());
  if (c->name == "linear") {
    doc::DimKind::Linear lin;
    if (!c->content) return std::unexpected(invalid_type_text("unit variant", "struct variant"));
    if (!c->content->is_object())
      return std::unexpected(invalid_type(*c->content, "struct variant"));
    auto it = c->content->find("rotation");
    if (it == c->content->end()) return std::unexpected(missing_field("rotation"));
    if (auto st = read_value(*it, lin.rotation); !st) return st;
    k.value = lin;
    return {};
  }
  if (c->name == "ordinate") {
    doc::DimKind::Ordinate ord;
    if (!c->content) return std::unexpected(invalid_type_text("unit variant", "struct variant"));
    if (!c->content->is_object())
      return std::unexpected(invalid_type(*c->content, "struct variant"));
    auto it = c->content->find("x_type");
    if (it == c->content->end()) return std::unexpected(missing_field("x_type"));
    if (auto st = read_value(*it, ord.x_type); !st) return st;
    k.value = ord;
    return {};
  }
  static const std::array<doc::DimKind, 8> kUnit{doc::DimKind{},
                                                 doc::DimKind{doc::DimKind::Aligned{}},
                                                 doc::DimKind{doc::DimKind::Angular{}},
                                                 doc::DimKind{doc::DimKind::Angular3P{}},
                                                 doc::DimKind{doc::DimKind::Diameter{}},
                                                 doc::DimKind{doc::DimKind::Radius{}},
                                                 doc::DimKind{},
                                                 doc::DimKind{doc::DimKind::ArcLength{}}};
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == c->name) {
      if (auto st = unit_case(*c); !st) return st;
      k = kUnit[i];
      return {};
    }
  }
  return std::unexpected(
      unknown_variant(c->name, std::span<const std::string_view>(names.data(), names.size())));
}

Value Codec<doc::DimSnap>::to_value(const doc::DimSnap& s) {
  Value o = Value::object();
  if (auto* c = std::get_if<doc::DimSnap::OnCircle>(&s.value)) {
    o["onCircle"]["angle"] = real(c->angle);
  } else if (auto* x = std::get_if<doc::DimSnap::Intersection>(&s.value)) {
    o["intersection"]["other"] = handle_to_json(x->other);
  } else if (auto* vx = std::get_if<doc::DimSnap::Vertex>(&s.value)) {
    o["vertex"]["index"] = vx->index;
  } else {
    return Value(names[s.value.index()]);
  }
  return o;
}

void Codec<doc::DimSnap>::write(TextWriter& w, const doc::DimSnap& s) {
  if (auto* c = std::get_if<doc::DimSnap::OnCircle>(&s.value)) {
    w.begin_object()
        .key("onCircle")
        .begin_object()
        .key("angle")
        .real(c->angle)
        .end_object()
        .end_object();
  } else if (auto* x = std::get_if<doc::DimSnap::Intersection>(&s.value)) {
    w.begin_object()
        .key("intersection")
        .begin_object()
        .key("other")
        .unsigned_integer(x->other.value);
    w.end_object().end_object();
  } else if (auto* vx = std::get_if<doc::DimSnap::Vertex>(&s.value)) {
    w.begin_object()
        .key("vertex")
        .begin_object()
        .key("index")
        .unsigned_integer(vx->index)
        .end_object()
        .end_object();
  } else {
    w.string(names[s.value.index()]);
  }
}

Status Codec<doc::DimSnap>::read(const Value& v, doc::DimSnap& s) {
  auto c = tagged_case(v);
  if (!c) return std::unexpected(c.error());
  const auto field = [&](const char* key) -> std::expected<const Value*, Error> {
    if (!c->content) return std::unexpected(invalid_type_text("unit variant", "struct variant"));
    if (!c->content->is_object())
      return std::unexpected(invalid_type(*c->content, "struct variant"));
    auto it = c->content->find(key);
    if (it == c->content->end()) return std::unexpected(missing_field(key));
    return &*it;
  };
  if (c->name == "onCircle") {
    auto f = field("angle");
    if (!f) return std::unexpected(f.error());
    doc::DimSnap::OnCircle oc;
    if (auto st = read_value(**f, oc.angle); !st) return st;
    s.value = oc;
    return {};
  }
  if (c->name == "intersection") {
    auto f = field("other");
    if (!f) return std::unexpected(f.error());
    doc::DimSnap::Intersection x;
    if (auto st = read_value(**f, x.other); !st) return st;
    s.value = x;
    return {};
  }
  if (c->name == "vertex") {
    auto f = field("index");
    if (!f) return std::unexpected(f.error());
    doc::DimSnap::Vertex vx;
    if (auto st = read_value(**f, vx.index); !st) return st;
    s.value = vx;
    return {};
  }
  const doc::DimSnap unit[] = {{doc::DimSnap::Start{}},
                               {doc::DimSnap::End{}},
                               {doc::DimSnap::Mid{}},
                               {doc::DimSnap::Center{}}};
  for (size_t i = 0; i < 4; ++i) {
    if (names[i] == c->name) {
      if (auto st = unit_case(*c); !st) return st;
      s = unit[i];
      return {};
    }
  }
  return std::unexpected(
      unknown_variant(c->name, std::span<const std::string_view>(names.data(), names.size())));
}

Value Codec<doc::DimOverrides>::to_value(const doc::DimOverrides& o) {
  Value out = Value::object();
  for (const auto& [name, value] : o) out[name] = to_sorted(value.get());
  return out;
}

void Codec<doc::DimOverrides>::write(TextWriter& w, const doc::DimOverrides& o) {
  w.begin_object();
  for (const auto& [name, value] : o) w.key(name).raw(to_text(to_sorted(value.get())));
  w.end_object();
}

Status Codec<doc::DimOverrides>::read(const Value& v, doc::DimOverrides& o) {
  if (!v.is_object()) return std::unexpected(invalid_type(v, "a map"));
  o.clear();
  for (const auto& [name, item] : v.items()) o.emplace(name, doc::JsonValue(to_ordered(item)));
  return {};
}

}  // namespace tessary::json
