#pragma once
// The wrapper the session keeps every running command in: once the command
// has failed internally it answers with the internal-error prompt and turns
// the next input into an Internal error, so the session stays usable.

#include <memory>
#include <optional>
#include <string>

#include "engine/command.hpp"

namespace tessary::engine {

class GuardedCommand : public Command {
 public:
  explicit GuardedCommand(std::unique_ptr<Command> command) : command_(std::move(command)) {}

  std::string_view name() const override { return command_->name(); }
  Prompt prompt(const Session& session) const override;
  StepResult input(Session& session, InputEvent event) override;
  StepResult begin(Session& session) override { return command_->begin(session); }
  std::vector<doc::EntityKind> preview(const Session& session, geom::Vec2 cursor) const override;
  std::optional<DragPreview> overlay(const Session& session, geom::Vec2 cursor) const override;
  std::optional<doc::MText> edited_text() const override;

  const std::optional<std::string>& failure() const { return failure_; }
  Command& inner() { return *command_; }

 private:
  std::unique_ptr<Command> command_;
  // Set by a prompt that failed; asking for a prompt is a read, hence mutable.
  mutable std::optional<std::string> failure_;
};

}  // namespace tessary::engine
