// The builtins that take a function argument or work on symbols' global
// values. APPLY, MAPCAR, EVAL and VL-CATCH-ALL-APPLY hand their call to the
// evaluation machine, so the function may still wait for the user; VL-SORT
// and the predicates of VL-SOME and its kin need each value at once and call
// through Lisp::call_nested.

#include "engine/lisp/builtins.hpp"
#include "engine/lisp/interp.hpp"

namespace tessary::engine::lisp {
namespace {

outcome::Error fail(LispError e) { return outcome::Error{std::move(e)}; }

std::optional<LispError> require_list(const LispValue& v) {
  if (!v.is_proper_list()) return LispError::bad_argument_type("listp", v);
  return std::nullopt;
}

std::optional<LispError> require_symbol(const LispValue& v) {
  if (!v.is_sym()) return LispError::bad_argument_type("symbolp", v);
  return std::nullopt;
}

using Resolved = std::expected<LispValue, LispError>;

// A stable merge sort whose calls come in a fixed order: each half is sorted
// first (the first half holding floor(n/2) elements), then merging asks
// (f next-of-second-half next-of-first-half) and takes the second half's
// element when the answer is not nil. The first error ends the sort.
std::optional<LispError> merge_sort(LispContext& ctx, const LispValue& f,
                                    std::vector<LispValue>& items) {
  std::vector<LispValue> scratch(items.size());
  struct Sorter {
    LispContext& ctx;
    const LispValue& f;
    std::vector<LispValue>& items;
    std::vector<LispValue>& scratch;
    std::optional<LispError> sort(size_t from, size_t to) {
      if (to - from < 2) return std::nullopt;
      const size_t mid = from + (to - from) / 2;
      if (auto e = sort(from, mid)) return e;
      if (auto e = sort(mid, to)) return e;
      size_t i = from, j = mid, k = from;
      while (i < mid && j < to) {
        auto before = Lisp::call_nested(ctx, f, {items[j], items[i]});
        if (!before) return std::move(before.error());
        scratch[k++] = before->is_nil() ? std::move(items[i++]) : std::move(items[j++]);
      }
      while (i < mid) scratch[k++] = std::move(items[i++]);
      while (j < to) scratch[k++] = std::move(items[j++]);
      for (size_t x = from; x < to; ++x) items[x] = std::move(scratch[x]);
      return std::nullopt;
    }
  } sorter{ctx, f, items, scratch};
  return sorter.sort(0, items.size());
}

BuiltinOutcome remove_if(LispContext& ctx, std::vector<LispValue>& a, bool keep_when_true) {
  if (auto e = count_error(a.size(), 2, 2)) return fail(*e);
  Resolved f = Lisp::resolve_function(ctx, a[0]);
  if (!f) return fail(f.error());
  if (auto e = require_list(a[1])) return fail(*e);
  std::vector<LispValue> kept;
  for (LispListIter it(a[1]); auto x = it.next();) {
    auto r = Lisp::call_nested(ctx, *f, {*x});
    if (!r) return fail(r.error());
    if (r->is_nil() != keep_when_true) kept.push_back(std::move(*x));
  }
  return outcome::Value{list_from_values(kept)};
}

// VL-SOME (stop at the first non-nil result) and VL-EVERY (at the first nil).
BuiltinOutcome walk_in_step(LispContext& ctx, std::vector<LispValue>& a, bool every) {
  if (auto e = count_error(a.size(), 2, kAnyCount)) return fail(*e);
  Resolved f = Lisp::resolve_function(ctx, a[0]);
  if (!f) return fail(f.error());
  std::vector<LispValue> lists(a.begin() + 1, a.end());
  for (;;) {
    std::vector<LispValue> cars;
    for (LispValue& l : lists) {
      if (!l.is_cons()) return outcome::Value{every ? lisp_true() : LispValue()};
      cars.push_back(l.cell().car);
      LispValue rest = l.cell().cdr;
      l = std::move(rest);
    }
    auto r = Lisp::call_nested(ctx, *f, std::move(cars));
    if (!r) return fail(r.error());
    if (every && r->is_nil()) return outcome::Value{LispValue()};
    if (!every && !r->is_nil()) return outcome::Value{std::move(*r)};
  }
}

}  // namespace

namespace builtins {

BuiltinOutcome apply(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 2, 2)) return fail(*e);
  Resolved f = Lisp::resolve_function(ctx, a[0]);
  if (!f) return fail(f.error());
  if (auto e = require_list(a[1])) return fail(*e);
  return outcome::TailApply{std::move(*f), list_to_values(a[1])};
}

