// Input dispatch: routing one input to the running command, applying what
// it returns, ending and cancelling commands, and resuming a command that a
// transparent one interrupted.

#include <cmath>

#include "engine/catalogue.hpp"
#include "engine/internal_failure.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {

std::expected<void, CommandError> Session::submit_typed_line(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (auto prompt = current_prompt();
      prompt && prompt->accepts_text && !prompt->accepts_point && !prompt->accepts_number)
    return typed_point(line);
  if (!active_command && !trim_blanks(line).empty()) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  }
  return submit_line(line, false);
}

std::optional<Prompt> Session::current_prompt() const {
  if (lisp_waiting_for_input())
    return LispSession::pending_input_prompt(pending_lisp_input->request);
  if (!active_command) return std::nullopt;
  Prompt prompt = active_command->command->prompt(*this);
  if (selection_input && prompt.is_selection_prompt()) return selection_input->prompt();
  return prompt;
}

std::expected<void, CommandError> Session::handle_input(InputEvent event) {
  if (lisp_waiting_for_input()) {
    if (std::holds_alternative<input::Cancel>(event)) {
      print("*Cancel*");
      if (pending_lisp_input)
        lisp::Lisp::report_error(*this, lisp::LispError::fatal("Function cancelled"));
      return {};
    }
    LispRoutine& routine = *pending_lisp_input;
    LispSession::Feed fed = LispSession::feed_input(routine.request, *this, event);
    if (auto* answer = std::get_if<lisp::LispValue>(&fed)) {
      routine.waiting = LispRoutine::Waiting::Nothing;
      routine.machine.reg = lisp::RegReturn{std::move(*answer)};
      resume_lisp();
    } else if (auto* refused = std::get_if<std::string>(&fed)) {
      print(*refused);
    } else {
      routine.request.first_point = std::get<LispSession::FirstPoint>(fed).point;
    }
    return {};
  }

  std::expected<void, CommandError> result;
  if (!active_command) {
    if (std::holds_alternative<input::Enter>(event) && last_command)
      result = start_command(*last_command);
  } else if (Prompt prompt = active_command->command->prompt(*this); prompt.is_selection_prompt()) {
    // Picks, windows and gestures become one selection for the command.
    auto routed = selection_prompt_input(std::move(event), prompt);
    if (!routed) {
      result = std::unexpected(routed.error());
    } else if (*routed) {
      const auto* delivered = std::get_if<input::Selection>(&**routed);
      const bool found_some = delivered && !delivered->handles.empty();
      result = feed_active_command(std::move(**routed));
      // One selection in single mode ends the prompt as Enter would.
      if (result && found_some && single_selection) {
        single_selection = false;
        if (active_command && active_command->command->prompt(*this).is_selection_prompt())
          result = feed_active_command(InputEvent{input::Enter{}});
      }
    }
  } else {
    result = feed_active_command(std::move(event));
  }
  // A routine that waited for a command goes on after the command's input.
  if (pending_lisp_input && pending_lisp_input->waiting == LispRoutine::Waiting::Command) {
    pending_lisp_input->waiting = LispRoutine::Waiting::Nothing;
    resume_lisp();
  }
  return result;
}

std::expected<void, CommandError> Session::feed_active_command(std::optional<InputEvent> event) {
  if (!active_command) return {};
  ActiveCommand running = std::move(*active_command);
  active_command.reset();

  StepResult result = Outcome::Continue;
  try {
    if (!event) {
      result = running.command->begin(*this);
    } else if (std::holds_alternative<input::Cancel>(*event)) {
      result = Outcome::Cancelled;
    } else {
      if (const auto* point = std::get_if<input::Point>(&*event)) {
        last_point = point->point;
        if (auto prompt = running.command->prompt(*this); prompt.base_point) {
          const geom::Vec2 base = *prompt.base_point;
          const geom::Vec2 p = point->point;
          if (std::isfinite(base.x) && std::isfinite(base.y) && std::isfinite(p.x) &&
              std::isfinite(p.y) && std::hypot(p.x - base.x, p.y - base.y) > 1e-12)
            last_segment = std::pair{base, p};
        }
      }
      result = running.command->input(*this, std::move(*event));
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    result = std::unexpected(
        CommandError::internal(running.id, failure_payload_message(std::current_exception())));
  }

  if (OpenDocument* doc = active(); doc && doc->drawing != running.drawing_before)
    ++doc->change_count;

  if (!result) {
    if (result.error().kind() == CommandError::Kind::Internal) {
      if (OpenDocument* doc = active()) doc->drawing = running.drawing_before;
      print("Internal error in " + running.id + ": " + result.error().detail());
      resume_suspended();
      return std::unexpected(result.error());
    }
    print(result.error().text());
    active_command = std::move(running);
    return {};
  }
  switch (*result) {
    case Outcome::Continue:
      active_command = std::move(running);
      break;
    case Outcome::Done:
      finish_command(std::move(running));
      resume_suspended();
      break;
    case Outcome::Cancelled:
      print("*Cancel*");
      finish_command(std::move(running));
      resume_suspended();
      break;
  }
  return {};
}

void Session::finish_command(ActiveCommand command) {
  single_selection = false;
  selection_input.reset();
  const CommandSpec* row = find_command_spec(commands, command.id);
  if (row && row->edits_drawing) {
    if (auto committed = commit_document(std::nullopt, command.drawing_before,
                                         command.selection_before, command.id);
        !committed)
      print(committed.error().text());
  }
  OpenDocument* doc = active();
  const bool changed = doc && doc->drawing != command.drawing_before;
  window_corner_state = 2;
  // A row that does not edit the drawing never leaves an undo step, even
  // when the drawing changed under it.
  if (row && !row->edits_drawing && changed) return;

  const std::string name = row ? std::string(row->title) : std::string("Command");
  if (!changed) return;
  if (!suspended_command && !lisp_running)
    doc->push_undo_step(
        UndoStep{name, std::move(command.selection_before), command.drawing_before});
  ++doc->change_count;
}

void Session::cancel() {
  if (pending_lisp_input) {
    if (active_command) (void)feed_active_command(InputEvent{input::Cancel{}});
    print("*Cancel*");
    if (pending_lisp_input)
      lisp::Lisp::report_error(*this, lisp::LispError::fatal("Function cancelled"));
    return;
  }
  if (!active_command) {
    window_corner_state = 2;
    set_selection({});
    return;
  }
  if (suspended_command) {
    // The transparent command ends while the other is still suspended, so
    // that its change joins the interrupted command's undo step.
    ActiveCommand transparent = std::move(*active_command);
    active_command.reset();
    finish_command(std::move(transparent));
    active_command = std::move(suspended_command);
    suspended_command.reset();
  }
  (void)feed_active_command(InputEvent{input::Cancel{}});
}

void Session::resume_suspended() {
  if (!suspended_command) return;
  print("Resuming " + ascii_upper(suspended_command->id) + " command.");
  active_command = std::move(suspended_command);
  suspended_command.reset();
}

}  // namespace tessary::engine
