#pragma once
// The JSON form of LISP evaluation: source with scripted answers for its
// input requests, returning the printed value, the printed lines and the error.

#include <expected>

#include <nlohmann/json_fwd.hpp>

#include "engine/command_error.hpp"

namespace tessary::engine {

class Session;

inline constexpr std::string_view kLispUsage =
    "{code: LISP source, inputs?: [answers to get\u2026 calls: numbers, strings, [x,y] points]} "
    "\u2192 {value "
    "(printed as prin1), output: lines printed, error?}";

std::expected<nlohmann::json, CommandError> lisp_api(Session& session, const nlohmann::json& args);

}  // namespace tessary::engine
