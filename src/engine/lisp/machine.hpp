#pragma once
// The explicit-stack evaluation machine. Evaluation keeps its recursion in a
// list of frames instead of on the processor stack, so a run can stop after
// any step (for user input, a command, or a spent step budget) and continue
// later from the same point, and deep recursion in user code becomes a LISP
// error instead of a crash.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "engine/lisp/error.hpp"
#include "engine/lisp/register.hpp"
#include "engine/lisp/value.hpp"

namespace tessary::engine::lisp {

// A symbol's binding before a user function or FOREACH rebound it; nil is "unbound".
struct SavedBinding {
  SharedText name;
  LispValue value;
};

namespace frame {
struct Forms {
  std::vector<LispValue> rest;  // last-first: the next form is at the back
};
struct MapStep {
  LispValue function;
  std::vector<LispValue> lists;
  std::vector<LispValue> results;
};
struct CatchAll {};
struct Resume {
  LispRegister continuation;
};
struct EvalArgs {
  LispValue function;
  std::vector<LispValue> values;
  LispValue rest;
};
struct CallHead {
  LispValue args;
};
struct Body {
  LispValue rest;
};
struct If {
  LispValue then_form;
  LispValue else_form;
};
struct CondClause {
  LispValue body;
  LispValue rest;
};
struct And {
  LispValue rest;
};
struct Or {
  LispValue rest;
};
struct Setq {
  LispValue target;
  LispValue rest;
};
struct WhileTest {
  LispValue test;
  LispValue body;
  LispValue last;
};
struct WhileBody {
  LispValue test;
  LispValue body;
};
struct RepeatCount {
  LispValue body;
};
struct RepeatBody {
  LispValue body;
  int64_t left = 0;
};
struct ForeachList {
  LispValue var;
  LispValue body;
};
struct ForeachNext {
  SavedBinding saved;
  LispValue var;
  LispValue rest;
  LispValue body;
};
struct CallReturn {
  std::vector<SavedBinding> saved;
};
}  // namespace frame

using LispFrame =
    std::variant<frame::Forms, frame::MapStep, frame::CatchAll, frame::Resume, frame::EvalArgs,
                 frame::CallHead, frame::Body, frame::If, frame::CondClause, frame::And, frame::Or,
                 frame::Setq, frame::WhileTest, frame::WhileBody, frame::RepeatCount,
                 frame::RepeatBody, frame::ForeachList, frame::ForeachNext, frame::CallReturn>;

inline constexpr size_t kLispFrameLimit = 100000;

struct LispMachine {
  std::optional<LispInteraction> pending;
  std::vector<LispFrame> frames;  // the innermost frame is the last
  LispRegister reg = RegReturn{};

  // A machine that evaluates the forms in order at top level.
  static LispMachine for_forms(std::vector<LispValue> forms);
};

namespace run {
struct Interaction {
  LispInteraction interaction;
};
struct BudgetSpent {};
struct Done {
  LispValue value;
};
struct Error {
  LispError error;
};
}  // namespace run

using LispRunOutcome = std::variant<run::Interaction, run::BudgetSpent, run::Done, run::Error>;

}  // namespace tessary::engine::lisp
