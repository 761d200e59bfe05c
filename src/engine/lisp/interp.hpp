#pragma once
// The interpreter state a routine runs against: the one global binding table
// that builtins, user functions and variables share. Evaluation itself is the
// static operations below, which act on a `LispMachine`.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/lisp/builtin.hpp"
#include "engine/lisp/machine.hpp"

namespace tessary::engine::lisp {

class Lisp {
 public:
  using Status = std::expected<void, LispError>;

  // A state with every builtin registered.
  Lisp();

  // Binds each table row's name to its SUBR, then T, PI and PAUSE.
  void register_builtins();
  // Binding nil removes the name, so unbound and nil are the same.
  void set_global(std::string_view name, LispValue value);
  LispValue global_value(std::string_view name) const;
  size_t global_count() const { return globals_.size(); }

  // Text written for the user (PRINC and its kin) that the session has not
  // yet moved to the command line.
  std::string output;
  // The command-line history length right after this interpreter last
  // printed a line; none before it printed any.
  std::optional<size_t> last_line_marker;

  // Runs at most `max_steps` steps of the machine. Every step, here and in
  // nested calls, also spends one of the routine's steps left (LispLimits).
  static LispRunOutcome eval(LispMachine& m, LispContext& ctx, uint64_t max_steps);

  // A callable function of a value: a SUBR or USUBR as it is, a symbol's
  // function value, or the USUBR of a (LAMBDA ...) list.
  static std::expected<LispValue, LispError> resolve_function(LispContext& ctx,
                                                              const LispValue& value);
  // Calls a function at once, for builtins that need its value before they
  // can go on (VL-SORT and the predicates of VL-SOME and its kin). The call
  // runs in a machine of its own, one level deeper, to its end or to the end
  // of the routine's steps; it cannot wait for the user.
  static std::expected<LispValue, LispError> call_nested(LispContext& ctx, LispValue function,
                                                         std::vector<LispValue> args);

  // The steps of calls and special forms; each pushes frames and sets the register.
  static Status begin_call(LispMachine& m, LispContext& ctx, LispValue function,
                           LispValue arg_forms);
  static Status apply(LispMachine& m, LispContext& ctx, LispValue function,
                      std::vector<LispValue> args);
  static void eval_body(LispMachine& m, const LispValue& body, LispValue default_value);
  static void cond_step(LispMachine& m, const LispValue& clauses);
  static void and_or_step(LispMachine& m, const LispValue& forms, bool is_and);
  static Status setq_step(LispMachine& m, const LispValue& pairs, LispValue last);
  static void repeat_step(LispMachine& m, int64_t left, const LispValue& body, LispValue last);
  static void foreach_step(LispMachine& m, LispContext& ctx, LispValue var, const LispValue& rest,
                           LispValue body, SavedBinding saved, LispValue last);
  static std::expected<LispValue, LispError> make_function(std::optional<LispValue> name,
                                                           const LispValue& definition);
  static void restore_bindings(LispContext& ctx, std::vector<SavedBinding>& saved);
  // Ends the session's routine with an error: its *ERROR* function runs when
  // it has one, else "; error: " and the message are printed. Defined with
  // the session's LISP runner.
  static void report_error(Session& session, const LispError& error);

  // Removes frames from the innermost outwards, restoring saved bindings; true
  // when a VL-CATCH-ALL-APPLY frame turned the error into a value.
  static bool unwind_error(LispMachine& m, LispContext& ctx, const LispError& error);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, LispValue, NameHash, std::equal_to<>> globals_;
};

// The value VL-CATCH-ALL-APPLY gives for a caught error: (*VL-CATCH-ALL-APPLY-ERROR* . message).
LispValue catch_all_error_object(std::string_view message);

// "bad function: " and the value: a builtin row by its name, any other value
// in its PRIN1 form cut to 8 MiB.
LispError bad_function_error(const LispValue& value);

}  // namespace tessary::engine::lisp
