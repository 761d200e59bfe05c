#pragma once
// A small reader and a handful of builtins, enough to drive the evaluation
// machine from LISP text in tests.

#include <cctype>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lisp/interp.hpp"
#include "engine/lisp/limits.hpp"
#include "engine/lisp/print.hpp"

namespace tessary::engine::lisp::testing {

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  std::vector<LispValue> read_all() {
    std::vector<LispValue> out;
    while (skip(), pos_ < s_.size()) out.push_back(read());
    return out;
  }

 private:
  void skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  LispValue read() {
    skip();
    char c = s_[pos_];
    if (c == '\'') {
      ++pos_;
      return LispValue::cons(LispValue::symbol("QUOTE"), LispValue::cons(read(), {}));
    }
    if (c == '(') {
      ++pos_;
      std::vector<LispValue> items;
      LispValue tail;
      for (;;) {
        skip();
        if (s_[pos_] == ')') {
          ++pos_;
          break;
        }
        if (s_[pos_] == '.' && pos_ + 1 < s_.size() &&
            std::isspace(static_cast<unsigned char>(s_[pos_ + 1]))) {
          ++pos_;
          tail = read();
          skip();
          ++pos_;  // ')'
          break;
        }
        items.push_back(read());
      }
      return list_from_values_with_tail(items, tail);
    }
    if (c == '"') {
      std::string text;
      for (++pos_; s_[pos_] != '"'; ++pos_) {
        if (s_[pos_] == '\\') {
          ++pos_;
          text.push_back(s_[pos_] == 't' ? '\t' : s_[pos_] == 'n' ? '\n' : s_[pos_]);
        } else {
          text.push_back(s_[pos_]);
        }
      }
      ++pos_;
      return LispValue::string(text);
    }
    size_t start = pos_;
    while (pos_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[pos_])) &&
           s_[pos_] != '(' && s_[pos_] != ')')
      ++pos_;
    std::string tok(s_.substr(start, pos_ - start));
    char* end = nullptr;
    long iv = std::strtol(tok.c_str(), &end, 10);
    if (*end == '\0' && !tok.empty() && tok != "-" && tok != "+")
      return LispValue::integer(static_cast<int32_t>(iv));
    double dv = std::strtod(tok.c_str(), &end);
    if (*end == '\0' && tok.find_first_of("0123456789") != std::string::npos)
      return LispValue::real(dv);
    if (tok == "nil" || tok == "NIL") return {};
    return LispValue::symbol(tok);
  }

  std::string_view s_;
  size_t pos_ = 0;
};

