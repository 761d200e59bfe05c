#pragma once
// The functions of the builtin table's rows, by family, and the argument
// checks they share. Every builtin checks its argument count first, then its
// arguments left to right; results are new values or shared parts of the
// arguments, never changed arguments.

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/lisp/builtin.hpp"
#include "engine/lisp/error.hpp"
#include "engine/lisp/value.hpp"

namespace tessary::engine::lisp {

using PureResult = std::expected<LispValue, LispError>;
using Args = std::span<const LispValue>;

// The symbol T, the canonical true value.
const LispValue& lisp_true();
inline LispValue truth(bool b) { return b ? lisp_true() : LispValue(); }

// "too few arguments" / "too many arguments" when the count is outside [least, most].
std::optional<LispError> count_error(size_t count, size_t least, size_t most);
inline constexpr size_t kAnyCount = static_cast<size_t>(-1);

inline bool is_number(const LispValue& v) {
  return v.kind() == LispKind::Int || v.kind() == LispKind::Real;
}
inline double number_value(const LispValue& v) {
  return v.kind() == LispKind::Int ? static_cast<double>(v.as_int()) : v.as_real();
}

// The error object of a caught error: a cell whose car is the symbol
// *VL-CATCH-ALL-APPLY-ERROR*; gives its cdr, the message. None for any other value.
std::optional<LispValue> catch_all_error_message(const LispValue& value);

namespace builtins {

// Numbers and comparison.
PureResult plus(Args a);
PureResult minus(Args a);
PureResult times(Args a);
PureResult divide(Args a);
PureResult rem(Args a);
PureResult one_plus(Args a);
PureResult one_minus(Args a);
PureResult abs(Args a);
PureResult min(Args a);
PureResult max(Args a);
PureResult sqrt(Args a);
PureResult exp(Args a);
PureResult log(Args a);
PureResult sin(Args a);
PureResult cos(Args a);
PureResult atan(Args a);
PureResult expt(Args a);
PureResult fix(Args a);
PureResult float_(Args a);
PureResult gcd(Args a);
PureResult logand(Args a);
PureResult logior(Args a);
PureResult lsh(Args a);
PureResult lognot(Args a);
PureResult num_eq(Args a);
PureResult num_ne(Args a);
PureResult num_lt(Args a);
PureResult num_gt(Args a);
PureResult num_le(Args a);
PureResult num_ge(Args a);
PureResult zerop(Args a);
PureResult minusp(Args a);
PureResult numberp(Args a);

// Lists, predicates and equality.
PureResult atom(Args a);
PureResult listp(Args a);
PureResult vl_consp(Args a);
PureResult null(Args a);
PureResult type(Args a);
PureResult eq(Args a);
PureResult equal(Args a);
PureResult car(Args a);
PureResult cdr(Args a);
PureResult caar(Args a);
PureResult cadr(Args a);
PureResult cdar(Args a);
PureResult cddr(Args a);
PureResult caaar(Args a);
PureResult caadr(Args a);
PureResult cadar(Args a);
PureResult caddr(Args a);
PureResult cdaar(Args a);
PureResult cdadr(Args a);
PureResult cddar(Args a);
PureResult cdddr(Args a);
PureResult cadddr(Args a);
PureResult cddddr(Args a);
PureResult cons(Args a);
PureResult list(Args a);
PureResult append(Args a);
PureResult reverse(Args a);
PureResult length(Args a);
PureResult nth(Args a);
PureResult last(Args a);
PureResult member(Args a);
PureResult assoc(Args a);
PureResult subst(Args a);
PureResult vl_position(Args a);
PureResult vl_remove(Args a);
PureResult vl_list_length(Args a);

// Strings and symbols.
PureResult acad_strlsort(Args a);
PureResult strcat(Args a);
PureResult strlen(Args a);
PureResult substr(Args a);
PureResult strcase(Args a);
PureResult itoa(Args a);
PureResult atoi(Args a);
PureResult atof(Args a);
PureResult chr(Args a);
PureResult ascii(Args a);
PureResult read(Args a);
PureResult vl_prin1_to_string(Args a);
PureResult vl_princ_to_string(Args a);
PureResult vl_symbol_name(Args a);
PureResult vl_symbolp(Args a);
PureResult vl_string_search(Args a);
PureResult vl_string_subst(Args a);
PureResult vl_string_trim(Args a);
PureResult vl_string_left_trim(Args a);
PureResult vl_string_right_trim(Args a);
PureResult vl_string_translate(Args a);
PureResult vl_string_to_list(Args a);
PureResult vl_list_to_string(Args a);

// File names and files.
PureResult vl_filename_base(Args a);
PureResult vl_filename_extension(Args a);
PureResult vl_filename_directory(Args a);
PureResult findfile(Args a);

// Caught errors and the version text.
PureResult vl_catch_all_error_p(Args a);
PureResult vl_catch_all_error_message(Args a);
PureResult ver(Args a);

// Output to the command line.
BuiltinOutcome princ(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome prin1(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome print(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome prompt(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome terpri(LispContext& ctx, std::vector<LispValue> a);

// Functions as arguments and symbols' values.
BuiltinOutcome apply(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome mapcar(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome eval(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome set(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome boundp(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome vl_symbol_value(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome vl_sort(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome vl_remove_if(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome vl_remove_if_not(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome vl_member_if(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome vl_every(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome vl_some(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome vl_catch_all_apply(LispContext& ctx, std::vector<LispValue> a);

// Ending a routine and loading code.
BuiltinOutcome exit(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome load(LispContext& ctx, std::vector<LispValue> a);
BuiltinOutcome autoload(LispContext& ctx, std::vector<LispValue> a);

}  // namespace builtins
}  // namespace tessary::engine::lisp
