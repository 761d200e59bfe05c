#include "engine/cmd/block/tool_outcome.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/session.hpp"

namespace tessary::engine {

StepResult finish_with_tool_result(Session& session,
                                   const std::expected<nlohmann::json, CommandError>& result) {
  if (!result) {
    session.print(result.error().text());
  } else if (result->is_object()) {
    if (auto m = result->find("message"); m != result->end() && m->is_string())
      session.print(m->get_ref<const std::string&>());
  }
  return Outcome::Done;
}

CommandError positive_integer_required() {
  return CommandError::message("Requires a positive integer.");
}

}  // namespace tessary::engine
