#pragma once
// The command catalogue: one row per command the system knows, built once on
// first use from the rows of the command families.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/command.hpp"
#include "engine/command_error.hpp"

namespace tessary::engine {

class Session;

using ApiHandler = std::expected<nlohmann::json, CommandError> (*)(Session& session, const nlohmann::json& args);
using CommandConstructor = std::expected<std::unique_ptr<Command>, CommandError> (*)(Session& session);
// Available, or the reason it is not.
using AvailabilityCheck = std::expected<void, std::string> (*)(const Session& session);

struct CommandSpec {
  std::optional<std::string_view> shortcut;
  std::string_view id;
  std::string_view title;
  std::span<const std::string_view> menu;
  std::span<const std::string_view> aliases;
  std::string_view usage;
  CommandConstructor constructor = nullptr;
  AvailabilityCheck available = nullptr;
  ApiHandler api = nullptr;
  bool edits_drawing = false;
  bool transparent = false;
};

// Every row, in catalogue order.
std::span<const CommandSpec> command_catalogue();
// The row whose id equals `id` after ASCII lower-casing.
const CommandSpec* find_command_spec(std::string_view id);

}  // namespace tessary::engine
