#pragma once
// UNDO and MREDO at the command line: they collect the answers the undo
// forms take, call the forms and print what they answer.

#include <cstdint>
#include <string_view>

#include "engine/command.hpp"

namespace tessary::engine {

class UndoCommand : public Command {
 public:
  std::string_view name() const override { return "UNDO"; }
  Prompt prompt(const Session& session) const override;
  StepResult input(Session& session, InputEvent event) override;

 private:
  // 0 main question, 1 Auto, 2 Control, 3 Combine, 4 Layer, 5 Back without a mark.
  uint8_t step_ = 0;
  uint8_t shown_step(const Session& session) const;
};

class MredoCommand : public Command {
 public:
  std::string_view name() const override { return "MREDO"; }
  Prompt prompt(const Session& session) const override;
  StepResult input(Session& session, InputEvent event) override;
};

}  // namespace tessary::engine
