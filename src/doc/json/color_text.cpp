#include "doc/json/color_text.hpp"

#include <nlohmann/json.hpp>

#include "doc/json/color_json.hpp"
#include "doc/json/reader.hpp"

namespace tessary::json {

void write_color_json(TextWriter& w, const color::Color& c) {
  w.begin_object();
  switch (c.kind()) {
    case color::Color::Kind::ByLayer:
      w.key("kind").string("byLayer");
      break;
    case color::Color::Kind::ByBlock:
      w.key("kind").string("byBlock");
      break;
    case color::Color::Kind::Index:
      w.key("kind").string("index").key("value").unsigned_integer(*c.index_value());
      break;
    case color::Color::Kind::Rgb: {
      const color::Rgb rgb = *c.rgb_value();
      w.key("kind").string("true").key("value").begin_array();
      w.unsigned_integer(rgb.r).unsigned_integer(rgb.g).unsigned_integer(rgb.b).end_array();
      break;
    }
  }
  w.end_object();
}

std::expected<color::Color, Error> color_from_json_text(std::string_view text) {
  auto tree = parse(text, {.reject_duplicates = true});
  if (!tree) return std::unexpected(tree.error());
  return color_from_json(*tree);
}

}  // namespace tessary::json
