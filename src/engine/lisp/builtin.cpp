#include "engine/lisp/builtin.hpp"

#include <array>

namespace tessary::engine::lisp {

namespace {

constexpr LispBuiltin form_row(SpecialForm f, std::string_view name) {
  return LispBuiltin{special_form_kind(f), nullptr, nullptr, name};
}

// The builtin functions proper join this table after the special forms.
constexpr std::array kTable{
    form_row(SpecialForm::Quote, "QUOTE"),   form_row(SpecialForm::Function, "FUNCTION"),
    form_row(SpecialForm::Setq, "SETQ"),     form_row(SpecialForm::If, "IF"),
    form_row(SpecialForm::Cond, "COND"),     form_row(SpecialForm::While, "WHILE"),
    form_row(SpecialForm::Repeat, "REPEAT"), form_row(SpecialForm::Foreach, "FOREACH"),
    form_row(SpecialForm::Progn, "PROGN"),   form_row(SpecialForm::And, "AND"),
    form_row(SpecialForm::Or, "OR"),         form_row(SpecialForm::Defun, "DEFUN"),
    form_row(SpecialForm::Defun, "DEFUN-Q"), form_row(SpecialForm::Lambda, "LAMBDA"),
};

}  // namespace

std::span<const LispBuiltin> builtin_table() { return kTable; }

}  // namespace tessary::engine::lisp