// Test builtins bound under their usual names.
struct TestBuiltins {
  // Function arguments given as quoted symbols stand for the symbol's value.
  static LispValue fn(LispContext& ctx, const LispValue& v) {
    return v.is_sym() ? ctx.lisp->global_value(v.sym_name()) : v;
  }
  static std::expected<LispValue, LispError> plus(std::span<const LispValue> args) {
    int32_t sum = 0;
    for (const auto& a : args) {
      if (a.kind() != LispKind::Int)
        return std::unexpected(LispError::bad_argument_type("numberp", a));
      sum += a.as_int();
    }
    return LispValue::integer(sum);
  }
  static std::expected<LispValue, LispError> car(std::span<const LispValue> args) {
    return args.empty() ? LispValue() : args[0].car();
  }
  static std::expected<LispValue, LispError> list(std::span<const LispValue> args) {
    return list_from_values(args);
  }
  static std::expected<LispValue, LispError> strcat(std::span<const LispValue> args) {
    std::string out;
    for (const auto& a : args) {
      if (a.kind() != LispKind::Str)
        return std::unexpected(LispError::bad_argument_type("stringp", a));
      out += a.text();
    }
    return LispValue::string(out);
  }
  // (make-string n): a fresh string of n bytes.
  static std::expected<LispValue, LispError> make_string(std::span<const LispValue> args) {
    return LispValue::string(std::string(static_cast<size_t>(args[0].as_int()), 'x'));
  }
  // (make-cells n): a fresh list of n elements.
  static std::expected<LispValue, LispError> make_cells(std::span<const LispValue> args) {
    LispValue out;
    for (int32_t i = 0; i < args[0].as_int(); ++i) out = LispValue::cons({}, out);
    return out;
  }
  static BuiltinOutcome getpoint(LispContext&, std::vector<LispValue> args) {
    return outcome::AskInput{
        LispInteraction{LispInteraction::Kind::Input, "GETPOINT", list_from_values(args)}};
  }
  static BuiltinOutcome command(LispContext&, std::vector<LispValue> args) {
    outcome::Interact out;
    out.interaction =
        LispInteraction{LispInteraction::Kind::Command, "COMMAND", list_from_values(args)};
    out.continuation.emplace<RegReturn>(LispValue::symbol("COMMANDED"));
    return out;
  }
  static BuiltinOutcome apply(LispContext& ctx, std::vector<LispValue> args) {
    return outcome::TailApply{fn(ctx, args[0]), list_to_values(args[1])};
  }
  static BuiltinOutcome eval(LispContext&, std::vector<LispValue> args) {
    return outcome::TailEval{args[0]};
  }
  static BuiltinOutcome mapcar(LispContext& ctx, std::vector<LispValue> args) {
    LispValue f = fn(ctx, args[0]);
    args.erase(args.begin());
    return outcome::Map{f, std::move(args)};
  }
  static BuiltinOutcome catch_apply(LispContext& ctx, std::vector<LispValue> args) {
    return outcome::CatchApply{fn(ctx, args[0]), list_to_values(args[1])};
  }
  // (load-forms '(f1 f2 ...)): evaluates the forms as LOAD does with a file's forms.
  static BuiltinOutcome load_forms(LispContext&, std::vector<LispValue> args) {
    return outcome::EvalForms{list_to_values(args[0])};
  }
};

inline const LispBuiltin kTestRows[] = {
    {kKindPure, &TestBuiltins::plus, nullptr, "+"},
    {kKindPure, &TestBuiltins::car, nullptr, "CAR"},
    {kKindPure, &TestBuiltins::list, nullptr, "LIST"},
    {kKindPure, &TestBuiltins::strcat, nullptr, "STRCAT"},
    {kKindPure, &TestBuiltins::make_string, nullptr, "MAKE-STRING"},
    {kKindPure, &TestBuiltins::make_cells, nullptr, "MAKE-CELLS"},
    {kKindSession, nullptr, &TestBuiltins::getpoint, "GETPOINT"},
    {kKindSession, nullptr, &TestBuiltins::command, "COMMAND"},
    {kKindSession, nullptr, &TestBuiltins::apply, "APPLY"},
    {kKindSession, nullptr, &TestBuiltins::eval, "EVAL"},
    {kKindSession, nullptr, &TestBuiltins::mapcar, "MAPCAR"},
    {kKindSession, nullptr, &TestBuiltins::catch_apply, "VL-CATCH-ALL-APPLY"},
    {kKindSession, nullptr, &TestBuiltins::load_forms, "LOAD-FORMS"},
};

struct Harness {
  Lisp lisp;
  LispContext ctx{nullptr, &lisp, 0};

  Harness() {
    for (const auto& row : kTestRows) lisp.set_global(row.name, LispValue::subr(&row));
    thread_lisp_limits() = LispLimits{};
  }

  LispMachine machine(std::string_view text) {
    return LispMachine::for_forms(Reader(text).read_all());
  }

  LispRunOutcome run(std::string_view text,
                     uint64_t budget = std::numeric_limits<uint64_t>::max()) {
    LispMachine m = machine(text);
    return Lisp::eval(m, ctx, budget);
  }

  // The printed value, or "error: " and the message.
  std::string eval_text(std::string_view text) {
    LispRunOutcome out = run(text);
    if (auto* d = std::get_if<run::Done>(&out)) return prin1_text(d->value);
    if (auto* e = std::get_if<run::Error>(&out)) return "error: " + e->error.message;
    if (std::holds_alternative<run::Interaction>(out)) return "interaction";
    return "budget";
  }

  std::string global(std::string_view name) {
    return prin1_text(lisp.global_value(LispValue::symbol(name).sym_name()));
  }
};

}  // namespace tessary::engine::lisp::testing