BuiltinOutcome mapcar(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 2, kAnyCount)) return fail(*e);
  Resolved f = Lisp::resolve_function(ctx, a[0]);
  if (!f) return fail(f.error());
  for (size_t i = 1; i < a.size(); ++i)
    if (auto e = require_list(a[i])) return fail(*e);
  a.erase(a.begin());
  return outcome::Map{std::move(*f), std::move(a)};
}

BuiltinOutcome eval(LispContext&, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 1, 1)) return fail(*e);
  return outcome::TailEval{std::move(a[0])};
}

BuiltinOutcome set(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 2, 2)) return fail(*e);
  if (auto e = require_symbol(a[0])) return fail(*e);
  ctx.lisp->set_global(a[0].sym_name(), a[1]);
  return outcome::Value{std::move(a[1])};
}

BuiltinOutcome boundp(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 1, 1)) return fail(*e);
  if (auto e = require_symbol(a[0])) return fail(*e);
  return outcome::Value{truth(!ctx.lisp->global_value(a[0].sym_name()).is_nil())};
}

BuiltinOutcome vl_symbol_value(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 1, 1)) return fail(*e);
  if (auto e = require_symbol(a[0])) return fail(*e);
  return outcome::Value{ctx.lisp->global_value(a[0].sym_name())};
}

BuiltinOutcome vl_sort(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 2, 2)) return fail(*e);
  Resolved f = Lisp::resolve_function(ctx, a[1]);
  if (!f) return fail(f.error());
  if (auto e = require_list(a[0])) return fail(*e);
  std::vector<LispValue> items = list_to_values(a[0]);
  if (auto e = merge_sort(ctx, *f, items)) return fail(*e);
  return outcome::Value{list_from_values(items)};
}

BuiltinOutcome vl_remove_if(LispContext& ctx, std::vector<LispValue> a) {
  return remove_if(ctx, a, false);
}

BuiltinOutcome vl_remove_if_not(LispContext& ctx, std::vector<LispValue> a) {
  return remove_if(ctx, a, true);
}

BuiltinOutcome vl_member_if(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 2, 2)) return fail(*e);
  Resolved f = Lisp::resolve_function(ctx, a[0]);
  if (!f) return fail(f.error());
  for (LispValue cell = a[1]; cell.is_cons();) {
    auto r = Lisp::call_nested(ctx, *f, {cell.cell().car});
    if (!r) return fail(r.error());
    if (!r->is_nil()) return outcome::Value{std::move(cell)};
    LispValue rest = cell.cell().cdr;
    cell = std::move(rest);
  }
  return outcome::Value{LispValue()};
}

BuiltinOutcome vl_every(LispContext& ctx, std::vector<LispValue> a) {
  return walk_in_step(ctx, a, true);
}

BuiltinOutcome vl_some(LispContext& ctx, std::vector<LispValue> a) {
  return walk_in_step(ctx, a, false);
}

BuiltinOutcome vl_catch_all_apply(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 2, 2)) return fail(*e);
  Resolved f = Lisp::resolve_function(ctx, a[0]);
  if (!f) return fail(f.error());
  if (auto e = require_list(a[1])) return fail(*e);
  return outcome::CatchApply{std::move(*f), list_to_values(a[1])};
}

PureResult vl_catch_all_error_p(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  return truth(catch_all_error_message(a[0]).has_value());
}

PureResult vl_catch_all_error_message(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  auto message = catch_all_error_message(a[0]);
  if (!message)
    return std::unexpected(LispError::bad_argument_type("vl-catch-all-apply-error-p", a[0]));
  return *message;
}

BuiltinOutcome exit(LispContext&, std::vector<LispValue>) {
  return fail(LispError::fatal("quit / exit abort"));
}

PureResult ver(Args) {
  // The dialect, the year and the language, 21 characters.
  return LispValue::string("TessaryLISP 2026 (en)");
}

}  // namespace builtins
}  // namespace tessary::engine::lisp
