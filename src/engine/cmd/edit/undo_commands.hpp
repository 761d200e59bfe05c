#pragma once
// The JSON forms of undo and redo: `undo` with its modes (count, mark, back,
// begin, end, auto, control), `u`, `redo` and `mredo`, and the undo status
// reply several of them answer with.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/command_error.hpp"
#include "engine/undo/undo_history.hpp"

namespace tessary::engine {

class Session;

enum class UndoMode : uint8_t { Count, Mark, Back, Begin, End, Auto, Control };

// "Count", "Mark", "Back", "Begin", "End", "Auto", "Control".
std::string_view undo_mode_name(UndoMode mode);
int64_t undoctl_value(const UndoHistory& history);

// JSON true or false; an integer (not 0 is true); a text that reads as yes
// or no ("1", "y", "on", "yes", "true" / "0", "n", "no", "off", "false",
// trimmed, any case). Anything else, or a missing key, is none.
std::optional<bool> arg_switch(const nlohmann::json& args, std::string_view name);
// "count" as a whole non-negative number: 0 counts as 1, more than 1000 as
// 1000, anything else as 1.
uint64_t undo_count_arg(const nlohmann::json& args);

// {"message", "undoctl", "marks"} of the active drawing; "no active document" without one.
std::expected<nlohmann::json, CommandError> undo_status_result(const Session& session,
                                                               std::string_view message);
std::expected<nlohmann::json, CommandError> undo_status_result_owned(const Session& session,
                                                                     std::string message);

std::expected<nlohmann::json, CommandError> undo_tool(Session& session, const nlohmann::json& args);
std::expected<nlohmann::json, CommandError> u_tool(Session& session, const nlohmann::json& args);
std::expected<nlohmann::json, CommandError> redo_tool(Session& session, const nlohmann::json& args);
std::expected<nlohmann::json, CommandError> mredo_tool(Session& session,
                                                       const nlohmann::json& args);
std::expected<nlohmann::json, CommandError> redo_steps(Session& session, uint64_t steps);

}  // namespace tessary::engine
