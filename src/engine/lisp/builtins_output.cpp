// The builtins that write text for the user. The text collects in the
// drawing interpreter's output buffer; the session moves it to the command
// line line by line. Every byte written counts against the routine's text.

#include "engine/lisp/builtins.hpp"
#include "engine/lisp/interp.hpp"
#include "engine/lisp/limits.hpp"
#include "engine/lisp/print.hpp"

namespace tessary::engine::lisp {
namespace {

outcome::Error fail(LispError e) { return outcome::Error{std::move(e)}; }

// Writes `text` to the stream: the output buffer for none or nil. No file is
// ever open for writing here, so every other stream is refused.
std::optional<LispError> write_text(LispContext& ctx, std::string_view text,
                                    const LispValue* stream) {
  if (auto e = charge_routine_text(text.size())) return e;
  if (stream && !stream->is_nil()) return LispError::bad_argument_type("streamp", *stream);
  ctx.lisp->output += text;
  return std::nullopt;
}

// PRINC, PRIN1 and PRINT: [value [stream]]; without a value nothing is
// written and the empty symbol comes back, so a routine can end quietly.
BuiltinOutcome print_form(LispContext& ctx, std::vector<LispValue>& a, PrintForm form,
                          bool as_print) {
  if (auto e = count_error(a.size(), 0, 2)) return fail(*e);
  if (a.empty()) return outcome::Value{LispValue::symbol("")};
  std::string text;
  print_value(text, a[0], form);
  cut_at_char_boundary(text, kLispTextLimit);
  if (as_print) text = "\n" + text + " ";
  if (auto e = write_text(ctx, text, a.size() == 2 ? &a[1] : nullptr)) return fail(*e);
  return outcome::Value{std::move(a[0])};
}

}  // namespace

namespace builtins {

BuiltinOutcome princ(LispContext& ctx, std::vector<LispValue> a) {
  return print_form(ctx, a, PrintForm::Princ, false);
}

BuiltinOutcome prin1(LispContext& ctx, std::vector<LispValue> a) {
  return print_form(ctx, a, PrintForm::Prin1, false);
}

BuiltinOutcome print(LispContext& ctx, std::vector<LispValue> a) {
  return print_form(ctx, a, PrintForm::Prin1, true);
}

BuiltinOutcome prompt(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 1, 1)) return fail(*e);
  if (a[0].kind() != LispKind::Str) return fail(LispError::bad_argument_type("stringp", a[0]));
  if (auto e = write_text(ctx, a[0].text(), nullptr)) return fail(*e);
  return outcome::Value{LispValue()};
}

BuiltinOutcome terpri(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 0, 1)) return fail(*e);
  if (auto e = write_text(ctx, "\n", a.empty() ? nullptr : &a[0])) return fail(*e);
  return outcome::Value{LispValue()};
}

}  // namespace builtins
}  // namespace tessary::engine::lisp
