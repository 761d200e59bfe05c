#pragma once
// The builtin table's row, the two calling conventions of builtins and the
// answers a session builtin can give the evaluation machine.

#include <cstdint>
#include <expected>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/lisp/error.hpp"
#include "engine/lisp/register.hpp"
#include "engine/lisp/value.hpp"

namespace tessary::engine {
class Session;
}

namespace tessary::engine::lisp {

class Lisp;

// What a run needs besides the machine.
struct LispContext {
  Session* session = nullptr;
  Lisp* lisp = nullptr;
  uint64_t depth = 0;  // 0 for a routine the session runs; one more per nested call
};

namespace outcome {
struct Error {
  LispError error;
};
struct Value {
  LispValue value;
};
struct TailApply {
  LispValue function;
  std::vector<LispValue> args;
};
struct TailEval {
  LispValue expr;
};
struct EvalForms {
  std::vector<LispValue> forms;
};
struct Map {
  LispValue function;
  std::vector<LispValue> lists;
};
struct CatchApply {
  LispValue function;
  std::vector<LispValue> args;
};
struct AskInput {
  LispInteraction interaction;
};
struct Interact {
  LispInteraction interaction;
  LispRegister continuation;
};
}  // namespace outcome

using BuiltinOutcome = std::variant<outcome::Error, outcome::Value, outcome::TailApply,
                                    outcome::TailEval, outcome::EvalForms, outcome::Map,
                                    outcome::CatchApply, outcome::AskInput, outcome::Interact>;

using PureBuiltin = std::expected<LispValue, LispError> (*)(std::span<const LispValue> args);
using SessionBuiltin = BuiltinOutcome (*)(LispContext& ctx, std::vector<LispValue> args);

inline constexpr uint32_t kKindPure = 0;
inline constexpr uint32_t kKindSession = 1;
inline constexpr uint32_t kKindSpecialForm = 2;

// Special-form numbers, the second byte of a special form's kind word.
enum class SpecialForm : uint8_t {
  Quote = 0,
  Function = 1,
  Setq = 2,
  If = 3,
  Cond = 4,
  While = 5,
  Repeat = 6,
  Foreach = 7,
  Progn = 8,
  And = 9,
  Or = 10,
  Defun = 11,
  Lambda = 12,
};

constexpr uint32_t special_form_kind(SpecialForm f) {
  return kKindSpecialForm | (static_cast<uint32_t>(f) << 8);
}

struct LispBuiltin {
  uint32_t kind = kKindPure;
  PureBuiltin pure = nullptr;        // kind 0
  SessionBuiltin session = nullptr;  // kind 1
  std::string_view name;             // upper case

  uint8_t kind_byte() const { return static_cast<uint8_t>(kind & 0xff); }
  SpecialForm form() const { return static_cast<SpecialForm>((kind >> 8) & 0xff); }
};

// The static builtin table in registration order; the special forms come first.
std::span<const LispBuiltin> builtin_table();

}  // namespace tessary::engine::lisp
