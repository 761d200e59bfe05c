#include "engine/cmd/edit/undo_prompts.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "color/white_space.hpp"
#include "engine/cmd/block/tool_outcome.hpp"
#include "engine/cmd/edit/undo_commands.hpp"
#include "engine/point_input.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

using nlohmann::json;

// What an input answers at a prompt: one of its keywords (by name), or a
// plain text; Enter answers the default. None for other inputs.
struct Answer {
  std::string keyword;  // empty for a plain text
  std::string text;
};

std::optional<Answer> answer_of(const Prompt& prompt, const InputEvent& event) {
  std::optional<std::string> given;
  if (std::holds_alternative<input::Enter>(event)) given = prompt.default_option;
  if (const auto* k = std::get_if<input::Keyword>(&event)) given = k->keyword;
  if (const auto* t = std::get_if<input::Text>(&event))
    given = match_keyword(prompt, t->text).value_or(t->text);
  if (!given) return std::nullopt;
  const bool listed =
      std::find(prompt.keywords.begin(), prompt.keywords.end(), *given) != prompt.keywords.end();
  return Answer{listed ? *given : std::string(), *given};
}

std::optional<uint64_t> positive_number(std::string_view text) {
  auto n = parse_unsigned(color::trim_white_space(text));
  if (!n || *n == 0) return std::nullopt;
  return n;
}

const UndoHistory kFreshHistory{};

const UndoHistory& history_of(const Session& session) {
  const OpenDocument* doc = session.active();
  return doc ? doc->undo : kFreshHistory;
}

}  // namespace

uint8_t UndoCommand::shown_step(const Session& session) const {
  return step_ == 0 && history_of(session).control == UndoControl::None ? 2 : step_;
}

Prompt UndoCommand::prompt(const Session& session) const {
  const UndoHistory& h = history_of(session);
  Prompt p;
  auto yes_no = [&](std::string message, bool on) {
    p.message = std::move(message);
    p = std::move(p).with_keywords({"Yes", "No"});
    p.default_option = on ? "Yes" : "No";
  };
  switch (shown_step(session)) {
    case 0:
      p.message = "Enter the number of operations to undo";
      p.accepts_number = true;
      p.default_option = "1";
      if (h.control == UndoControl::One)
        p = std::move(p).with_keywords({"Control"});
      else
        p = std::move(p).with_keywords({"Auto", "Control", "BEgin", "End", "Mark", "Back"});
      break;
    case 1:
      p.message = "Enter UNDO Auto mode";
      p = std::move(p).with_keywords({"ON", "OFF"});
      p.default_option = h.auto_on ? "ON" : "OFF";
      break;
    case 2:
      p.message = "Enter an UNDO control option";
      p = std::move(p).with_keywords({"All", "None", "One", "Combine", "Layer"});
      p.default_option = "All";
      break;
    case 3:
      yes_no("Combine zooms and pans into one undo step?", h.combine_zoom);
      break;
    case 4:
      yes_no("Combine layer property changes into one undo step?", h.combine_layer);
      break;
    default:
      yes_no("No mark: undo everything?", true);
      break;
  }
  return p;
}

StepResult UndoCommand::input(Session& session, InputEvent event) {
  if (std::holds_alternative<input::Cancel>(event)) return Outcome::Cancelled;
  step_ = shown_step(session);
  const Prompt asked = prompt(session);
  const std::optional<Answer> given = answer_of(asked, event);
  if (!given) return Outcome::Continue;
  const std::string& keyword = given->keyword;
  auto run = [&](json args) { return finish_with_tool_result(session, undo_tool(session, args)); };
  switch (step_) {
    case 0: {
      if (keyword == "Auto") {
        step_ = 1;
        return Outcome::Continue;
      }
      if (keyword == "Control") {
        step_ = 2;
        return Outcome::Continue;
      }
      if (keyword == "Back") {
        const OpenDocument* doc = session.active();
        if (!doc) return std::unexpected(CommandError::no_active_document());
        if (!doc->undo.newest_reachable_mark()) {
          step_ = 5;
          return Outcome::Continue;
        }
        return run({{"mode", "back"}});
      }
      if (keyword == "BEgin" || keyword == "End" || keyword == "Mark")
        return run({{"mode", ascii_lower(keyword)}});
      auto count = positive_number(given->text);
      if (!count) return std::unexpected(positive_integer_required());
      return run({{"count", *count}});
    }
    case 1:
      if (keyword != "ON" && keyword != "OFF")
        return std::unexpected(CommandError::message("Enter ON or OFF."));
      return run({{"mode", "auto"}, {"on", keyword == "ON"}});
    case 2:
      if (keyword == "Combine") {
        step_ = 3;
        return Outcome::Continue;
      }
      if (keyword == "Layer") {
        step_ = 4;
        return Outcome::Continue;
      }
      if (keyword == "All" || keyword == "None" || keyword == "One")
        return run({{"mode", "control"}, {"control", ascii_lower(keyword)}});
      return std::unexpected(CommandError::message("Enter All, None, One, Combine or Layer."));
    default:
      if (keyword != "Yes" && keyword != "No")
        return std::unexpected(CommandError::message("Answer Yes or No."));
      if (step_ == 5) return run({{"mode", "back"}, {"confirm", keyword == "Yes"}});
      return run({{"mode", "control"},
                  {"control", step_ == 3 ? "combine" : "layer"},
                  {"on", keyword == "Yes"}});
  }
}

Prompt MredoCommand::prompt(const Session&) const {
  Prompt p;
  p.message = "Enter number of actions";
  p.accepts_number = true;
  return std::move(p).with_keywords({"All", "Last"});
}

StepResult MredoCommand::input(Session& session, InputEvent event) {
  if (std::holds_alternative<input::Cancel>(event)) return Outcome::Cancelled;
  if (std::holds_alternative<input::Enter>(event)) return Outcome::Done;
  const std::optional<Answer> given = answer_of(prompt(session), event);
  if (!given) return Outcome::Continue;
  json args;
  if (given->keyword == "All") {
    args = {{"all", true}};
  } else if (given->keyword == "Last") {
    args = {{"count", 1}};
  } else {
    auto count = positive_number(given->text);
    if (!count) return std::unexpected(positive_integer_required());
    args = {{"count", *count}};
  }
  auto result = mredo_tool(session, args);
  if (!result) return std::unexpected(result.error());
  if (auto m = result->find("message"); m != result->end() && m->is_string())
    session.print(m->get_ref<const std::string&>());
  return Outcome::Done;
}

}  // namespace tessary::engine
