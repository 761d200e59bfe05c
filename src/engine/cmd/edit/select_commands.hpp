#pragma once
// Selecting from JSON and from the command line: the `select` handler (by
// handles, window, pick or fence), SELECT, the members of a named group,
// `selectall`, `ai_deselect`, and `erase.selection` behind Edit > Clear.

#include <expected>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "doc/document.hpp"
#include "doc/handle.hpp"
#include "doc/space_ref.hpp"
#include "engine/command.hpp"
#include "engine/object_selection.hpp"

namespace tessary::engine {

class Session;

std::expected<nlohmann::json, CommandError> select_api(Session& session,
                                                       const nlohmann::json& args);
std::expected<nlohmann::json, CommandError> selectall_api(Session& session,
                                                          const nlohmann::json& args);
std::expected<nlohmann::json, CommandError> ai_deselect_api(Session& session,
                                                            const nlohmann::json& args);
std::expected<nlohmann::json, CommandError> erase_selection_tool(Session& session,
                                                                 const nlohmann::json& args);

// The shown members of the first group of that name (trimmed, ASCII case
// ignored) that the space holds, in group order; none when no group has the
// name or the layout does not exist.
std::optional<std::vector<doc::Handle>> group_members_in_space(const doc::Document& drawing,
                                                               const doc::SpaceRef& space,
                                                               std::string_view name);

// SELECT: the shared selection step alone; what it collects becomes the
// current selection.
class SelectCommand : public Command {
 public:
  std::string_view name() const override { return "SELECT"; }
  Prompt prompt(const Session& session) const override;
  StepResult input(Session& session, InputEvent event) override;

 private:
  ObjectSelection selection_;
};

}  // namespace tessary::engine
