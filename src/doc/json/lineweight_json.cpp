#include "doc/json/lineweight_json.hpp"

#include <nlohmann/json.hpp>

#include "doc/json/reader.hpp"

namespace tessary::json {

namespace {

constexpr std::string_view kNames[] = {"byLayer", "byBlock", "default", "mm100"};

std::expected<doc::Lineweight, Error> unit_case(std::string_view name) {
  if (name == "byLayer") return doc::Lineweight::by_layer();
  if (name == "byBlock") return doc::Lineweight::by_block();
  return doc::Lineweight::default_width();
}

}  // namespace

nlohmann::json lineweight_to_json(const doc::Lineweight& lw) {
  switch (lw.kind()) {
    case doc::Lineweight::Kind::ByLayer:
      return "byLayer";
    case doc::Lineweight::Kind::ByBlock:
      return "byBlock";
    case doc::Lineweight::Kind::Default:
      return "default";
    case doc::Lineweight::Kind::Mm100:
      break;
  }
  nlohmann::json o = nlohmann::json::object();
  o["mm100"] = std::get<doc::Lineweight::Mm100>(lw.value).value;
  return o;
}

void write_lineweight_json(TextWriter& w, const doc::Lineweight& lw) {
  switch (lw.kind()) {
    case doc::Lineweight::Kind::ByLayer:
      w.string("byLayer");
      return;
    case doc::Lineweight::Kind::ByBlock:
      w.string("byBlock");
      return;
    case doc::Lineweight::Kind::Default:
      w.string("default");
      return;
    case doc::Lineweight::Kind::Mm100:
      break;
  }
  w.begin_object()
      .key("mm100")
      .unsigned_integer(std::get<doc::Lineweight::Mm100>(lw.value).value)
      .end_object();
}

std::expected<doc::Lineweight, Error> lineweight_from_json(const nlohmann::json& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "mm100") return std::unexpected(invalid_type_text("unit variant", "newtype variant"));
    if (s == "byLayer" || s == "byBlock" || s == "default") return unit_case(s);
    return std::unexpected(unknown_variant(s, kNames));
  }
  if (v.is_object()) {
    if (v.size() != 1) return std::unexpected(invalid_value(v, "map with a single key"));
    const auto first = v.begin();
    const std::string& name = first.key();
    const nlohmann::json& content = first.value();
    if (name == "mm100") {
      if (content.is_number_unsigned() ||
          (content.is_number_integer() && content.get<int64_t>() >= 0)) {
        const uint64_t n = content.get<uint64_t>();
        if (n > 65535) return std::unexpected(invalid_value(content, "u16"));
        return doc::Lineweight::mm100(static_cast<uint16_t>(n));
      }
      return std::unexpected(invalid_type(content, "u16"));
    }
    if (name == "byLayer" || name == "byBlock" || name == "default") {
      if (!content.is_null()) return std::unexpected(invalid_type(content, "unit"));
      return unit_case(name);
    }
    return std::unexpected(unknown_variant(name, kNames));
  }
  return std::unexpected(invalid_type(v, "string or map"));
}

std::expected<doc::Lineweight, Error> lineweight_from_json_text(std::string_view text) {
  auto tree = parse(text);
  if (!tree) return std::unexpected(tree.error());
  return lineweight_from_json(*tree);
}

}  // namespace tessary::json
