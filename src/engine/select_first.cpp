#include "engine/select_first.hpp"

#include <array>

#include <nlohmann/json.hpp>

namespace tessary::engine {

namespace {

constexpr std::array<SelectFirstRow, 25> kRows{{
    {"hideobjects", "HIDEOBJECTS", std::nullopt},
    {"isolateobjects", "ISOLATEOBJECTS", std::nullopt},
    {"layfrz", "LAYFRZ", "Select an object on the layer to be frozen"},
    {"layoff", "LAYOFF", "Select an object on the layer to be turned off"},
    {"laylck", "LAYLCK", "Select an object on the layer to be locked"},
    {"layulk", "LAYULK", "Select an object on the layer to be unlocked"},
    {"laycur", "LAYCUR", std::nullopt},
    {"dimstyle.update", "DIMSTYLE", std::nullopt},
    {"dimreassociate", "DIMREASSOCIATE", std::nullopt},
    {"dimdisassociate", "DIMDISASSOCIATE", std::nullopt},
    {"xopen", "XOPEN", "Select xref"},
    {"cutclip", "CUTCLIP", std::nullopt},
    {"copyclip", "COPYCLIP", std::nullopt},
    {"draworder.back", "DRAWORDER", std::nullopt},
    {"draworder.front", "DRAWORDER", std::nullopt},
    {"zoom.object", "ZOOM", std::nullopt},
    {"aiobjectscaleadd", "AIOBJECTSCALEADD", std::nullopt},
    {"aiobjectscaleremove", "AIOBJECTSCALEREMOVE", std::nullopt},
    {"annoreset", "ANNORESET", std::nullopt},
    {"annoupdate", "ANNOUPDATE", std::nullopt},
    {"datalinkupdate", "DATALINKUPDATE", std::nullopt},
    {"refedit", "REFEDIT", "Select reference"},
    {"union", "UNION", std::nullopt},
    {"intersect", "INTERSECT", std::nullopt},
    {"massprop", "MASSPROP", std::nullopt},
}};

}  // namespace

std::span<const SelectFirstRow> select_first_rows() { return kRows; }

std::unique_ptr<SelectFirstCommand> SelectFirstCommand::for_id(std::string_view command_id) {
  for (const SelectFirstRow& row : kRows)
    if (row.command_id == command_id) return std::make_unique<SelectFirstCommand>(row);
  return nullptr;
}

Prompt SelectFirstCommand::prompt(const Session&) const {
  if (message_ && !selection_.removing) {
    Prompt p;
    p.message = std::string(*message_);
    p.accepts_point = true;
    p.accepts_selection = true;
    return p;
  }
  return selection_.prompt();
}

StepResult SelectFirstCommand::begin(Session& session) {
  std::vector<doc::Handle> current = session.selection();
  if (!current.empty() && session.drafting.pickfirst) {
    session.set_previous_selection(current);
    selection_ = ObjectSelection{};
    selection_.handles = current;
    selection_.finished = true;
    return run_on_selection(command_id_, session, current);
  }
  selection_ = ObjectSelection{};
  selection_.single = message_.has_value();
  return Outcome::Continue;
}

StepResult SelectFirstCommand::input(Session& session, InputEvent event) {
  SelectionStep step = selection_.handle_input(session, event);
  if (std::holds_alternative<selection_step::Continue>(step)) return Outcome::Continue;
  if (std::holds_alternative<selection_step::Nothing>(step)) return Outcome::Done;
  StepResult acted =
      run_on_selection(command_id_, session, std::get<selection_step::Done>(step).handles);
  if (acted) session.set_selection({});
  return acted;
}

StepResult run_on_selection(std::string_view command_id, Session& session,
                            const std::vector<doc::Handle>& handles) {
  const CommandSpec* row = find_command_spec(session.commands, command_id);
  if (!row) return std::unexpected(CommandError::unknown(command_id));
  return run_on_selection(*row, session, handles);
}

StepResult run_on_selection(const CommandSpec& row, Session& session,
                            const std::vector<doc::Handle>& handles) {
  nlohmann::json list = nlohmann::json::array();
  for (doc::Handle h : handles) list.push_back(h.to_hex());
  nlohmann::json args = nlohmann::json::object();
  args["handles"] = std::move(list);
  if (!row.api) return std::unexpected(CommandError::unknown(row.id));
  auto result = row.api(session, args);
  if (!result) return std::unexpected(std::move(result.error()));
  if (result->is_object()) {
    auto it = result->find("message");
    if (it != result->end() && it->is_string()) session.print(it->get_ref<const std::string&>());
  }
  return Outcome::Done;
}

}  // namespace tessary::engine
