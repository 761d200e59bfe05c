#pragma once
// Selection-first commands: they take the objects selected before they
// started (with PICKFIRST on) or ask for them with the shared selection step,
// then run their catalogue row's JSON handler on them.

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/catalogue.hpp"
#include "engine/command.hpp"
#include "engine/object_selection.hpp"

namespace tessary::engine {

struct SelectFirstRow {
  std::string_view command_id;
  std::string_view name;
  std::optional<std::string_view> message;  // a prompt of its own: the command takes one object
};

// The twenty-five selection-first commands of the catalogue.
std::span<const SelectFirstRow> select_first_rows();

class SelectFirstCommand : public Command {
 public:
  explicit SelectFirstCommand(const SelectFirstRow& row)
      : command_id_(row.command_id), name_(row.name), message_(row.message) {}
  // The command of the row with this id; none when no row has it.
  static std::unique_ptr<SelectFirstCommand> for_id(std::string_view command_id);

  std::string_view name() const override { return name_; }
  Prompt prompt(const Session& session) const override;
  StepResult input(Session& session, InputEvent event) override;
  StepResult begin(Session& session) override;

  const ObjectSelection& selection() const { return selection_; }

 private:
  ObjectSelection selection_;
  std::string_view command_id_;
  std::string_view name_;
  std::optional<std::string_view> message_;
};

// The act step: the row's JSON handler called with {"handles": ["FF", ...]}.
StepResult run_on_selection(std::string_view command_id, Session& session,
                            const std::vector<doc::Handle>& handles);
StepResult run_on_selection(const CommandSpec& row, Session& session,
                            const std::vector<doc::Handle>& handles);

}  // namespace tessary::engine
