#include "engine/lisp/machine.hpp"

#include <utility>

#include <fmt/format.h>

#include "engine/lisp/interp.hpp"
#include "engine/lisp/limits.hpp"
#include "engine/lisp/print.hpp"

namespace tessary::engine::lisp {

namespace {

using Status = Lisp::Status;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// The limits on strings a builtin has just made; shared texts are never counted again.
Status check_fresh_text(const LispValue& v) {
  if (!v.is_fresh_str()) return {};
  uint64_t len = v.text().size();
  if (len > kLispTextLimit)
    return std::unexpected(LispError::fatal(
        fmt::format("out of memory: string longer than {} bytes", kLispTextLimit)));
  if (auto e = charge_routine_text(len)) return std::unexpected(std::move(*e));
  return {};
}

void set_pending(LispMachine& m, LispInteraction interaction) {
  m.pending = std::move(interaction);
}

Status start_map(LispMachine& m, LispValue function, std::vector<LispValue> lists) {
  bool any_empty = lists.empty();
  for (const auto& l : lists) any_empty = any_empty || !l.is_cons();
  if (any_empty) {
    m.reg = RegReturn{};
    return {};
  }
  std::vector<LispValue> cars;
  cars.reserve(lists.size());
  for (auto& l : lists) {
    cars.push_back(l.cell().car);
    l = l.cell().cdr;
  }
  m.frames.emplace_back(frame::MapStep{function, std::move(lists), {}});
  m.reg = RegApply{std::move(function), std::move(cars)};
  return {};
}

Status handle_outcome(LispMachine& m, BuiltinOutcome out) {
  return std::visit(
      Overloaded{
          [&](outcome::Error& e) -> Status { return std::unexpected(std::move(e.error)); },
          [&](outcome::Value& v) -> Status {
            if (auto st = check_fresh_text(v.value); !st) return st;
            m.reg = RegReturn{std::move(v.value)};
            return {};
          },
          [&](outcome::TailApply& a) -> Status {
            m.reg = RegApply{std::move(a.function), std::move(a.args)};
            return {};
          },
          [&](outcome::TailEval& e) -> Status {
            m.reg = RegEval{std::move(e.expr)};
            return {};
          },
          [&](outcome::EvalForms& f) -> Status {
            std::vector<LispValue> rest(std::make_move_iterator(f.forms.rbegin()),
                                        std::make_move_iterator(f.forms.rend()));
            m.frames.emplace_back(frame::Forms{std::move(rest)});
            m.reg = RegReturn{};
            return {};
          },
          [&](outcome::Map& map) -> Status {
            return start_map(m, std::move(map.function), std::move(map.lists));
          },
          [&](outcome::CatchApply& c) -> Status {
            m.frames.emplace_back(frame::CatchAll{});
            m.reg = RegApply{std::move(c.function), std::move(c.args)};
            return {};
          },
          [&](outcome::AskInput& a) -> Status {
            set_pending(m, std::move(a.interaction));
            m.reg = RegReturn{};
            return {};
          },
          [&](outcome::Interact& i) -> Status {
            m.frames.emplace_back(frame::Resume{std::move(i.continuation)});
            m.reg = RegReturn{};
            set_pending(m, std::move(i.interaction));
            return {};
          },
      },
      out);
}

// Hands a returned value to the innermost frame.
Status continue_frame(LispMachine& m, LispContext& ctx, LispValue value) {
  LispFrame fr = std::move(m.frames.back());
  m.frames.pop_back();
  Lisp& lisp = *ctx.lisp;
  return std::visit(
      Overloaded{
          [&](frame::Forms& f) -> Status {
            if (f.rest.empty()) {
              m.reg = RegReturn{std::move(value)};
              return {};
            }
            LispValue form = std::move(f.rest.back());
            f.rest.pop_back();
            m.frames.emplace_back(std::move(f));
            m.reg = RegEval{std::move(form)};
            return {};
          },
          [&](frame::MapStep& f) -> Status {
            f.results.push_back(std::move(value));
            for (const auto& l : f.lists) {
              if (!l.is_cons()) {
                m.reg = RegReturn{list_from_values(f.results)};
                return {};
              }
            }
            std::vector<LispValue> cars;
            cars.reserve(f.lists.size());
            for (auto& l : f.lists) {
              cars.push_back(l.cell().car);
              l = l.cell().cdr;
            }
            LispValue fn = f.function;
            m.frames.emplace_back(std::move(f));
            m.reg = RegApply{std::move(fn), std::move(cars)};
            return {};
          },
          [&](frame::CatchAll&) -> Status {
            m.reg = RegReturn{std::move(value)};
            return {};
          },
          [&](frame::Resume& f) -> Status {
            m.reg = std::move(f.continuation);
            return {};
          },
          [&](frame::EvalArgs& f) -> Status {
            f.values.push_back(std::move(value));
            if (f.rest.is_cons()) {
              LispValue next = f.rest.cell().car;
              f.rest = f.rest.cell().cdr;
              m.frames.emplace_back(std::move(f));
              m.reg = RegEval{std::move(next)};
              return {};
            }
            m.reg = RegApply{std::move(f.function), std::move(f.values)};
            return {};
          },
          [&](frame::CallHead& f) -> Status {
            return Lisp::begin_call(m, ctx, std::move(value), std::move(f.args));
          },
          [&](frame::Body& f) -> Status {
            Lisp::eval_body(m, f.rest, std::move(value));
            return {};
          },
          [&](frame::If& f) -> Status {
            m.reg = RegEval{value.is_nil() ? std::move(f.else_form) : std::move(f.then_form)};
            return {};
          },
          [&](frame::CondClause& f) -> Status {
            if (value.is_nil())
              Lisp::cond_step(m, f.rest);
            else if (f.body.is_nil())
              m.reg = RegReturn{std::move(value)};
            else
              Lisp::eval_body(m, f.body, {});
            return {};
          },
          [&](frame::And& f) -> Status {
            if (value.is_nil())
              m.reg = RegReturn{};
            else
              Lisp::and_or_step(m, f.rest, true);
            return {};
          },
          [&](frame::Or& f) -> Status {
            if (value.is_nil())
              Lisp::and_or_step(m, f.rest, false);
            else
              m.reg = RegReturn{LispValue::symbol("T")};
            return {};
          },
          [&](frame::Setq& f) -> Status {
            lisp.set_global(f.target.sym_name(), value);
            return Lisp::setq_step(m, f.rest, std::move(value));
          },
          [&](frame::WhileTest& f) -> Status {
            if (value.is_nil()) {
              m.reg = RegReturn{std::move(f.last)};
              return {};
            }
            LispValue body = f.body;
            m.frames.emplace_back(frame::WhileBody{std::move(f.test), std::move(f.body)});
            Lisp::eval_body(m, body, {});
            return {};
          },
          [&](frame::WhileBody& f) -> Status {
            LispValue test = f.test;
            m.frames.emplace_back(
                frame::WhileTest{std::move(f.test), std::move(f.body), std::move(value)});
            m.reg = RegEval{std::move(test)};
            return {};
          },
          [&](frame::RepeatCount& f) -> Status {
            if (value.kind() != LispKind::Int)
              return std::unexpected(LispError::bad_argument_type("fixnump", value));
            Lisp::repeat_step(m, value.as_int(), f.body, {});
            return {};
          },
          [&](frame::RepeatBody& f) -> Status {
            Lisp::repeat_step(m, f.left, f.body, std::move(value));
            return {};
          },
          [&](frame::ForeachList& f) -> Status {
            if (!value.is_list())
              return std::unexpected(LispError::bad_argument_type("listp", value));
            const SharedText& name = f.var.shared_sym_name();
            SavedBinding saved{name, lisp.global_value(*name)};
            Lisp::foreach_step(m, ctx, std::move(f.var), value, std::move(f.body), std::move(saved),
                               {});
            return {};
          },
          [&](frame::ForeachNext& f) -> Status {
            Lisp::foreach_step(m, ctx, std::move(f.var), f.rest, std::move(f.body),
                               std::move(f.saved), std::move(value));
            return {};
          },
          [&](frame::CallReturn& f) -> Status {
            Lisp::restore_bindings(ctx, f.saved);
            m.reg = RegReturn{std::move(value)};
            return {};
          },
      },
      fr);
}

// One action of the run loop. Sets `done` when a value came back with no frame left.
Status act(LispMachine& m, LispContext& ctx, LispRegister reg, std::optional<LispValue>& done) {
  if (auto* e = std::get_if<RegEval>(&reg)) {
    LispValue& x = e->expr;
    if (x.is_sym()) {
      m.reg = RegReturn{ctx.lisp->global_value(x.sym_name())};
      return {};
    }
    if (!x.is_cons()) {
      m.reg = RegReturn{std::move(x)};
      return {};
    }
    LispValue head = x.cell().car;
    LispValue args = x.cell().cdr;
    if (head.is_sym()) {
      LispValue f = ctx.lisp->global_value(head.sym_name());
      if (f.is_nil())
        return std::unexpected(LispError::catchable("no function definition: " + head.sym_name()));
      return Lisp::begin_call(m, ctx, std::move(f), std::move(args));
    }
    if (head.is_cons()) {
      m.frames.emplace_back(frame::CallHead{std::move(args)});
      m.reg = RegEval{std::move(head)};
      return {};
    }
    return Lisp::begin_call(m, ctx, std::move(head), std::move(args));
  }
  if (auto* r = std::get_if<RegReturn>(&reg)) {
    if (m.frames.empty()) {
      done = std::move(r->value);
      return {};
    }
    return continue_frame(m, ctx, std::move(r->value));
  }
  auto& a = std::get<RegApply>(reg);
  return Lisp::apply(m, ctx, std::move(a.function), std::move(a.args));
}

}  // namespace

LispMachine LispMachine::for_forms(std::vector<LispValue> forms) {
  LispMachine m;
  std::vector<LispValue> rest(std::make_move_iterator(forms.rbegin()),
                              std::make_move_iterator(forms.rend()));
  m.frames.emplace_back(frame::Forms{std::move(rest)});
  return m;
}

Lisp::Status Lisp::apply(LispMachine& m, LispContext& ctx, LispValue function,
                         std::vector<LispValue> args) {
  switch (function.kind()) {
    case LispKind::Usubr: {
      auto f = function.user_function_ptr();
      if (args.size() < f->params.size()) return std::unexpected(LispError::too_few_arguments());
      if (args.size() > f->params.size()) return std::unexpected(LispError::too_many_arguments());
      std::vector<SavedBinding> saved;
      saved.reserve(f->params.size() + f->locals.size());
      for (size_t i = 0; i < f->params.size(); ++i) {
        saved.push_back({f->params[i], ctx.lisp->global_value(*f->params[i])});
        ctx.lisp->set_global(*f->params[i], std::move(args[i]));
      }
      for (const auto& local : f->locals) {
        saved.push_back({local, ctx.lisp->global_value(*local)});
        ctx.lisp->set_global(*local, {});
      }
      m.frames.emplace_back(frame::CallReturn{std::move(saved)});
      eval_body(m, f->body, {});
      return {};
    }
    case LispKind::Subr: {
      const LispBuiltin& row = function.builtin();
      switch (row.kind_byte()) {
        case kKindPure: {
          auto v = row.pure(args);
          if (!v) return std::unexpected(std::move(v.error()));
          if (auto st = check_fresh_text(*v); !st) return st;
          m.reg = RegReturn{std::move(*v)};
          return {};
        }
        case kKindSession:
          return handle_outcome(m, row.session(ctx, std::move(args)));
        default:
          return std::unexpected(bad_function_error(function));
      }
    }
    default:
      return std::unexpected(bad_function_error(function));
  }
}

bool Lisp::unwind_error(LispMachine& m, LispContext& ctx, const LispError& error) {
  while (!m.frames.empty()) {
    LispFrame fr = std::move(m.frames.back());
    m.frames.pop_back();
    if (auto* f = std::get_if<frame::ForeachNext>(&fr)) {
      ctx.lisp->set_global(*f->saved.name, std::move(f->saved.value));
    } else if (auto* c = std::get_if<frame::CallReturn>(&fr)) {
      restore_bindings(ctx, c->saved);
    } else if (std::holds_alternative<frame::CatchAll>(fr) && !error.uncatchable) {
      m.reg = RegReturn{catch_all_error_object(error.message)};
      return true;
    }
  }
  return false;
}

LispRunOutcome Lisp::eval(LispMachine& m, LispContext& ctx, uint64_t max_steps) {
  if (max_steps == 0) return run::BudgetSpent{};
  LispLimits& limits = thread_lisp_limits();
  const uint64_t left_at_start = limits.steps_left;
  for (;;) {
    std::optional<LispError> error;
    std::optional<LispValue> done;
    if (limits.steps_left == 0) {
      error = step_limit_error();
    } else {
      --limits.steps_left;
      LispRegister reg = std::exchange(m.reg, RegReturn{});
      Status st = act(m, ctx, std::move(reg), done);
      if (done) return run::Done{std::move(*done)};
      if (!st)
        error = std::move(st.error());
      else if (live_cell_count() > limits.cell_limit)
        error = LispError::fatal("out of memory: too many list cells");
      else if (m.frames.size() > kLispFrameLimit)
        error = LispError::catchable("internal stack limit reached");
    }

    if (error) {
      m.pending.reset();
      if (!unwind_error(m, ctx, *error)) {
        m.reg = RegReturn{};
        return run::Error{std::move(*error)};
      }
    } else if (m.pending) {
      LispInteraction interaction = std::move(*m.pending);
      m.pending.reset();
      return run::Interaction{std::move(interaction)};
    }
    // Steps of nested calls made during this run count against its budget too.
    if (left_at_start - limits.steps_left >= max_steps) return run::BudgetSpent{};
  }
}

std::expected<LispValue, LispError> Lisp::call_nested(LispContext& ctx, LispValue function,
                                                      std::vector<LispValue> args) {
  constexpr uint64_t kNestingLimit = 32;
  if (ctx.depth >= kNestingLimit)
    return std::unexpected(LispError::catchable("internal stack limit reached"));
  if (function.kind() == LispKind::Subr && function.builtin().kind_byte() == kKindPure) {
    auto v = function.builtin().pure(args);
    if (!v) return v;
    if (auto st = check_fresh_text(*v); !st) return std::unexpected(std::move(st.error()));
    return v;
  }
  LispMachine nested;
  nested.reg = RegApply{std::move(function), std::move(args)};
  LispContext inner{ctx.session, ctx.lisp, ctx.depth + 1};
  LispRunOutcome out = eval(nested, inner, UINT64_MAX);
  if (auto* d = std::get_if<run::Done>(&out)) return std::move(d->value);
  if (auto* e = std::get_if<run::Error>(&out)) return std::unexpected(std::move(e->error));
  // Nothing can answer a request from here: the builtin waiting for this
  // value cannot be suspended.
  return std::unexpected(LispError::catchable("this function can't ask for input here"));
}

std::expected<LispValue, LispError> Lisp::resolve_function(LispContext& ctx,
                                                           const LispValue& value) {
  switch (value.kind()) {
    case LispKind::Subr:
    case LispKind::Usubr:
      return value;
    case LispKind::Sym: {
      LispValue f = ctx.lisp->global_value(value.sym_name());
      if (f.kind() == LispKind::Subr || f.kind() == LispKind::Usubr) return f;
      return std::unexpected(LispError::catchable("no function definition: " + value.sym_name()));
    }
    case LispKind::List:
      if (value.cell().car.is_symbol_named("LAMBDA"))
        return make_function(std::nullopt, value.cell().cdr);
      [[fallthrough]];
    default:
      return std::unexpected(bad_function_error(value));
  }
}

LispError bad_function_error(const LispValue& value) {
  if (value.kind() == LispKind::Subr)
    return LispError::catchable(fmt::format("bad function: {}", value.builtin().name));
  std::string printed = prin1_text(value);
  cut_at_char_boundary(printed, kLispTextLimit);
  return LispError::catchable("bad function: " + printed);
}

}  // namespace tessary::engine::lisp
