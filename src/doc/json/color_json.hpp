#pragma once
// The JSON forms of colours: the kind-tagged object of a full colour
// ({"kind":"index","value":7}), the [r,g,b] array of a true colour, and the
// "#rrggbb" text of a plain optional true colour such as a plot style's.

#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "color/color.hpp"
#include "doc/json/errors.hpp"

namespace tessary::json {

// "kind" first; "value" only for index and true colours.
nlohmann::json color_to_json(const color::Color& color);
// The tagged object (keys in any order, others skipped) or the two-element
// array [kind, value]; the reader's error text otherwise.
std::expected<color::Color, Error> color_from_json(const nlohmann::json& value);

nlohmann::json rgb_to_json(const color::Rgb& rgb);
// Exactly three integers 0 to 255, written without fraction or exponent.
std::expected<color::Rgb, Error> rgb_from_json(const nlohmann::json& value);

// null, or "#rrggbb" in lower-case digits.
nlohmann::json optional_rgb_to_json(const std::optional<color::Rgb>& rgb);
// null, a "#rrggbb" text (leading "#" and surrounding white space allowed, any
// digit case) or an [r,g,b] array.
std::expected<std::optional<color::Rgb>, Error> read_optional_rgb(const nlohmann::json& value);

}  // namespace tessary::json
