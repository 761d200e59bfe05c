// The list builtins, the type predicates and the identity and equality
// tests. Lists are never changed: a result that differs from an argument is
// built from new cells, and a returned tail or element is shared.

#include <climits>

#include "engine/lisp/builtins.hpp"

namespace tessary::engine::lisp {
namespace {

// Applies the car/cdr letters of a CxR name from the last to the first.
PureResult cxr_walk(Args a, std::string_view path) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  LispValue v = a[0];
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (v.is_nil()) return LispValue();
    if (!v.is_cons()) return std::unexpected(LispError::bad_argument_type("consp", v));
    v = *it == 'a' ? v.cell().car : v.cell().cdr;
  }
  return v;
}

std::optional<LispError> require_list(const LispValue& v) {
  if (!v.is_proper_list()) return LispError::bad_argument_type("listp", v);
  return std::nullopt;
}

int32_t capped(size_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n); }

bool equal0(const LispValue& a, const LispValue& b) { return LispValue::equal_fuzz(a, b, 0, 0.0); }

}  // namespace

const LispValue& lisp_true() {
  static const LispValue t = LispValue::symbol("T");
  return t;
}

std::optional<LispError> count_error(size_t count, size_t least, size_t most) {
  if (count < least) return LispError::too_few_arguments();
  if (count > most) return LispError::too_many_arguments();
  return std::nullopt;
}

std::optional<LispValue> catch_all_error_message(const LispValue& value) {
  if (!value.is_cons() || !value.cell().car.is_symbol_named("*VL-CATCH-ALL-APPLY-ERROR*"))
    return std::nullopt;
  return value.cell().cdr;
}

