#include "engine/lisp/machine.hpp"

#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/lisp/builtins.hpp"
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

// The frame and register kinds by their place in the variants, for the
// switches below.
template <class T, class V, size_t I = 0>
constexpr size_t index_in() {
  if constexpr (std::is_same_v<std::variant_alternative_t<I, V>, T>)
    return I;
  else
    return index_in<T, V, I + 1>();
}
static_assert(index_in<frame::Forms, LispFrame>() == 0);
static_assert(index_in<frame::EvalArgs, LispFrame>() == 4);
static_assert(index_in<frame::And, LispFrame>() == 9);
static_assert(index_in<frame::ForeachNext, LispFrame>() == 17);
static_assert(index_in<frame::CallReturn, LispFrame>() == 18);
static_assert(std::variant_size_v<LispFrame> == 19);
static_assert(index_in<RegEval, LispRegister>() == 0 && index_in<RegReturn, LispRegister>() == 1 &&
              index_in<RegApply, LispRegister>() == 2);

// Hands a returned value to the innermost frame. Frames that go on are
// changed where they stand; a frame is removed before anything new is
// pushed, since a push may move the frame stack.
Status continue_frame(LispMachine& m, LispContext& ctx, LispValue value) {
  LispFrame& top = m.frames.back();
  Lisp& lisp = *ctx.lisp;
  switch (top.index()) {
    case 0: {  // Forms
      auto& f = std::get<frame::Forms>(top);
      if (f.rest.empty()) {
        m.frames.pop_back();
        m.reg = RegReturn{std::move(value)};
        return {};
      }
      LispValue form = std::move(f.rest.back());
      f.rest.pop_back();
      m.reg = RegEval{std::move(form)};
      return {};
    }
    case 1: {  // MapStep
      auto& f = std::get<frame::MapStep>(top);
      f.results.push_back(std::move(value));
      for (const auto& l : f.lists) {
        if (!l.is_cons()) {
          LispValue result = list_from_values(f.results);
          m.frames.pop_back();
          m.reg = RegReturn{std::move(result)};
          return {};
        }
      }
      std::vector<LispValue> cars;
      cars.reserve(f.lists.size());
      for (auto& l : f.lists) {
        cars.push_back(l.cell().car);
        LispValue rest = l.cell().cdr;
        l = std::move(rest);
      }
      m.reg = RegApply{f.function, std::move(cars)};
      return {};
    }
    case 2:  // CatchAll
      m.frames.pop_back();
      m.reg = RegReturn{std::move(value)};
      return {};
    case 3: {  // Resume
      LispRegister continuation = std::move(std::get<frame::Resume>(top).continuation);
      m.frames.pop_back();
      m.reg = std::move(continuation);
      return {};
    }
    case 4: {  // EvalArgs
      auto& f = std::get<frame::EvalArgs>(top);
      f.values.push_back(std::move(value));
      if (f.rest.is_cons()) {
        LispValue next = f.rest.cell().car;
        LispValue rest = f.rest.cell().cdr;
        f.rest = std::move(rest);
        m.reg = RegEval{std::move(next)};
        return {};
      }
      LispValue function = std::move(f.function);
      std::vector<LispValue> values = std::move(f.values);
      m.frames.pop_back();
      m.reg = RegApply{std::move(function), std::move(values)};
      return {};
    }
    case 5: {  // CallHead
      LispValue args = std::move(std::get<frame::CallHead>(top).args);
      m.frames.pop_back();
      return Lisp::begin_call(m, ctx, std::move(value), std::move(args));
    }
    case 6: {  // Body
      auto& f = std::get<frame::Body>(top);
      if (!f.rest.is_cons()) {
        m.frames.pop_back();
        m.reg = RegReturn{std::move(value)};
        return {};
      }
      LispValue form = f.rest.cell().car;
      if (f.rest.cell().cdr.is_nil()) {
        m.frames.pop_back();
      } else {
        LispValue rest = f.rest.cell().cdr;
        f.rest = std::move(rest);
      }
      m.reg = RegEval{std::move(form)};
      return {};
    }
    case 7: {  // If
      auto& f = std::get<frame::If>(top);
      LispValue form = value.is_nil() ? std::move(f.else_form) : std::move(f.then_form);
      m.frames.pop_back();
      m.reg = RegEval{std::move(form)};
      return {};
    }
    case 8: {  // CondClause
      auto& f = std::get<frame::CondClause>(top);
      LispValue body = std::move(f.body);
      LispValue rest = std::move(f.rest);
      m.frames.pop_back();
      if (value.is_nil())
        Lisp::cond_step(m, rest);
      else if (body.is_nil())
        m.reg = RegReturn{std::move(value)};
      else
        Lisp::eval_body(m, body, {});
      return {};
    }
    case 9:     // And
    case 10: {  // Or
      const bool is_and = top.index() == 9;
      LispValue rest = is_and ? std::move(std::get<frame::And>(top).rest)
                              : std::move(std::get<frame::Or>(top).rest);
      m.frames.pop_back();
      if (value.is_nil() == is_and)
        m.reg = RegReturn{is_and ? LispValue() : lisp_true()};
      else
        Lisp::and_or_step(m, rest, is_and);
      return {};
    }
    case 11: {  // Setq
      auto& f = std::get<frame::Setq>(top);
      lisp.set_global(f.target.sym_name(), value);
      LispValue rest = std::move(f.rest);
      m.frames.pop_back();
      return Lisp::setq_step(m, rest, std::move(value));
    }
    case 12: {  // WhileTest
      auto& f = std::get<frame::WhileTest>(top);
      if (value.is_nil()) {
        LispValue last = std::move(f.last);
        m.frames.pop_back();
        m.reg = RegReturn{std::move(last)};
        return {};
      }
      LispValue body = f.body;
      top = frame::WhileBody{std::move(f.test), std::move(f.body)};
      Lisp::eval_body(m, body, {});
      return {};
    }
    case 13: {  // WhileBody
      auto& f = std::get<frame::WhileBody>(top);
      LispValue test = f.test;
      top = frame::WhileTest{std::move(f.test), std::move(f.body), std::move(value)};
      m.reg = RegEval{std::move(test)};
      return {};
    }
    case 14: {  // RepeatCount
      LispValue body = std::move(std::get<frame::RepeatCount>(top).body);
      m.frames.pop_back();
      if (value.kind() != LispKind::Int)
        return std::unexpected(LispError::bad_argument_type("fixnump", value));
      Lisp::repeat_step(m, value.as_int(), body, {});
      return {};
    }
    case 15: {  // RepeatBody
      auto& f = std::get<frame::RepeatBody>(top);
      if (f.left > 0) {
        --f.left;
        LispValue body = f.body;
        Lisp::eval_body(m, body, {});
        return {};
      }
      m.frames.pop_back();
      m.reg = RegReturn{std::move(value)};
      return {};
    }
    case 16: {  // ForeachList
      auto& f = std::get<frame::ForeachList>(top);
      LispValue var = std::move(f.var);
      LispValue body = std::move(f.body);
      m.frames.pop_back();
      if (!value.is_list()) return std::unexpected(LispError::bad_argument_type("listp", value));
      const SharedText& name = var.shared_sym_name();
      SavedBinding saved{name, lisp.global_value(*name)};
      Lisp::foreach_step(m, ctx, std::move(var), value, std::move(body), std::move(saved), {});
      return {};
    }
    case 17: {  // ForeachNext
      auto& f = std::get<frame::ForeachNext>(top);
      if (!f.rest.is_cons()) {
        lisp.set_global(*f.saved.name, std::move(f.saved.value));
        m.frames.pop_back();
        m.reg = RegReturn{std::move(value)};
        return {};
      }
      lisp.set_global(f.var.sym_name(), f.rest.cell().car);
      LispValue rest = f.rest.cell().cdr;
      f.rest = std::move(rest);
      LispValue body = f.body;
      Lisp::eval_body(m, body, {});
      return {};
    }
    default: {  // CallReturn
      Lisp::restore_bindings(ctx, std::get<frame::CallReturn>(top).saved);
      m.frames.pop_back();
      m.reg = RegReturn{std::move(value)};
      return {};
    }
  }
}

