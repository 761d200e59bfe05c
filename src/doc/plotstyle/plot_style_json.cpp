// The file form of plot style tables: one JSON object with the marker key
// "tessaryPlotStyleTable" holding the format version.

#include <array>
#include <span>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "doc/json/color_json.hpp"
#include "doc/json/reader.hpp"
#include "doc/json/scalar_json.hpp"
#include "doc/plotstyle/plot_style_table.hpp"

namespace tessary::doc {

namespace {

using Json = nlohmann::json;
using json::Error;

constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr const char* kMarker = "tessaryPlotStyleTable";
constexpr int64_t kFormatVersion = 1;

constexpr std::array<std::string_view, 2> kKindNames = {"colorDependent", "named"};
constexpr std::array<std::string_view, 5> kEndNames = {"object", "butt", "square", "round",
                                                       "diamond"};
constexpr std::array<std::string_view, 5> kJoinNames = {"object", "miter", "bevel", "round",
                                                        "diamond"};
constexpr std::array<std::string_view, 10> kFillNames = {
    "object",         "solid",     "checkerboard", "crosshatch", "diamonds",
    "horizontalBars", "slantLeft", "slantRight",   "squareDots", "verticalBars"};

// A name as a string, or an object whose one key is the name with null.
template <typename E>
std::expected<E, Error> enum_from_json(const Json& v, std::span<const std::string_view> names) {
  const std::string* name = nullptr;
  if (v.is_string()) {
    name = &v.get_ref<const std::string&>();
  } else if (v.is_object()) {
    if (v.size() != 1) return std::unexpected(json::invalid_value(v, "map with a single key"));
    if (!v.begin().value().is_null())
      return std::unexpected(json::invalid_type(v.begin().value(), "unit"));
    name = &v.begin().key();
  } else {
    return std::unexpected(json::invalid_type(v, "string or map"));
  }
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == *name) return static_cast<E>(i);
  }
  return std::unexpected(json::unknown_variant(*name, names));
}

// Reads the fields of a record given as an object (by key) or as an array of
// its values in key order; `read(i, value)` reads field i.
template <typename Read>
std::expected<void, Error> read_record(const Json& v, std::span<const char* const> keys,
                                       std::string_view what, Read read) {
  if (v.is_object()) {
    for (size_t i = 0; i < keys.size(); ++i) {
      const auto it = v.find(keys[i]);
      if (it == v.end()) continue;
      if (auto ok = read(i, *it); !ok) return ok;
    }
    return {};
  }
  if (v.is_array()) {
    if (v.size() > keys.size())
      return std::unexpected(json::invalid_length(v.size(), "fewer elements in array"));
    for (size_t i = 0; i < v.size(); ++i) {
      if (auto ok = read(i, v[i]); !ok) return ok;
    }
    return {};
  }
  return std::unexpected(json::invalid_type(v, what));
}

using json::read_into;

template <typename T, typename Read>
std::expected<void, Error> assign_optional(std::optional<T>& target, const Json& v, Read read) {
  if (v.is_null()) {
    target.reset();
    return {};
  }
  return read_into(target, read(v));
}

constexpr const char* kStyleKeys[] = {"name",     "description", "color", "grayscale", "screening",
                                      "linetype", "lineweight",  "end",   "join",      "fill"};
constexpr const char* kTableKeys[] = {"name", "description", "kind", "styles"};

std::expected<PlotStyle, Error> style_from_json(const Json& v) {
  PlotStyle s;
  auto ok = read_record(v, kStyleKeys, "struct PlotStyle",
                        [&](size_t i, const Json& f) -> std::expected<void, Error> {
                          switch (i) {
                            case 0:
                              return read_into(s.name, json::string_from_json(f));
                            case 1:
                              return read_into(s.description, json::string_from_json(f));
                            case 2:
                              return read_into(s.color, json::read_optional_rgb(f));
                            case 3:
                              return read_into(s.grayscale, json::bool_from_json(f));
                            case 4:
                              return read_into(s.screening, json::u8_from_json(f));
                            case 5:
                              return assign_optional(s.linetype, f, json::string_from_json);
                            case 6:
                              return assign_optional(s.lineweight, f, json::u16_from_json);
                            case 7:
                              return read_into(s.end, enum_from_json<EndStyle>(f, kEndNames));
                            case 8:
                              return read_into(s.join, enum_from_json<JoinStyle>(f, kJoinNames));
                            default:
                              return read_into(s.fill, enum_from_json<FillStyle>(f, kFillNames));
                          }
                        });
  if (!ok) return std::unexpected(ok.error());
  return s;
}

