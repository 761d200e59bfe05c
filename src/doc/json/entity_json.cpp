#include "doc/json/entity_json.hpp"

#include "doc/json/entity_records.hpp"

namespace tessary::json {

namespace {

template <size_t I = 0>
std::expected<doc::EntityKind, Error> read_kind(size_t index, const Value& value) {
  if constexpr (I < doc::ENTITY_KIND_COUNT) {
    if (index == I) {
      using T = doc::EntityKindType<I>;
      T record{};
      ReadVisitor v{value, std::nullopt};
      Fields<T>::visit(v, record);
      if (v.error) return std::unexpected(*v.error);
      return doc::EntityKind(std::in_place_index<I>, std::move(record));
    }
    return read_kind<I + 1>(index, value);
  } else {
    return std::unexpected(Error{"no such entity kind"});
  }
}

std::string_view tag_of(const doc::EntityKind& kind) {
  return doc::kind_json_type(static_cast<doc::EntityKindId>(kind.index()));
}

}  // namespace

nlohmann::json entity_kind_to_json(const doc::EntityKind& kind) {
  return doc::visit(
      [&](const auto& record) {
        using T = std::decay_t<decltype(record)>;
        Value obj = Value::object();
        obj["type"] = tag_of(kind);
        TreeVisitor v{obj};
        Fields<T>::visit(v, record);
        return obj;
      },
      kind);
}

void write_entity_kind_json(std::string& out, const doc::EntityKind& kind) {
  TextWriter w(out);
  w.begin_object().key("type").string(tag_of(kind));
  doc::visit(
      [&](const auto& record) {
        using T = std::decay_t<decltype(record)>;
        TextVisitor v{w};
        Fields<T>::visit(v, record);
      },
      kind);
  w.end_object();
}

std::expected<doc::EntityKind, Error> entity_kind_from_json(const nlohmann::json& value) {
  if (!value.is_object())
    return std::unexpected(invalid_type(value, "internally tagged enum EntityKind"));
  auto type = value.find("type");
  if (type == value.end()) return std::unexpected(missing_field("type"));
  if (!type->is_string()) return std::unexpected(invalid_type(*type, "variant identifier"));
  const std::string& tag = type->get_ref<const std::string&>();
  std::array<std::string_view, doc::ENTITY_KIND_COUNT> tags;
  for (size_t i = 0; i < doc::ENTITY_KIND_COUNT; ++i) {
    tags[i] = doc::kind_json_type(static_cast<doc::EntityKindId>(i));
    if (tags[i] == tag) return read_kind(i, value);
  }
  return std::unexpected(unknown_variant(tag, tags));
}

}  // namespace tessary::json
