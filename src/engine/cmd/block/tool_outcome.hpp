#pragma once
// How interactive commands that call a JSON form end: the form's message or
// its failure is printed, and the refusal of a count that is not positive.

#include <expected>

#include <nlohmann/json_fwd.hpp>

#include "engine/command.hpp"

namespace tessary::engine {

// Prints the "message" text of a successful result, or the failure's text;
// the command is finished either way.
StepResult finish_with_tool_result(Session& session,
                                   const std::expected<nlohmann::json, CommandError>& result);

// Refuses the input with "Requires a positive integer.".
CommandError positive_integer_required();

}  // namespace tessary::engine
