#pragma once
// Loading LISP source into the active drawing's interpreter: the `appload`
// JSON form (a file path, or source sent inline as text or Base64) and the
// APPLOAD command, which asks for a file name.

#include <expected>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/catalogue.hpp"
#include "engine/command_error.hpp"

namespace tessary::engine::cmd {

inline constexpr std::string_view kAppLoadUsage =
    "{path: .lsp file} | {name, data: base64 | text} \u2192 {value?, error?}";

struct AppLoadSource {
  std::string name;
  std::string text;
};

// The name and source the arguments give: `text`, else `data` (Base64),
// else the file at `path`.
std::expected<AppLoadSource, CommandError> appload_source(const nlohmann::json& args);

std::expected<nlohmann::json, CommandError> appload_tool(Session& session,
                                                         const nlohmann::json& args);

// The `appload` row of the catalogue.
const CommandSpec& appload_row();

}  // namespace tessary::engine::cmd
