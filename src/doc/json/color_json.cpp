#include "doc/json/color_json.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "color/hex_digit.hpp"
#include "color/white_space.hpp"
#include "doc/json/scalar_json.hpp"

namespace tessary::json {

namespace {

using Json = nlohmann::json;

constexpr const char* kColorExpected = "adjacently tagged enum Color";

std::expected<color::Color, Error> color_of_kind(const std::string& kind, const Json* content) {
  if (kind == "byLayer" || kind == "byBlock") {
    if (content && !content->is_null()) return std::unexpected(invalid_type(*content, "unit"));
    return kind == "byLayer" ? color::Color::by_layer() : color::Color::by_block();
  }
  if (kind == "index") {
    if (!content) return std::unexpected(missing_field("value"));
    auto n = u8_from_json(*content);
    if (!n) return std::unexpected(n.error());
    return color::Color::index(*n);
  }
  if (kind == "true") {
    if (!content) return std::unexpected(missing_field("value"));
    auto rgb = rgb_from_json(*content);
    if (!rgb) return std::unexpected(rgb.error());
    return color::Color::rgb(*rgb);
  }
  return std::unexpected(unknown_variant(kind, {"byLayer", "byBlock", "index", "true"}));
}

std::string_view strip_hashes(std::string_view s) {
  while (s.starts_with('#')) s.remove_prefix(1);
  return s;
}

}  // namespace

Json color_to_json(const color::Color& color) {
  Json out = Json::object();
  switch (color.kind()) {
    case color::Color::Kind::ByLayer:
      out["kind"] = "byLayer";
      break;
    case color::Color::Kind::ByBlock:
      out["kind"] = "byBlock";
      break;
    case color::Color::Kind::Index:
      out["kind"] = "index";
      out["value"] = *color.index_value();
      break;
    case color::Color::Kind::Rgb:
      out["kind"] = "true";
      out["value"] = rgb_to_json(*color.rgb_value());
      break;
  }
  return out;
}

std::expected<color::Color, Error> color_from_json(const Json& value) {
  if (value.is_object()) {
    const auto kind = value.find("kind");
    if (kind == value.end()) return std::unexpected(missing_field("kind"));
    if (!kind->is_string()) return std::unexpected(invalid_type(*kind, "variant identifier"));
    const auto content = value.find("value");
    return color_of_kind(kind->get<std::string>(), content == value.end() ? nullptr : &*content);
  }
  if (value.is_array()) {
    if (value.size() != 2)
      return std::unexpected(invalid_length(value.size(), "tuple of 2 elements"));
    if (!value[0].is_string()) return std::unexpected(invalid_type(value[0], "variant identifier"));
    return color_of_kind(value[0].get<std::string>(), &value[1]);
  }
  return std::unexpected(invalid_type(value, kColorExpected));
}

Json rgb_to_json(const color::Rgb& rgb) { return Json::array({rgb.r, rgb.g, rgb.b}); }

std::expected<color::Rgb, Error> rgb_from_json(const Json& value) {
  if (!value.is_array()) return std::unexpected(invalid_type(value, "tuple struct Rgb"));
  if (value.size() != 3)
    return std::unexpected(invalid_length(value.size(), "tuple struct Rgb with 3 elements"));
  uint8_t parts[3];
  for (size_t i = 0; i < 3; ++i) {
    auto v = u8_from_json(value[i]);
    if (!v) return std::unexpected(v.error());
    parts[i] = *v;
  }
  return color::Rgb{parts[0], parts[1], parts[2]};
}

Json optional_rgb_to_json(const std::optional<color::Rgb>& rgb) {
  if (!rgb) return nullptr;
  return fmt::format("#{:02x}{:02x}{:02x}", rgb->r, rgb->g, rgb->b);
}

std::expected<std::optional<color::Rgb>, Error> read_optional_rgb(const Json& value) {
  if (value.is_null()) return std::optional<color::Rgb>{};
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const std::string_view s = strip_hashes(color::trim_white_space(strip_hashes(text)));
    int d[6];
    bool ok = s.size() == 6;
    for (size_t i = 0; ok && i < 6; ++i) {
      d[i] = color::hex_digit_value(s[i]);
      ok = d[i] >= 0;
    }
    if (!ok) return std::unexpected(Error{"colour must be \"#rrggbb\""});
    return color::Rgb{static_cast<uint8_t>(d[0] * 16 + d[1]),
                      static_cast<uint8_t>(d[2] * 16 + d[3]),
                      static_cast<uint8_t>(d[4] * 16 + d[5])};
  }
  if (auto rgb = rgb_from_json(value)) return std::optional<color::Rgb>{*rgb};
  return std::unexpected(Error{"data did not match any variant of untagged enum Any"});
}

}  // namespace tessary::json
