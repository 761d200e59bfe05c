#pragma once
// The lineweight's JSON form: "byLayer", "byBlock", "default" or {"mm100": n},
// and the small enumerations other records write as plain names.

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "doc/entity_props.hpp"
#include "doc/json/errors.hpp"
#include "doc/json/text_writer.hpp"

namespace tessary::json {

nlohmann::json lineweight_to_json(const doc::Lineweight& lw);
void write_lineweight_json(TextWriter& w, const doc::Lineweight& lw);
std::expected<doc::Lineweight, Error> lineweight_from_json(const nlohmann::json& v);
// From JSON text; white space before the value is skipped.
std::expected<doc::Lineweight, Error> lineweight_from_json_text(std::string_view text);

}  // namespace tessary::json