namespace builtins {

PureResult atom(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  return truth(!a[0].is_cons());
}

PureResult listp(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  return truth(a[0].is_nil() || a[0].is_cons());
}

PureResult vl_consp(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  return truth(a[0].is_cons());
}

PureResult null(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  return truth(a[0].is_nil());
}

PureResult type(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  static const char* const kNames[] = {nullptr, "INT",     "REAL", "STR",  "SYM",  "LIST",
                                       "ENAME", "PICKSET", "FILE", "SUBR", "USUBR"};
  const char* name = kNames[static_cast<size_t>(a[0].kind())];
  return name ? LispValue::symbol(name) : LispValue();
}

PureResult eq(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  const LispValue& x = a[0];
  const LispValue& y = a[1];
  switch (x.kind()) {
    case LispKind::List:
      return truth(y.is_cons() && &x.cell() == &y.cell());
    default:
      // Strings with the same bytes, the same set, builtin row or user
      // function, and equal atoms are the same object here.
      return truth(atom_equal_fuzz(x, y, 0.0));
  }
}

PureResult equal(Args a) {
  if (auto e = count_error(a.size(), 2, 3)) return std::unexpected(*e);
  double tolerance = 0.0;
  if (a.size() == 3) {
    if (!is_number(a[2])) return std::unexpected(LispError::bad_argument_type("numberp", a[2]));
    tolerance = number_value(a[2]);
  }
  return truth(LispValue::equal_fuzz(a[0], a[1], 0, tolerance));
}

PureResult car(Args a) { return cxr_walk(a, "a"); }
PureResult cdr(Args a) { return cxr_walk(a, "d"); }
PureResult caar(Args a) { return cxr_walk(a, "aa"); }
PureResult cadr(Args a) { return cxr_walk(a, "ad"); }
PureResult cdar(Args a) { return cxr_walk(a, "da"); }
PureResult cddr(Args a) { return cxr_walk(a, "dd"); }
PureResult caaar(Args a) { return cxr_walk(a, "aaa"); }
PureResult caadr(Args a) { return cxr_walk(a, "aad"); }
PureResult cadar(Args a) { return cxr_walk(a, "ada"); }
PureResult caddr(Args a) { return cxr_walk(a, "add"); }
PureResult cdaar(Args a) { return cxr_walk(a, "daa"); }
PureResult cdadr(Args a) { return cxr_walk(a, "dad"); }
PureResult cddar(Args a) { return cxr_walk(a, "dda"); }
PureResult cdddr(Args a) { return cxr_walk(a, "ddd"); }
PureResult cadddr(Args a) { return cxr_walk(a, "addd"); }
PureResult cddddr(Args a) { return cxr_walk(a, "dddd"); }

PureResult cons(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  return LispValue::cons(a[0], a[1]);
}

PureResult list(Args a) { return list_from_values(a); }

PureResult append(Args a) {
  for (const LispValue& v : a)
    if (auto e = require_list(v)) return std::unexpected(*e);
  std::vector<LispValue> items;
  for (const LispValue& v : a)
    for (LispListIter it(v); auto x = it.next();) items.push_back(std::move(*x));
  return list_from_values(items);
}

PureResult reverse(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (auto e = require_list(a[0])) return std::unexpected(*e);
  LispValue out;
  for (LispListIter it(a[0]); auto x = it.next();) out = LispValue::cons(std::move(*x), out);
  return out;
}

PureResult length(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (auto e = require_list(a[0])) return std::unexpected(*e);
  size_t n = 0;
  for (const LispValue* v = &a[0]; v->is_cons(); v = &v->cell().cdr) ++n;
  return LispValue::integer(capped(n));
}

PureResult nth(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  if (a[0].kind() != LispKind::Int)
    return std::unexpected(LispError::bad_argument_type("fixnump", a[0]));
  int32_t index = a[0].as_int();
  if (index < 0) return LispValue();
  const LispValue* v = &a[1];
  for (; v->is_cons() && index > 0; --index) v = &v->cell().cdr;
  return v->is_cons() ? v->cell().car : LispValue();
}

PureResult last(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (auto e = require_list(a[0])) return std::unexpected(*e);
  const LispValue* v = &a[0];
  if (!v->is_cons()) return LispValue();
  while (v->cell().cdr.is_cons()) v = &v->cell().cdr;
  return v->cell().car;
}

PureResult member(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  for (const LispValue* v = &a[1]; v->is_cons(); v = &v->cell().cdr)
    if (equal0(v->cell().car, a[0])) return *v;
  return LispValue();
}

PureResult assoc(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  for (const LispValue* v = &a[1]; v->is_cons(); v = &v->cell().cdr) {
    const LispValue& item = v->cell().car;
    if (item.is_cons() && equal0(item.cell().car, a[0])) return item;
  }
  return LispValue();
}

PureResult subst(Args a) {
  if (auto e = count_error(a.size(), 3, 3)) return std::unexpected(*e);
  const LispValue& replacement = a[0];
  const LispValue& old = a[1];
  const LispValue& tree = a[2];
  if (!tree.is_proper_list()) return equal0(tree, old) ? replacement : tree;
  std::vector<LispValue> items;
  for (LispListIter it(tree); auto x = it.next();)
    items.push_back(equal0(*x, old) ? replacement : std::move(*x));
  return list_from_values(items);
}

PureResult vl_position(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  size_t index = 0;
  for (const LispValue* v = &a[1]; v->is_cons(); v = &v->cell().cdr, ++index)
    if (equal0(v->cell().car, a[0])) return LispValue::integer(capped(index));
  return LispValue();
}

PureResult vl_remove(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  if (auto e = require_list(a[1])) return std::unexpected(*e);
  std::vector<LispValue> kept;
  for (LispListIter it(a[1]); auto x = it.next();)
    if (!equal0(*x, a[0])) kept.push_back(std::move(*x));
  return list_from_values(kept);
}

PureResult vl_list_length(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (!a[0].is_proper_list()) return LispValue();
  size_t n = 0;
  for (const LispValue* v = &a[0]; v->is_cons(); v = &v->cell().cdr) ++n;
  return LispValue::integer(capped(n));
}

}  // namespace builtins
}  // namespace tessary::engine::lisp
