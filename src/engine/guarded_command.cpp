#include "engine/guarded_command.hpp"

#include <string>

#include "engine/internal_failure.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

Prompt internal_error_prompt() {
  return Prompt{.message = "Internal error; press Enter to end the command"};
}

}  // namespace

Prompt GuardedCommand::prompt(const Session& session) const {
  if (failure_) return internal_error_prompt();
  try {
    return command_->prompt(session);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    failure_ = "panic in prompt";
    return internal_error_prompt();
  }
}

StepResult GuardedCommand::input(Session& session, InputEvent event) {
  if (failure_)
    return std::unexpected(CommandError::internal(ascii_lower(command_->name()), *failure_));
  return command_->input(session, std::move(event));
}

std::vector<doc::EntityKind> GuardedCommand::preview(const Session& session,
                                                     geom::Vec2 cursor) const {
  if (failure_) return {};
  return command_->preview(session, cursor);
}

std::optional<DragPreview> GuardedCommand::overlay(const Session& session,
                                                   geom::Vec2 cursor) const {
  if (failure_) return std::nullopt;
  return command_->overlay(session, cursor);
}

std::optional<doc::MText> GuardedCommand::edited_text() const {
  if (failure_) return std::nullopt;
  return command_->edited_text();
}

}  // namespace tessary::engine
