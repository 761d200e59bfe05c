#include <cmath>

#include "engine/lisp/value.hpp"

namespace tessary::engine::lisp {

namespace {
constexpr uint32_t kEqualDepthLimit = 2000;

bool numbers_within(double a, double b, double tolerance) {
  // A NaN on either side makes the difference NaN, which is never within.
  return std::fabs(a - b) <= tolerance;
}
}  // namespace

bool atom_equal_fuzz(const LispValue& a, const LispValue& b, double tolerance) {
  switch (a.kind()) {
    case LispKind::Nil:
      return b.is_nil();
    case LispKind::Int:
      if (b.kind() == LispKind::Int) return a.as_int() == b.as_int();
      return b.kind() == LispKind::Real && numbers_within(a.as_int(), b.as_real(), tolerance);
    case LispKind::Real:
      if (b.kind() == LispKind::Int) return numbers_within(a.as_real(), b.as_int(), tolerance);
      return b.kind() == LispKind::Real && numbers_within(a.as_real(), b.as_real(), tolerance);
    case LispKind::Str:
      return b.kind() == LispKind::Str && a.text() == b.text();
    case LispKind::Sym:
      return b.kind() == LispKind::Sym && a.sym_name() == b.sym_name();
    case LispKind::Ename:
      return b.kind() == LispKind::Ename && a.ename_handle() == b.ename_handle();
    case LispKind::Pickset:
      return b.kind() == LispKind::Pickset && a.pickset_ptr()->id == b.pickset_ptr()->id;
    case LispKind::File:
      return b.kind() == LispKind::File && a.file_id() == b.file_id();
    case LispKind::Subr:
      return b.kind() == LispKind::Subr && a.builtin_row() == b.builtin_row();
    case LispKind::Usubr:
      return b.kind() == LispKind::Usubr && a.user_function_ptr() == b.user_function_ptr();
    case LispKind::List:
      return false;
  }
  return false;
}

bool LispValue::equal_fuzz(const LispValue& a, const LispValue& b, uint32_t depth,
                           double tolerance) {
  if (depth > kEqualDepthLimit) return false;
  if (!a.is_cons() || !b.is_cons()) return atom_equal_fuzz(a, b, tolerance);
  // The spines are walked in a loop; only the elements recurse.
  const LispValue* x = &a;
  const LispValue* y = &b;
  while (x->is_cons() && y->is_cons()) {
    if (!equal_fuzz(x->cell().car, y->cell().car, depth + 1, tolerance)) return false;
    x = &x->cell().cdr;
    y = &y->cell().cdr;
  }
  return atom_equal_fuzz(*x, *y, tolerance);
}

}  // namespace tessary::engine::lisp
