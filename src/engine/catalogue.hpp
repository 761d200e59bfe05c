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
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/command.hpp"
#include "engine/command_error.hpp"

namespace tessary::engine {

class Session;

using ApiHandler = std::expected<nlohmann::json, CommandError> (*)(Session& session,
                                                                   const nlohmann::json& args);
using CommandConstructor =
    std::expected<std::unique_ptr<Command>, CommandError> (*)(Session& session);
// Available, or the reason it is not.
using AvailabilityCheck = std::expected<void, std::string> (*)(const Session& session);

struct CommandSpec {
  std::optional<std::string_view> shortcut{};
  std::string_view id{};
  std::string_view title{};
  std::span<const std::string_view> menu{};
  std::span<const std::string_view> aliases{};
  std::string_view usage{};
  CommandConstructor constructor = nullptr;
  AvailabilityCheck available = nullptr;
  ApiHandler api = nullptr;
  bool edits_drawing = false;
  bool transparent = false;
};

// Every row, in catalogue order; built on the first call, never changed.
std::span<const CommandSpec> command_catalogue();
// The row whose id equals `id` after ASCII lower-casing; aliases are not searched.
const CommandSpec* find_command_spec(std::string_view id);
const CommandSpec* find_command_spec(std::span<const CommandSpec> rows, std::string_view id);
// The id a typed name runs: an id as it is, else the row of the first alias
// that matches; otherwise the name lower-cased (which then finds no row).
std::string resolve_command_name(std::string_view name);
std::string resolve_command_name(std::span<const CommandSpec> rows, std::string_view name);

// Availability checks shared by the rows.
std::expected<void, std::string> always_available(const Session& session);
std::expected<void, std::string> requires_document(const Session& session);
std::expected<void, std::string> requires_selection(const Session& session);

// One row as seen from a session, for menus and command listings.
struct CommandDescriptor {
  std::string_view id;
  std::string_view title;
  std::vector<std::string_view> menu;
  std::vector<std::string_view> aliases;
  std::string_view usage;
  std::optional<std::string_view> shortcut;
  bool interactive = false;
  bool enabled = true;
  std::optional<std::string> disabled_reason;
};
CommandDescriptor describe_command(const CommandSpec& row, const Session& session);

}  // namespace tessary::engine
