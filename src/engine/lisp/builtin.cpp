#include "engine/lisp/builtin.hpp"

#include <array>

#include "engine/lisp/builtins.hpp"

namespace tessary::engine::lisp {

namespace {

constexpr LispBuiltin form_row(SpecialForm f, std::string_view name) {
  return LispBuiltin{special_form_kind(f), nullptr, nullptr, name};
}
constexpr LispBuiltin pure_row(std::string_view name, PureBuiltin f) {
  return LispBuiltin{kKindPure, f, nullptr, name};
}
constexpr LispBuiltin session_row(std::string_view name, SessionBuiltin f) {
  return LispBuiltin{kKindSession, nullptr, f, name};
}

namespace b = builtins;

// The rows in their fixed order: the special forms, the plain builtins, then
// the builtins that need the interpreter or the session. Rows of builtins
// that are not built yet join at their places as they arrive.
constexpr std::array kTable{
    form_row(SpecialForm::Quote, "QUOTE"),
    form_row(SpecialForm::Function, "FUNCTION"),
    form_row(SpecialForm::Setq, "SETQ"),
    form_row(SpecialForm::If, "IF"),
    form_row(SpecialForm::Cond, "COND"),
    form_row(SpecialForm::While, "WHILE"),
    form_row(SpecialForm::Repeat, "REPEAT"),
    form_row(SpecialForm::Foreach, "FOREACH"),
    form_row(SpecialForm::Progn, "PROGN"),
    form_row(SpecialForm::And, "AND"),
    form_row(SpecialForm::Or, "OR"),
    form_row(SpecialForm::Defun, "DEFUN"),
    form_row(SpecialForm::Defun, "DEFUN-Q"),
    form_row(SpecialForm::Lambda, "LAMBDA"),
    // Numbers and comparison.
    pure_row("+", b::plus),
    pure_row("-", b::minus),
    pure_row("*", b::times),
    pure_row("/", b::divide),
    pure_row("REM", b::rem),
    pure_row("1+", b::one_plus),
    pure_row("1-", b::one_minus),
    pure_row("ABS", b::abs),
    pure_row("MIN", b::min),
    pure_row("MAX", b::max),
    pure_row("SQRT", b::sqrt),
    pure_row("EXP", b::exp),
    pure_row("LOG", b::log),
    pure_row("SIN", b::sin),
    pure_row("COS", b::cos),
    pure_row("ATAN", b::atan),
    pure_row("EXPT", b::expt),
    pure_row("FIX", b::fix),
    pure_row("FLOAT", b::float_),
    pure_row("GCD", b::gcd),
    pure_row("LOGAND", b::logand),
    pure_row("LOGIOR", b::logior),
    pure_row("LSH", b::lsh),
    pure_row("~", b::lognot),
    pure_row("=", b::num_eq),
    pure_row("/=", b::num_ne),
    pure_row("<", b::num_lt),
    pure_row(">", b::num_gt),
    pure_row("<=", b::num_le),
    pure_row(">=", b::num_ge),
    pure_row("ZEROP", b::zerop),
    pure_row("MINUSP", b::minusp),
    pure_row("NUMBERP", b::numberp),
    // Predicates, lists and equality.
    pure_row("ATOM", b::atom),
    pure_row("LISTP", b::listp),
    pure_row("VL-CONSP", b::vl_consp),
    pure_row("NULL", b::null),
    pure_row("NOT", b::null),
    pure_row("TYPE", b::type),
    pure_row("EQ", b::eq),
    pure_row("EQUAL", b::equal),
    pure_row("CAR", b::car),
    pure_row("CDR", b::cdr),
    pure_row("CAAR", b::caar),
    pure_row("CADR", b::cadr),
    pure_row("CDAR", b::cdar),
    pure_row("CDDR", b::cddr),
    pure_row("CAAAR", b::caaar),
    pure_row("CAADR", b::caadr),
    pure_row("CADAR", b::cadar),
    pure_row("CADDR", b::caddr),
    pure_row("CDAAR", b::cdaar),
    pure_row("CDADR", b::cdadr),
    pure_row("CDDAR", b::cddar),
    pure_row("CDDDR", b::cdddr),
    pure_row("CADDDR", b::cadddr),
    pure_row("CDDDDR", b::cddddr),
    pure_row("CONS", b::cons),
    pure_row("LIST", b::list),
    pure_row("APPEND", b::append),
    pure_row("REVERSE", b::reverse),
    pure_row("LENGTH", b::length),
    pure_row("NTH", b::nth),
    pure_row("LAST", b::last),
    pure_row("MEMBER", b::member),
    pure_row("ASSOC", b::assoc),
    pure_row("SUBST", b::subst),
    pure_row("VL-POSITION", b::vl_position),
    pure_row("VL-REMOVE", b::vl_remove),
    pure_row("VL-LIST-LENGTH", b::vl_list_length),
    // Strings and symbols.
    pure_row("ACAD_STRLSORT", b::acad_strlsort),
    pure_row("STRCAT", b::strcat),
    pure_row("STRLEN", b::strlen),
    pure_row("SUBSTR", b::substr),
    pure_row("STRCASE", b::strcase),
    pure_row("ITOA", b::itoa),
    pure_row("ATOI", b::atoi),
    pure_row("ATOF", b::atof),
    pure_row("CHR", b::chr),
    pure_row("ASCII", b::ascii),
    pure_row("READ", b::read),
    pure_row("VL-PRIN1-TO-STRING", b::vl_prin1_to_string),
    pure_row("VL-PRINC-TO-STRING", b::vl_princ_to_string),
    pure_row("VL-SYMBOL-NAME", b::vl_symbol_name),
    pure_row("VL-SYMBOLP", b::vl_symbolp),
    pure_row("VL-STRING-SEARCH", b::vl_string_search),
    pure_row("VL-STRING-SUBST", b::vl_string_subst),
    pure_row("VL-STRING-TRIM", b::vl_string_trim),
    pure_row("VL-STRING-LEFT-TRIM", b::vl_string_left_trim),
    pure_row("VL-STRING-RIGHT-TRIM", b::vl_string_right_trim),
    pure_row("VL-STRING-TRANSLATE", b::vl_string_translate),
    pure_row("VL-STRING->LIST", b::vl_string_to_list),
    pure_row("VL-LIST->STRING", b::vl_list_to_string),
    // File names, caught errors and the version.
    pure_row("VL-FILENAME-BASE", b::vl_filename_base),
    pure_row("VL-FILENAME-EXTENSION", b::vl_filename_extension),
    pure_row("VL-FILENAME-DIRECTORY", b::vl_filename_directory),
    pure_row("FINDFILE", b::findfile),
    pure_row("VL-CATCH-ALL-ERROR-P", b::vl_catch_all_error_p),
    pure_row("VL-CATCH-ALL-ERROR-MESSAGE", b::vl_catch_all_error_message),
    pure_row("VER", b::ver),
    // Output.
    session_row("PRINC", b::princ),
    session_row("PRIN1", b::prin1),
    session_row("PRINT", b::print),
    session_row("PROMPT", b::prompt),
    session_row("TERPRI", b::terpri),
    // Functions as arguments and symbols' values.
    session_row("APPLY", b::apply),
    session_row("MAPCAR", b::mapcar),
    session_row("EVAL", b::eval),
    session_row("SET", b::set),
    session_row("BOUNDP", b::boundp),
    session_row("VL-SYMBOL-VALUE", b::vl_symbol_value),
    session_row("VL-SORT", b::vl_sort),
    session_row("VL-REMOVE-IF", b::vl_remove_if),
    session_row("VL-REMOVE-IF-NOT", b::vl_remove_if_not),
    session_row("VL-MEMBER-IF", b::vl_member_if),
    session_row("VL-EVERY", b::vl_every),
    session_row("VL-SOME", b::vl_some),
    session_row("VL-CATCH-ALL-APPLY", b::vl_catch_all_apply),
    // Ending a routine and loading code.
    session_row("EXIT", b::exit),
    session_row("QUIT", b::exit),
    session_row("LOAD", b::load),
    session_row("AUTOLOAD", b::autoload),
};

}  // namespace

std::span<const LispBuiltin> builtin_table() { return kTable; }

}  // namespace tessary::engine::lisp
