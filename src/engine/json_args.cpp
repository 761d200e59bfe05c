#include "engine/json_args.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "doc/json/tree.hpp"
#include "engine/point_input.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

const nlohmann::json* find_arg(const nlohmann::json& args, std::string_view name) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(name);
  return it == args.end() ? nullptr : &*it;
}

std::optional<double> finite_number(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<doc::Handle> handle_value(const nlohmann::json& value) {
  if (value.is_string()) return doc::Handle::parse_hex(value.get_ref<const std::string&>());
  if (value.is_number_unsigned()) return doc::Handle{value.get<uint64_t>()};
  // A non-negative integer read back as signed is still a handle number.
  if (value.is_number_integer() && value.get<int64_t>() >= 0)
    return doc::Handle{static_cast<uint64_t>(value.get<int64_t>())};
  return std::nullopt;
}

CommandError not_a_handle(std::string_view name, const nlohmann::json& value) {
  return CommandError::message("`" + std::string(name) + "`: " + json::to_text(value) +
                               " is not an object handle (a hex string such as \"1A2\")");
}

}  // namespace

std::optional<geom::Vec2> parse_point_value(const nlohmann::json& value) {
  if (value.is_string()) {
    auto typed =
        parse_point_input(trim_blanks(value.get_ref<const std::string&>()), geom::Vec2{0, 0});
    if (!typed) return std::nullopt;
    return typed->point;
  }
  std::optional<double> x, y;
  if (value.is_array()) {
    if (value.size() < 2) return std::nullopt;
    x = finite_number(value[0]);
    y = finite_number(value[1]);
  } else if (value.is_object()) {
    auto ix = value.find("x");
    auto iy = value.find("y");
    if (ix == value.end() || iy == value.end()) return std::nullopt;
    x = finite_number(*ix);
    y = finite_number(*iy);
  }
  if (!x || !y) return std::nullopt;
  return geom::Vec2{*x, *y};
}

std::optional<geom::Vec2> point_arg(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* value = find_arg(args, name);
  return value ? parse_point_value(*value) : std::nullopt;
}

std::expected<geom::Vec2, CommandError> require_point_arg(std::string_view command_id,
                                                          const nlohmann::json& args,
                                                          std::string_view name) {
  if (auto p = point_arg(args, name)) return *p;
  return std::unexpected(CommandError::invalid_params_owned(
      command_id, "`" + std::string(name) + "` ([x, y]) is required"));
}

std::optional<std::vector<geom::Vec2>> points_arg(const nlohmann::json& args,
                                                  std::string_view name) {
  const nlohmann::json* value = find_arg(args, name);
  if (!value || !value->is_array()) return std::nullopt;
  std::vector<geom::Vec2> points;
  points.reserve(value->size());
  for (const nlohmann::json& element : *value) {
    auto p = parse_point_value(element);
    if (!p) return std::nullopt;
    points.push_back(*p);
  }
  return points;
}

double number_arg_or(const nlohmann::json& args, std::string_view name, double fallback) {
  const nlohmann::json* value = find_arg(args, name);
  if (!value) return fallback;
  return finite_number(*value).value_or(fallback);
}

std::expected<double, CommandError> require_number_arg(std::string_view command_id,
                                                       const nlohmann::json& args,
                                                       std::string_view name) {
  if (const nlohmann::json* value = find_arg(args, name))
    if (auto v = finite_number(*value)) return *v;
  return std::unexpected(CommandError::invalid_params_owned(
      command_id, "`" + std::string(name) + "` (number) is required"));
}

bool arg_bool_or(const nlohmann::json& args, std::string_view name, bool fallback) {
  const nlohmann::json* value = find_arg(args, name);
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::optional<std::string_view> arg_str(const nlohmann::json& args, std::string_view name) {
  const nlohmann::json* value = find_arg(args, name);
  if (!value || !value->is_string()) return std::nullopt;
  return std::string_view(value->get_ref<const std::string&>());
}

std::expected<std::vector<doc::Handle>, CommandError> parse_handles_arg(
    const Session& session, const nlohmann::json& args) {
  if (const nlohmann::json* list = find_arg(args, "handles"); list && !list->is_null()) {
    if (!list->is_array())
      return std::unexpected(CommandError::message(
          "`handles` must be an array of object handles, got " + list->dump()));
    std::vector<doc::Handle> handles;
    handles.reserve(list->size());
    for (const nlohmann::json& element : *list) {
      auto h = handle_value(element);
      if (!h) return std::unexpected(not_a_handle("handles", element));
      handles.push_back(*h);
    }
    return handles;
  }
  if (const nlohmann::json* one = find_arg(args, "handle"); one && !one->is_null()) {
    auto h = handle_value(*one);
    if (!h) return std::unexpected(not_a_handle("handle", *one));
    return std::vector<doc::Handle>{*h};
  }
  return session.selection();
}

std::vector<geom::Vec2> dedup_points(const std::vector<geom::Vec2>& points) {
  std::vector<geom::Vec2> kept;
  kept.reserve(points.size());
  for (const geom::Vec2& p : points)
    if (kept.empty() || std::hypot(p.x - kept.back().x, p.y - kept.back().y) > 1e-12)
      kept.push_back(p);
  return kept;
}

CommandError invalid_option_keyword() { return CommandError::message("Invalid option keyword."); }

}  // namespace tessary::engine
