#pragma once
// The readers every JSON handler takes its arguments with, so that all
// commands speak one argument language: a point is a point text, [x, y] or
// {x, y}; an object is a hexadecimal handle text or a non-negative integer;
// no handles means the current selection. Arguments that are not an object
// (null included) count as an object without names.

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "doc/handle.hpp"
#include "engine/command_error.hpp"
#include "geom/vec.hpp"

namespace tessary::engine {

class Session;

// A point text as typed (relative forms from the origin), an array whose
// first two elements are numbers, or an object with numeric x and y; both
// coordinates finite.
std::optional<geom::Vec2> parse_point_value(const nlohmann::json& value);
std::optional<geom::Vec2> point_arg(const nlohmann::json& args, std::string_view name);
std::expected<geom::Vec2, CommandError> require_point_arg(std::string_view command_id,
                                                          const nlohmann::json& args,
                                                          std::string_view name);
// Present only when the value is an array of points (an empty one included).
std::optional<std::vector<geom::Vec2>> points_arg(const nlohmann::json& args,
                                                  std::string_view name);
double number_arg_or(const nlohmann::json& args, std::string_view name, double fallback);
std::expected<double, CommandError> require_number_arg(std::string_view command_id,
                                                       const nlohmann::json& args,
                                                       std::string_view name);
// Only JSON true and false count; anything else gives the fallback.
bool arg_bool_or(const nlohmann::json& args, std::string_view name, bool fallback);
// The text itself, not a copy; none unless the value is a JSON string.
std::optional<std::string_view> arg_str(const nlohmann::json& args, std::string_view name);
// `handles` (an array), else `handle` (one), else the current selection.
std::expected<std::vector<doc::Handle>, CommandError> parse_handles_arg(const Session& session,
                                                                        const nlohmann::json& args);
// Drops each point within 1e-12 of the last one kept.
std::vector<geom::Vec2> dedup_points(const std::vector<geom::Vec2>& points);

// "Invalid option keyword.", the answer to an option word a command does not know.
CommandError invalid_option_keyword();

}  // namespace tessary::engine
