#include "engine/catalogue.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/cmd/edit/edit_commands.hpp"
#include "engine/cmd/file_commands.hpp"
#include "engine/cmd/lisp/appload.hpp"
#include "engine/lisp_api.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

std::vector<CommandSpec> build_catalogue() {
  std::vector<CommandSpec> rows;
  // The command families append their lists here in catalogue order as they
  // are built; these are the rows present so far.
  for (const CommandSpec& row : cmd::edit_commands()) rows.push_back(row);
  for (const CommandSpec& row : cmd::unavailable_file_rows()) rows.push_back(row);
  rows.push_back(cmd::appload_row());
  rows.push_back(CommandSpec{.id = "lisp",
                             .title = "Evaluate LISP",
                             .usage = kLispUsage,
                             .available = requires_document,
                             .api = lisp_api});
  return rows;
}

}  // namespace

std::span<const CommandSpec> command_catalogue() {
  static const std::vector<CommandSpec> rows = build_catalogue();
  return rows;
}

const CommandSpec* find_command_spec(std::string_view id) {
  return find_command_spec(command_catalogue(), id);
}

const CommandSpec* find_command_spec(std::span<const CommandSpec> rows, std::string_view id) {
  const std::string lowered = ascii_lower(id);
  for (const CommandSpec& row : rows)
    if (row.id == lowered) return &row;
  return nullptr;
}

std::string resolve_command_name(std::span<const CommandSpec> rows, std::string_view name) {
  std::string lowered = ascii_lower(name);
  if (find_command_spec(rows, lowered)) return lowered;
  // The user's alias table (loaded from alias files) is consulted here once
  // the alias-file commands exist.
  for (const CommandSpec& row : rows)
    for (std::string_view alias : row.aliases)
      if (doc::ascii_iequals(alias, lowered)) return std::string(row.id);
  return lowered;
}

std::string resolve_command_name(std::string_view name) {
  return resolve_command_name(command_catalogue(), name);
}

std::expected<void, std::string> always_available(const Session&) { return {}; }

std::expected<void, std::string> requires_document(const Session& session) {
  if (!session.active()) return std::unexpected(std::string("no drawing open"));
  return {};
}

std::expected<void, std::string> requires_selection(const Session& session) {
  const OpenDocument* doc = session.active();
  if (!doc) return std::unexpected(std::string("no drawing open"));
  if (doc->selection.empty()) return std::unexpected(std::string("nothing selected"));
  return {};
}

CommandDescriptor describe_command(const CommandSpec& row, const Session& session) {
  CommandDescriptor d;
  d.id = row.id;
  d.title = row.title;
  d.menu.assign(row.menu.begin(), row.menu.end());
  d.aliases.assign(row.aliases.begin(), row.aliases.end());
  d.usage = row.usage;
  d.shortcut = row.shortcut;
  d.interactive = row.constructor != nullptr;
  auto available = row.available ? row.available(session) : std::expected<void, std::string>{};
  d.enabled = available.has_value();
  if (!available) d.disabled_reason = available.error();
  return d;
}

}  // namespace tessary::engine
