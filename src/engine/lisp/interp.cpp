#include "engine/lisp/interp.hpp"

#include <numbers>

namespace tessary::engine::lisp {

Lisp::Lisp() { register_builtins(); }

void Lisp::register_builtins() {
  for (const LispBuiltin& row : builtin_table()) set_global(row.name, LispValue::subr(&row));
  set_global("T", LispValue::symbol("T"));
  set_global("PI", LispValue::real(std::numbers::pi));
  set_global("PAUSE", LispValue::string("\\"));
}

void Lisp::set_global(std::string_view name, LispValue value) {
  auto it = globals_.find(name);
  if (value.is_nil()) {
    if (it != globals_.end()) globals_.erase(it);
    return;
  }
  if (it != globals_.end())
    it->second = std::move(value);
  else
    globals_.emplace(std::string(name), std::move(value));
}

LispValue Lisp::global_value(std::string_view name) const {
  auto it = globals_.find(name);
  return it == globals_.end() ? LispValue() : it->second;
}

LispValue catch_all_error_object(std::string_view message) {
  return LispValue::cons(LispValue::symbol("*VL-CATCH-ALL-APPLY-ERROR*"),
                         LispValue::string(std::string(message)));
}

}  // namespace tessary::engine::lisp