std::expected<std::vector<PlotStyle>, Error> styles_from_json(const Json& v) {
  if (!v.is_array()) return std::unexpected(json::invalid_type(v, "a sequence"));
  std::vector<PlotStyle> styles;
  styles.reserve(v.size());
  for (const Json& e : v) {
    auto s = style_from_json(e);
    if (!s) return std::unexpected(s.error());
    styles.push_back(std::move(*s));
  }
  return styles;
}

std::expected<PlotStyleTable, Error> table_from_json(const Json& v) {
  PlotStyleTable t;
  auto ok =
      read_record(v, kTableKeys, "struct PlotStyleTable",
                  [&](size_t i, const Json& f) -> std::expected<void, Error> {
                    switch (i) {
                      case 0:
                        return read_into(t.name, json::string_from_json(f));
                      case 1:
                        return read_into(t.description, json::string_from_json(f));
                      case 2:
                        return read_into(t.kind, enum_from_json<PlotStyleKind>(f, kKindNames));
                      default:
                        return read_into(t.styles, styles_from_json(f));
                    }
                  });
  if (!ok) return std::unexpected(ok.error());
  return t;
}

Json style_to_json(const PlotStyle& s) {
  Json o = Json::object();
  o["name"] = s.name;
  if (!s.description.empty()) o["description"] = s.description;
  if (s.color) o["color"] = json::optional_rgb_to_json(s.color);
  if (s.grayscale) o["grayscale"] = true;
  if (s.screening < 100) o["screening"] = s.screening;
  if (s.linetype) o["linetype"] = *s.linetype;
  if (s.lineweight) o["lineweight"] = *s.lineweight;
  if (s.end != EndStyle::object) o["end"] = kEndNames[static_cast<size_t>(s.end)];
  if (s.join != JoinStyle::object) o["join"] = kJoinNames[static_cast<size_t>(s.join)];
  if (s.fill != FillStyle::object) o["fill"] = kFillNames[static_cast<size_t>(s.fill)];
  return o;
}

}  // namespace

std::expected<PlotStyleTable, doc::Error> PlotStyleTable::from_json(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes)
    return std::unexpected(doc::Error{"the plot style table file is too large"});
  auto parsed = json::parse(bytes);
  if (!parsed)
    return std::unexpected(doc::Error{"not a Tessary plot style table: " + parsed.error().message});
  const Json& root = *parsed;
  const auto marker = root.is_object() ? root.find(kMarker) : root.end();
  const bool has_version = root.is_object() && marker != root.end() &&
                           (marker->is_number_unsigned() ||
                            (marker->is_number_integer() && marker->get<int64_t>() >= 0));
  if (!has_version) {
    return std::unexpected(
        doc::Error{fmt::format("not a Tessary plot style table (no `{}`)", kMarker)});
  }
  const uint64_t version = marker->get<uint64_t>();
  if (version > kFormatVersion) {
    return std::unexpected(doc::Error{fmt::format(
        "plot style table format version {} is newer than this Tessary reads", version)});
  }
  if (version < kFormatVersion) {
    return std::unexpected(doc::Error{
        fmt::format("plot style table format version {} is not one this Tessary reads", version)});
  }
  auto table = table_from_json(root);
  if (!table) return std::unexpected(doc::Error{"bad plot style table: " + table.error().message});
  return normalize(std::move(*table));
}

std::string plot_style_table_payload_text(const PlotStyleTable& table) {
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  o["name"] = table.name;
  o["description"] = table.description;
  o["kind"] = kKindNames[static_cast<size_t>(table.kind)];
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const PlotStyle& s : table.styles) {
    // The style's keys in declared order, as the sorted tree cannot give them.
    const Json sorted = style_to_json(s);
    nlohmann::ordered_json style = nlohmann::ordered_json::object();
    for (const char* key : kStyleKeys)
      if (const auto it = sorted.find(key); it != sorted.end()) style[key] = *it;
    list.push_back(std::move(style));
  }
  o["styles"] = std::move(list);
  return o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::expected<PlotStyleTable, json::Error> plot_style_table_from_payload(const Json& value) {
  return table_from_json(value);
}

std::string PlotStyleTable::to_json() const {
  Json o = Json::object();
  o["name"] = name;
  o["description"] = description;
  o["kind"] = kKindNames[static_cast<size_t>(kind)];
  Json list = Json::array();
  for (const PlotStyle& s : styles) list.push_back(style_to_json(s));
  o["styles"] = std::move(list);
  o[kMarker] = kFormatVersion;
  // Damaged UTF-8 in a name is written as replacement characters rather than
  // losing the whole file.
  return o.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tessary::doc
