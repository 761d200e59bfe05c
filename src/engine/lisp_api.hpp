#pragma once
// The JSON form of LISP evaluation: source with scripted answers for its
// input requests, returning the printed value, the printed lines and the error.

#include <expected>

#include <nlohmann/json_fwd.hpp>

#include "engine/command_error.hpp"
#include "engine/lisp_session.hpp"

namespace tessary::engine {

class Session;

inline constexpr std::string_view kLispUsage =
    "{code: LISP source, inputs?: [answers to get\u2026 calls: numbers, strings, [x,y] points]} "
    "\u2192 {value "
    "(printed as prin1), output: lines printed, error?}";

std::expected<nlohmann::json, CommandError> lisp_api(Session& session, const nlohmann::json& args);

// The JSON result of a LISP run: `value` (PRIN1 text) or `error`, and
// `output`, the command-line lines printed since the history had
// `history_start` lines.
nlohmann::json lisp_result_json(const Session& session, const LispRunResult& result,
                                size_t history_start);

}  // namespace tessary::engine
