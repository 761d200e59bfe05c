#include "engine/cmd/file_commands.hpp"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tessary::engine::cmd {
namespace {

std::expected<nlohmann::json, CommandError> attach_api(Session&, const nlohmann::json&) {
  return std::unexpected(CommandError::message(
      "ATTACH is not available yet: raster images and PDF/DWF/DGN underlays can't be shown yet"));
}

std::expected<nlohmann::json, CommandError> share_api(Session&, const nlohmann::json&) {
  return std::unexpected(
      CommandError::message("SHARE is not available yet: there is no online service to share "
                            "through; EXPORT or PUBLISH the drawing and "
                            "send the file"));
}

std::expected<nlohmann::json, CommandError> orbit_api(Session&, const nlohmann::json&) {
  return std::unexpected(
      CommandError::message("3DORBIT is not available yet: Tessary draws in 2D (plan view) only"));
}

constexpr std::array<std::string_view, 2> kOrbitAliases{"3do", "orbit"};

const std::array<CommandSpec, 3> kRows{{
    {.id = "attach",
     .title = "Attach",
     .usage = "not available yet",
     .available = requires_document,
     .api = attach_api},
    {.id = "share",
     .title = "Share",
     .usage = "not available yet",
     .available = requires_document,
     .api = share_api},
    {.id = "3dorbit",
     .title = "Orbit",
     .aliases = kOrbitAliases,
     .usage = "not available yet",
     .available = requires_document,
     .api = orbit_api},
}};

}  // namespace

std::span<const CommandSpec> unavailable_file_rows() { return kRows; }

}  // namespace tessary::engine::cmd
