#include "engine/lisp/value.hpp"

namespace tessary::engine::lisp {

namespace {

std::atomic<uint64_t> g_live_cells{0};

using Pending = std::variant<std::shared_ptr<LispCell>, std::shared_ptr<const UserFunction>>;

}  // namespace

// Moves the last reference of a cell or user function out of `v` onto the work
// stack, so that freeing it happens in the caller's loop and not by recursion.
struct CellReleaser {
  static void defer(LispValue& v, std::vector<Pending>& work) {
    if (auto* c = std::get_if<5>(&v.payload_)) {
      if (c->use_count() == 1) {
        work.emplace_back(std::move(*c));
        v.payload_.emplace<0>();
      }
    } else if (auto* u = std::get_if<10>(&v.payload_)) {
      if (u->use_count() == 1) {
        work.emplace_back(std::move(*u));
        v.payload_.emplace<0>();
      }
    }
  }
};

LispCell::LispCell(LispValue a, LispValue d) : car(std::move(a)), cdr(std::move(d)) {
  g_live_cells.fetch_add(1, std::memory_order_relaxed);
}

LispCell::~LispCell() {
  uint64_t cur = g_live_cells.load(std::memory_order_relaxed);
  while (cur > 0 && !g_live_cells.compare_exchange_weak(cur, cur - 1, std::memory_order_relaxed)) {
  }
  std::vector<Pending> work;
  CellReleaser::defer(car, work);
  CellReleaser::defer(cdr, work);
  while (!work.empty()) {
    Pending p = std::move(work.back());
    work.pop_back();
    if (auto* c = std::get_if<0>(&p)) {
      CellReleaser::defer((*c)->car, work);
      CellReleaser::defer((*c)->cdr, work);
    } else {
      // The record was made mutable and is only shared as const; this is its last holder.
      auto& f = const_cast<UserFunction&>(*std::get<1>(p));
      CellReleaser::defer(f.body, work);
    }
    // `p` dies here with its children taken out: no recursion.
  }
}

uint64_t live_cell_count() { return g_live_cells.load(std::memory_order_relaxed); }

LispValue LispValue::string(std::string text) {
  return string_shared(std::make_shared<const std::string>(std::move(text)));
}

LispValue LispValue::symbol(std::string_view name) {
  std::string s(name);
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return LispValue(
      Payload(std::in_place_index<4>, LispSym{std::make_shared<const std::string>(std::move(s))}));
}

LispValue LispValue::cons(LispValue car, LispValue cdr) {
  return LispValue(
      Payload(std::in_place_index<5>, std::make_shared<LispCell>(std::move(car), std::move(cdr))));
}

LispValue LispValue::car() const { return is_cons() ? cell().car : LispValue(); }
LispValue LispValue::cdr() const { return is_cons() ? cell().cdr : LispValue(); }

bool LispValue::is_list() const {
  const LispValue* v = this;
  while (v->is_cons()) v = &v->cell().cdr;
  return v->is_nil();
}

std::vector<LispValue> LispValue::list_elements() const { return list_to_values(*this); }

std::optional<LispValue> LispListIter::next() {
  if (!rest_.is_cons()) return std::nullopt;
  LispValue item = rest_.cell().car;
  LispValue tail = rest_.cell().cdr;
  rest_ = std::move(tail);
  return item;
}

LispValue list_from_values(std::span<const LispValue> values) {
  return list_from_values_with_tail(values, {});
}

LispValue list_from_values_with_tail(std::span<const LispValue> values, LispValue tail) {
  LispValue out = std::move(tail);
  for (auto it = values.rbegin(); it != values.rend(); ++it)
    out = LispValue::cons(*it, std::move(out));
  return out;
}

std::vector<LispValue> list_to_values(const LispValue& list) {
  std::vector<LispValue> out;
  for (const LispValue* v = &list; v->is_cons(); v = &v->cell().cdr) out.push_back(v->cell().car);
  return out;
}

}  // namespace tessary::engine::lisp
