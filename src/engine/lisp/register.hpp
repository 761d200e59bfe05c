#pragma once
// The evaluation machine's current action, and the interactions a suspended
// machine hands to the session.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/lisp/input_request.hpp"
#include "engine/lisp/value.hpp"

namespace tessary::engine::lisp {

struct RegEval {
  LispValue expr;
};
struct RegReturn {
  LispValue value;
};
struct RegApply {
  LispValue function;
  std::vector<LispValue> args;
};

// Eval of an expression, Return of a value, or Apply of a function to its arguments.
using LispRegister = std::variant<RegEval, RegReturn, RegApply>;

// What a suspended routine waits for: an input request of a GETxxx, ENTSEL or
// SSGET builtin, or an interaction with the session (a command to run). The
// machine only stores, returns and resumes it; the session gives it meaning.
struct LispInteraction {
  enum class Kind { Input, Command };
  Kind kind = Kind::Input;
  std::string builtin;  // the name of the builtin that asked
  LispValue request;    // what it asked for, in the builtin's own terms
  // For an input request: the prompt, keywords and checks the answer must
  // pass; a request without one takes a point.
  std::optional<LispInputRequest> input{};
};

}  // namespace tessary::engine::lisp
