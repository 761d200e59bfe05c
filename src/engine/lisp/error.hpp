#pragma once
// The failure of a LISP evaluation step or builtin. Catchable errors can be
// turned into a value by VL-CATCH-ALL-APPLY; uncatchable ones (resource limits,
// QUIT and EXIT) always end the routine.

#include <string>
#include <string_view>

namespace tessary::engine::lisp {

class LispValue;

// Texts that quote a value are cut to this many bytes.
inline constexpr size_t kLispTextLimit = 8388608;

struct LispError {
  std::string message;
  bool uncatchable = false;

  static LispError catchable(std::string msg) { return {std::move(msg), false}; }
  static LispError fatal(std::string msg) { return {std::move(msg), true}; }
  // "bad argument type: " predicate ": " and the value in its PRIN1 form.
  static LispError bad_argument_type(std::string_view predicate, const LispValue& value);
  static LispError too_few_arguments() { return catchable("too few arguments"); }
  static LispError too_many_arguments() { return catchable("too many arguments"); }

  bool operator==(const LispError&) const = default;
};

// Cuts `text` to at most `limit` bytes, moving the cut back to a UTF-8 character boundary.
void cut_at_char_boundary(std::string& text, size_t limit);

}  // namespace tessary::engine::lisp
