// Running LISP routines in the session: reading the text, driving the
// evaluation machine in slices, answering or suspending its requests, error
// reports with the user's *ERROR* function, and the end of a routine with
// its echo and undo step.

#include <algorithm>

#include "engine/internal_failure.hpp"
#include "engine/lisp/limits.hpp"
#include "engine/lisp/print.hpp"
#include "engine/lisp/reader.hpp"
#include "engine/session.hpp"

namespace tessary::engine {

using lisp::LispError;
using lisp::LispValue;

std::expected<LispRunResult, CommandError> Session::eval_lisp_text(std::string_view text, bool echo,
                                                                   bool no_wait,
                                                                   std::vector<LispValue> answers) {
  if (!active()) return std::unexpected(CommandError::no_active_document());
  if (lisp_running)
    return std::unexpected(CommandError::message("a LISP routine is already running"));
  auto forms = lisp::read_lisp_program(text);
  if (!forms) return std::unexpected(CommandError::message("; error: " + forms.error().message));
  return run_lisp(lisp::LispMachine::for_forms(std::move(*forms)), echo, no_wait,
                  std::move(answers), "LISP");
}

std::expected<LispRunResult, CommandError> Session::run_lisp(lisp::LispMachine machine, bool echo,
                                                             bool synchronous,
                                                             std::vector<LispValue> answers,
                                                             std::string label) {
  if (lisp_running)
    return std::unexpected(CommandError::message("a LISP routine is already running"));
  const OpenDocument* doc = active();
  if (!doc) return std::unexpected(CommandError::no_active_document());
  lisp_running = true;

  auto routine = std::make_unique<LispRoutine>();
  routine->machine = std::move(machine);
  routine->label = std::move(label);
  routine->answers.assign(std::make_move_iterator(answers.begin()),
                          std::make_move_iterator(answers.end()));
  routine->snapshot = doc->drawing;
  routine->selection = doc->selection;
  routine->document_id = doc->id;
  routine->starting_cells = lisp::live_cell_count();
  routine->echo = echo;
  routine->synchronous = synchronous;
  pending_lisp_input = std::move(routine);

  resume_lisp();
  if (synchronous && pending_lisp_input)
    lisp::Lisp::report_error(*this, LispError::fatal("Function cancelled"));
  return std::exchange(lisp_result, LispRunResult{});
}

void Session::continue_yielded_lisp() {
  if (!pending_lisp_input || pending_lisp_input->waiting != LispRoutine::Waiting::Yielded) return;
  pending_lisp_input->waiting = LispRoutine::Waiting::Nothing;
  resume_lisp();
}

void Session::resume_lisp() {
  for (;;) {
    if (!pending_lisp_input || pending_lisp_input->waiting != LispRoutine::Waiting::Nothing) return;
    const OpenDocument* doc = active();
    if (!doc || doc->id != pending_lisp_input->document_id) {
      lisp::Lisp::report_error(*this, LispError::fatal("Function cancelled"));
      return;
    }
    std::unique_ptr<LispRoutine> routine = std::move(pending_lisp_input);
    std::unique_ptr<lisp::Lisp>& interpreter = lisp_environments[routine->document_id];
    if (!interpreter) interpreter = std::make_unique<lisp::Lisp>();

    lisp::LispLimits& limits = lisp::thread_lisp_limits();
    limits.text_made = routine->text_used;
    limits.text_limit = lisp_limits.text;
    limits.cell_limit = std::max(lisp_limits.cells, routine->starting_cells);
    // A routine run to completion has one budget of steps. An interactive
    // one has none of its own but must never hold the interface for more
    // than a slice: a builtin's nested call cannot yield, so one that
    // outlives the slice stops the routine, naming the steps it took.
    uint64_t allowance = LispSession::kSliceSteps;
    if (routine->synchronous) {
      allowance = lisp_limits.steps - std::min(routine->steps_used, lisp_limits.steps);
      limits.step_limit = lisp_limits.steps;
    } else {
      limits.step_limit =
          routine->steps_used + std::min(allowance, UINT64_MAX - routine->steps_used);
    }
    limits.steps_left = allowance;

    lisp::LispContext context{this, interpreter.get(), 0};
    lisp::LispRunOutcome outcome;
    std::optional<std::string> failure;
    try {
      outcome = lisp::Lisp::eval(routine->machine, context, LispSession::kSliceSteps);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      failure = failure_payload_message(std::current_exception());
    }
    routine->text_used = limits.text_made;
    routine->steps_used += allowance - limits.steps_left;
    limits.steps_left = UINT64_MAX;
    flush_lisp_output(*interpreter, false);
    LispRoutine& r = *routine;
    pending_lisp_input = std::move(routine);

    if (failure) {
      if (OpenDocument* owner = document_by_id(r.document_id); owner && r.snapshot) {
        owner->drawing = r.snapshot;
        owner->selection = r.selection;
      }
      r.in_handler = true;
      lisp::Lisp::report_error(*this, LispError::fatal("internal error: " + *failure));
      return;
    }
    if (auto* done = std::get_if<lisp::run::Done>(&outcome)) {
      finish_lisp(std::move(done->value));
      return;
    }
    if (auto* error = std::get_if<lisp::run::Error>(&outcome)) {
      lisp::Lisp::report_error(*this, error->error);
      return;
    }
    if (auto* asked = std::get_if<lisp::run::Interaction>(&outcome)) {
      if (asked->interaction.kind == lisp::LispInteraction::Kind::Input) {
        if (!r.answers.empty()) {
          r.machine.reg = lisp::RegReturn{std::move(r.answers.front())};
          r.answers.pop_front();
        } else if (!r.synchronous) {
          r.request = asked->interaction.input.value_or(lisp::LispInputRequest{});
          r.waiting = LispRoutine::Waiting::Input;
          return;
        } else {
          r.machine.reg = lisp::RegReturn{};
        }
        continue;
      }
      // A command to wait for: an interactive routine waits for the running
      // command's next input; otherwise it goes on at once.
      if (active_command) {
        if (!r.synchronous) {
          r.waiting = LispRoutine::Waiting::Command;
          return;
        }
        std::unique_ptr<LispRoutine> aside = std::move(pending_lisp_input);
        cancel();
        pending_lisp_input = std::move(aside);
      }
      continue;
    }
    // The slice is used up: an interactive routine goes on next frame, one
    // run to completion at once (the evaluator stops it at its step limit).
    if (!r.synchronous) {
      r.waiting = LispRoutine::Waiting::Yielded;
      return;
    }
  }
}

void Session::finish_lisp(LispRunResult outcome) {
  std::unique_ptr<LispRoutine> routine = std::move(pending_lisp_input);
  if (!routine) return;
  lisp_running = false;
  if (auto it = lisp_environments.find(routine->document_id); it != lisp_environments.end())
    flush_lisp_output(*it->second, true);
  if (const auto* value = std::get_if<LispValue>(&outcome);
      value && routine->echo && !value->is_nil()) {
    // (princ) with no argument returns the empty symbol so a routine can end quietly.
    if (!(value->is_sym() && value->sym_name().empty())) print_owned(lisp_print(*value));
  }
  if (OpenDocument* owner = document_by_id(routine->document_id);
      owner && routine->snapshot && owner->drawing != routine->snapshot) {
    owner->push_undo_step(UndoStep{routine->label, routine->selection, routine->snapshot});
    ++owner->change_count;
  }
  lisp_result = std::move(outcome);
}

namespace lisp {

void Lisp::report_error(Session& session, const LispError& error) {
  if (!session.pending_lisp_input) return;
  std::unique_ptr<LispRoutine> routine = std::move(session.pending_lisp_input);
  if (session.active_command) session.cancel();

  LispValue handler;
  if (auto it = session.lisp_environments.find(routine->document_id);
      it != session.lisp_environments.end())
    handler = it->second->global_value("*ERROR*");
  const bool callable = handler.kind() == LispKind::Subr || handler.kind() == LispKind::Usubr;
  if (callable && !routine->in_handler) {
    routine->in_handler = true;
    routine->waiting = LispRoutine::Waiting::Nothing;
    routine->echo = false;
    routine->machine = LispMachine{};
    routine->machine.reg = RegApply{std::move(handler), {LispValue::string(error.message)}};
    session.pending_lisp_input = std::move(routine);
    session.resume_lisp();
    if (std::holds_alternative<LispValue>(session.lisp_result)) session.lisp_result = error.message;
    return;
  }
  session.pending_lisp_input = std::move(routine);
  if (const OpenDocument* doc = session.active())
    if (auto it = session.lisp_environments.find(doc->id); it != session.lisp_environments.end())
      session.flush_lisp_output(*it->second, true);
  session.print("; error: " + error.message);
  session.finish_lisp(error.message);
}

}  // namespace lisp

std::optional<std::array<double, 3>> lisp_value_point(const LispValue& value) {
  if (!value.is_proper_list()) return std::nullopt;
  const std::vector<LispValue> items = value.list_elements();
  if (items.size() != 2 && items.size() != 3) return std::nullopt;
  std::array<double, 3> p{0, 0, 0};
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind() == lisp::LispKind::Int)
      p[i] = items[i].as_int();
    else if (items[i].kind() == lisp::LispKind::Real)
      p[i] = items[i].as_real();
    else
      return std::nullopt;
  }
  return p;
}

std::string lisp_print(const LispValue& value) {
  std::string text = lisp::prin1_text(value);
  lisp::cut_at_char_boundary(text, lisp::kLispTextLimit);
  return text;
}

}  // namespace tessary::engine