// One action of the run loop, taken from the register where it stands. Sets
// `done` when a value came back with no frame left.
Status act(LispMachine& m, LispContext& ctx, std::optional<LispValue>& done) {
  switch (m.reg.index()) {
    case 0: {  // Eval
      LispValue x = std::move(std::get<RegEval>(m.reg).expr);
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
          return std::unexpected(
              LispError::catchable("no function definition: " + head.sym_name()));
        return Lisp::begin_call(m, ctx, std::move(f), std::move(args));
      }
      if (head.is_cons()) {
        m.frames.emplace_back(frame::CallHead{std::move(args)});
        m.reg = RegEval{std::move(head)};
        return {};
      }
      return Lisp::begin_call(m, ctx, std::move(head), std::move(args));
    }
    case 1: {  // Return
      LispValue value = std::move(std::get<RegReturn>(m.reg).value);
      if (m.frames.empty()) {
        done = std::move(value);
        return {};
      }
      return continue_frame(m, ctx, std::move(value));
    }
    default: {  // Apply
      auto& a = std::get<RegApply>(m.reg);
      LispValue function = std::move(a.function);
      std::vector<LispValue> args = std::move(a.args);
      return Lisp::apply(m, ctx, std::move(function), std::move(args));
    }
  }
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
      Status st = act(m, ctx, done);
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
