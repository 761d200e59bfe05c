#pragma once
// `tessary-cli info FILE`: the drawing's summary as pretty JSON.

#include <optional>
#include <string>
#include <string_view>

#include "cli/front_end.hpp"

namespace tessary::cli {

// Opens the file in a session of its own and prints the summary of
// `drawing.inspect` without its entity list; the error text on failure.
std::optional<std::string> cli_info(std::string_view path, CliIo& io, CliState& state);

}  // namespace tessary::cli
