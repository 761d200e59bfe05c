#pragma once
// The JSON forms of points and handles: a 3-component point is
// {"x","y","z"} and a 2-component point {"x","y"}, keys in that order in both
// renderings; a handle held inside a record is a decimal unsigned integer,
// and a handle in a command result upper-case hexadecimal text.

#include <expected>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "doc/handle.hpp"
#include "doc/json/errors.hpp"
#include "doc/json/text_writer.hpp"
#include "geom/vec.hpp"

namespace tessary::json {

nlohmann::json to_json(const geom::Vec2& p);
nlohmann::json to_json(const geom::Point3& p);
void write_json(TextWriter& w, const geom::Vec2& p);
void write_json(TextWriter& w, const geom::Point3& p);

// Any JSON number; anything else is refused as an invalid type expecting "f64".
std::expected<double, Error> real_from_json(const nlohmann::json& v);
std::expected<geom::Vec2, Error> vec2_from_json(const nlohmann::json& v);
std::expected<geom::Point3, Error> point3_from_json(const nlohmann::json& v);

nlohmann::json handle_to_json(doc::Handle h);
std::expected<doc::Handle, Error> handle_from_json(const nlohmann::json& v);
// The form of a handle in command results: "2A".
std::string handle_result_text(doc::Handle h);

}  // namespace tessary::json
