// The special forms and user functions, each written as small steps that push
// a frame and set the register, so that any of them can be suspended halfway.

#include <fmt/format.h>

#include "engine/lisp/interp.hpp"
#include "engine/lisp/print.hpp"

namespace tessary::engine::lisp {

namespace {

using Status = Lisp::Status;

Status special_form(LispMachine& m, LispContext& ctx, SpecialForm form, const LispValue& args) {
  switch (form) {
    case SpecialForm::Quote:
      m.reg = RegReturn{args.car()};
      return {};
    case SpecialForm::Function: {
      LispValue x = args.car();
      if (x.is_cons() && x.cell().car.is_symbol_named("LAMBDA")) {
        auto f = Lisp::make_function(std::nullopt, x.cell().cdr);
        if (!f) return std::unexpected(std::move(f.error()));
        m.reg = RegReturn{std::move(*f)};
      } else {
        m.reg = RegReturn{std::move(x)};
      }
      return {};
    }
    case SpecialForm::Setq:
      if (args.is_nil()) return std::unexpected(LispError::too_few_arguments());
      return Lisp::setq_step(m, args, {});
    case SpecialForm::If: {
      size_t n = 0;
      for (LispListIter it(args); it.next();) ++n;
      if (n < 2) return std::unexpected(LispError::too_few_arguments());
      if (n > 3) return std::unexpected(LispError::too_many_arguments());
      LispValue rest = args.cdr();
      m.frames.emplace_back(frame::If{rest.car(), rest.cdr().car()});
      m.reg = RegEval{args.car()};
      return {};
    }
    case SpecialForm::Cond:
      Lisp::cond_step(m, args);
      return {};
    case SpecialForm::While:
      m.frames.emplace_back(frame::WhileTest{args.car(), args.cdr(), {}});
      m.reg = RegEval{args.car()};
      return {};
    case SpecialForm::Repeat:
      m.frames.emplace_back(frame::RepeatCount{args.cdr()});
      m.reg = RegEval{args.car()};
      return {};
    case SpecialForm::Foreach: {
      LispValue var = args.car();
      if (!var.is_sym()) return std::unexpected(LispError::bad_argument_type("symbolp", var));
      m.frames.emplace_back(frame::ForeachList{std::move(var), args.cdr().cdr()});
      m.reg = RegEval{args.cdr().car()};
      return {};
    }
    case SpecialForm::Progn:
      Lisp::eval_body(m, args, {});
      return {};
    case SpecialForm::And:
      Lisp::and_or_step(m, args, true);
      return {};
    case SpecialForm::Or:
      Lisp::and_or_step(m, args, false);
      return {};
    case SpecialForm::Defun: {
      LispValue name = args.car();
      if (!name.is_sym()) return std::unexpected(LispError::bad_argument_type("symbolp", name));
      auto f = Lisp::make_function(name, args.cdr());
      if (!f) return std::unexpected(std::move(f.error()));
      ctx.lisp->set_global(name.sym_name(), std::move(*f));
      m.reg = RegReturn{std::move(name)};
      return {};
    }
    case SpecialForm::Lambda: {
      auto f = Lisp::make_function(std::nullopt, args);
      if (!f) return std::unexpected(std::move(f.error()));
      m.reg = RegReturn{std::move(*f)};
      return {};
    }
  }
  return std::unexpected(
      LispError::catchable(fmt::format("bad function: {}", static_cast<int>(form))));
}

}  // namespace

Lisp::Status Lisp::begin_call(LispMachine& m, LispContext& ctx, LispValue function,
                              LispValue arg_forms) {
  if (function.kind() != LispKind::Subr && function.kind() != LispKind::Usubr)
    return std::unexpected(bad_function_error(function));
  if (function.kind() == LispKind::Subr && function.builtin().kind_byte() == kKindSpecialForm)
    return special_form(m, ctx, function.builtin().form(), arg_forms);
  if (arg_forms.is_cons()) {
    LispValue first = arg_forms.cell().car;
    LispValue rest = arg_forms.cell().cdr;
    m.frames.emplace_back(frame::EvalArgs{std::move(function), {}, std::move(rest)});
    m.reg = RegEval{std::move(first)};
    return {};
  }
  m.reg = RegApply{std::move(function), {}};
  return {};
}

void Lisp::eval_body(LispMachine& m, const LispValue& body, LispValue default_value) {
  if (!body.is_cons()) {
    m.reg = RegReturn{std::move(default_value)};
    return;
  }
  if (body.cell().cdr.is_nil()) {
    m.reg = RegEval{body.cell().car};
    return;
  }
  m.frames.emplace_back(frame::Body{body.cell().cdr});
  m.reg = RegEval{body.cell().car};
}

void Lisp::cond_step(LispMachine& m, const LispValue& clauses) {
  if (!clauses.is_cons()) {
    m.reg = RegReturn{};
    return;
  }
  const LispValue& clause = clauses.cell().car;
  m.frames.emplace_back(frame::CondClause{clause.cdr(), clauses.cell().cdr});
  m.reg = RegEval{clause.car()};
}

void Lisp::and_or_step(LispMachine& m, const LispValue& forms, bool is_and) {
  if (!forms.is_cons()) {
    m.reg = RegReturn{is_and ? LispValue::symbol("T") : LispValue()};
    return;
  }
  if (is_and)
    m.frames.emplace_back(frame::And{forms.cell().cdr});
  else
    m.frames.emplace_back(frame::Or{forms.cell().cdr});
  m.reg = RegEval{forms.cell().car};
}

Lisp::Status Lisp::setq_step(LispMachine& m, const LispValue& pairs, LispValue last) {
  if (!pairs.is_cons()) {
    m.reg = RegReturn{std::move(last)};
    return {};
  }
  const LispValue& target = pairs.cell().car;
  if (!target.is_sym()) return std::unexpected(LispError::bad_argument_type("symbolp", target));
  const LispValue& value_forms = pairs.cell().cdr;
  if (!value_forms.is_cons()) return std::unexpected(LispError::too_few_arguments());
  m.frames.emplace_back(frame::Setq{target, value_forms.cell().cdr});
  m.reg = RegEval{value_forms.cell().car};
  return {};
}

void Lisp::repeat_step(LispMachine& m, int64_t left, const LispValue& body, LispValue last) {
  if (left > 0 && !body.is_nil()) {
    m.frames.emplace_back(frame::RepeatBody{body, left - 1});
    eval_body(m, body, {});
    return;
  }
  m.reg = RegReturn{std::move(last)};
}

void Lisp::foreach_step(LispMachine& m, LispContext& ctx, LispValue var, const LispValue& rest,
                        LispValue body, SavedBinding saved, LispValue last) {
  if (!rest.is_cons()) {
    ctx.lisp->set_global(*saved.name, std::move(saved.value));
    m.reg = RegReturn{std::move(last)};
    return;
  }
  ctx.lisp->set_global(var.sym_name(), rest.cell().car);
  LispValue b = body;
  m.frames.emplace_back(
      frame::ForeachNext{std::move(saved), std::move(var), rest.cell().cdr, std::move(body)});
  eval_body(m, b, {});
}

std::expected<LispValue, LispError> Lisp::make_function(std::optional<LispValue> name,
                                                        const LispValue& definition) {
  LispValue params = definition.car();
  if (!params.is_list()) return std::unexpected(LispError::bad_argument_type("listp", params));
  auto f = std::make_shared<UserFunction>();
  bool in_locals = false;
  for (LispListIter it(params); auto item = it.next();) {
    if (!item->is_sym()) return std::unexpected(LispError::bad_argument_type("symbolp", *item));
    if (item->sym_name() == "/") {
      in_locals = true;
      continue;
    }
    (in_locals ? f->locals : f->params).push_back(item->shared_sym_name());
  }
  f->body = definition.cdr();
  if (name) f->name = name->shared_sym_name();
  return LispValue::usubr(std::move(f));
}

void Lisp::restore_bindings(LispContext& ctx, std::vector<SavedBinding>& saved) {
  for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    ctx.lisp->set_global(*it->name, std::move(it->value));
}

}  // namespace tessary::engine::lisp
