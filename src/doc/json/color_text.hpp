#pragma once
// The colour's tagged form in direct JSON text, and its reading from JSON
// text, where a key given twice is refused.

#include <expected>
#include <string_view>

#include "color/color.hpp"
#include "doc/json/errors.hpp"
#include "doc/json/text_writer.hpp"

namespace tessary::json {

// {"kind":...} with "value" only for index and true colours, no spaces.
void write_color_json(TextWriter& w, const color::Color& c);
std::expected<color::Color, Error> color_from_json_text(std::string_view text);

}  // namespace tessary::json
