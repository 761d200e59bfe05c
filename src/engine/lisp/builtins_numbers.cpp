// The arithmetic, mathematical and comparison builtins. INT arithmetic wraps
// modulo 2^32 and never turns into REAL; one REAL argument makes a whole
// fold compute in reals.

#include <cmath>
#include <cstdint>

#include "engine/lisp/builtins.hpp"

namespace tessary::engine::lisp {
namespace {

enum class Op { Add, Sub, Mul, Div };

int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

LispError divide_by_zero() { return LispError::catchable("divide by zero"); }
LispError undefined_for_argument() {
  return LispError::catchable("function undefined for argument");
}

bool all_ints(Args a) {
  for (const LispValue& v : a)
    if (v.kind() != LispKind::Int) return false;
  return true;
}

PureResult arith_fold(Op op, Args a) {
  if (a.empty()) return LispValue::integer(op == Op::Mul ? 1 : 0);
  if (all_ints(a)) {
    int32_t acc = a[0].as_int();
    if (a.size() == 1) return LispValue::integer(op == Op::Sub ? wrap(-int64_t{acc}) : acc);
    for (size_t i = 1; i < a.size(); ++i) {
      const int64_t x = acc, y = a[i].as_int();
      switch (op) {
        case Op::Add:
          acc = wrap(x + y);
          break;
        case Op::Sub:
          acc = wrap(x - y);
          break;
        case Op::Mul:
          acc = wrap(x * y);
          break;
        case Op::Div:
          if (y == 0) return std::unexpected(divide_by_zero());
          acc = wrap(x / y);  // in 64 bits, INT_MIN / -1 wraps back to INT_MIN
          break;
      }
    }
    return LispValue::integer(acc);
  }
  if (!is_number(a[0])) return std::unexpected(LispError::bad_argument_type("numberp", a[0]));
  double acc = number_value(a[0]);
  if (a.size() == 1) return LispValue::real(op == Op::Sub ? -acc : acc);
  for (size_t i = 1; i < a.size(); ++i) {
    if (!is_number(a[i])) return std::unexpected(LispError::bad_argument_type("numberp", a[i]));
    const double y = number_value(a[i]);
    switch (op) {
      case Op::Add:
        acc += y;
        break;
      case Op::Sub:
        acc -= y;
        break;
      case Op::Mul:
        acc *= y;
        break;
      case Op::Div:
        if (y == 0.0) return std::unexpected(divide_by_zero());
        acc /= y;
        break;
    }
  }
  return LispValue::real(acc);
}

PureResult min_max_fold(Args a, bool is_max) {
  if (a.empty()) return std::unexpected(LispError::too_few_arguments());
  double acc = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!is_number(a[i])) return std::unexpected(LispError::bad_argument_type("numberp", a[i]));
    const double x = number_value(a[i]);
    if (i == 0 || (is_max ? x > acc : x < acc)) acc = x;
  }
  if (all_ints(a)) return LispValue::integer(static_cast<int32_t>(acc));
  return LispValue::real(acc);
}

// One numeric argument, checked after the count.
std::expected<double, LispError> one_number(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (!is_number(a[0])) return std::unexpected(LispError::bad_argument_type("numberp", a[0]));
  return number_value(a[0]);
}

std::expected<int32_t, LispError> fixnum(const LispValue& v) {
  if (v.kind() != LispKind::Int) return std::unexpected(LispError::bad_argument_type("fixnump", v));
  return v.as_int();
}

PureResult finite_real(double x) {
  if (!std::isfinite(x)) return std::unexpected(undefined_for_argument());
  return LispValue::real(x);
}

template <class F>
PureResult real_function(Args a, F f) {
  auto x = one_number(a);
  if (!x) return std::unexpected(x.error());
  return finite_real(f(*x));
}

// SQRT and LOG test their first argument's domain before the count.
template <class F>
PureResult domain_checked(Args a, bool zero_allowed, F f) {
  const LispValue first = a.empty() ? LispValue() : a[0];
  if (!is_number(first)) return std::unexpected(LispError::bad_argument_type("numberp", first));
  const double x = number_value(first);
  if (x < 0 || (!zero_allowed && x == 0)) return std::unexpected(undefined_for_argument());
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  return finite_real(f(x));
}

enum class Rel { Eq, Ne, Lt, Gt, Le, Ge };

template <class T>
bool holds(Rel rel, const T& x, const T& y) {
  switch (rel) {
    case Rel::Eq:
      return x == y;
    case Rel::Ne:
      return x != y;
    case Rel::Lt:
      return x < y;
    case Rel::Gt:
      return x > y;
    case Rel::Le:
      return x <= y;
    case Rel::Ge:
      return x >= y;
  }
  return false;
}

PureResult compare_chain(Rel rel, Args a) {
  if (a.empty()) return std::unexpected(LispError::too_few_arguments());
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    const LispValue& l = a[i];
    const LispValue& r = a[i + 1];
    bool ok;
    if (l.kind() == LispKind::Str && r.kind() == LispKind::Str) {
      // Byte order: std::string_view compares as unsigned characters.
      ok = holds(rel, std::string_view(l.text()), std::string_view(r.text()));
    } else {
      if (!is_number(l)) return std::unexpected(LispError::bad_argument_type("numberp", l));
      if (!is_number(r)) return std::unexpected(LispError::bad_argument_type("numberp", r));
      const double x = number_value(l), y = number_value(r);
      if (std::isnan(x) || std::isnan(y))
        return std::unexpected(LispError::catchable("bad argument value"));
      ok = holds(rel, x, y);
    }
    if (!ok) return LispValue();
  }
  return lisp_true();
}

int32_t int_power(int32_t base, int32_t power) {
  uint32_t result = 1, b = static_cast<uint32_t>(base);
  for (uint32_t p = static_cast<uint32_t>(power); p != 0; p >>= 1) {
    if (p & 1) result *= b;
    b *= b;
  }
  return static_cast<int32_t>(result);
}

}  // namespace

namespace builtins {

PureResult plus(Args a) { return arith_fold(Op::Add, a); }
PureResult minus(Args a) { return arith_fold(Op::Sub, a); }
PureResult times(Args a) { return arith_fold(Op::Mul, a); }
PureResult divide(Args a) {
  if (a.empty()) return std::unexpected(LispError::too_few_arguments());
  return arith_fold(Op::Div, a);
}

PureResult rem(Args a) {
  if (a.empty()) return std::unexpected(LispError::too_few_arguments());
  if (all_ints(a)) {
    int32_t acc = a[0].as_int();
    for (size_t i = 1; i < a.size(); ++i) {
      const int32_t y = a[i].as_int();
      if (y == 0) return std::unexpected(divide_by_zero());
      acc = y == -1 ? 0 : acc % y;
    }
    return LispValue::integer(acc);
  }
  if (!is_number(a[0])) return std::unexpected(LispError::bad_argument_type("numberp", a[0]));
  if (a.size() == 1) return a[0];
  double acc = number_value(a[0]);
  for (size_t i = 1; i < a.size(); ++i) {
    if (!is_number(a[i])) return std::unexpected(LispError::bad_argument_type("numberp", a[i]));
    const double y = number_value(a[i]);
    if (y == 0.0) return std::unexpected(divide_by_zero());
    acc = std::fmod(acc, y);
  }
  return LispValue::real(acc);
}

PureResult one_plus(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  const LispValue args[] = {a[0], LispValue::integer(1)};
  return arith_fold(Op::Add, args);
}

PureResult one_minus(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  const LispValue args[] = {a[0], LispValue::integer(1)};
  return arith_fold(Op::Sub, args);
}

PureResult abs(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (a[0].kind() == LispKind::Int) {
    const int32_t v = a[0].as_int();
    return LispValue::integer(v < 0 ? wrap(-int64_t{v}) : v);
  }
  if (a[0].kind() == LispKind::Real) return LispValue::real(std::fabs(a[0].as_real()));
  return std::unexpected(LispError::bad_argument_type("numberp", a[0]));
}

PureResult min(Args a) { return min_max_fold(a, false); }
PureResult max(Args a) { return min_max_fold(a, true); }

PureResult sqrt(Args a) {
  return domain_checked(a, true, [](double x) { return std::sqrt(x); });
}
PureResult log(Args a) {
  return domain_checked(a, false, [](double x) { return std::log(x); });
}
PureResult exp(Args a) {
  return real_function(a, [](double x) { return std::exp(x); });
}
PureResult sin(Args a) {
  return real_function(a, [](double x) { return std::sin(x); });
}
PureResult cos(Args a) {
  return real_function(a, [](double x) { return std::cos(x); });
}

PureResult atan(Args a) {
  if (auto e = count_error(a.size(), 1, 2)) return std::unexpected(*e);
  for (const LispValue& v : a)
    if (!is_number(v)) return std::unexpected(LispError::bad_argument_type("numberp", v));
  if (a.size() == 1) return LispValue::real(std::atan(number_value(a[0])));
  return LispValue::real(std::atan2(number_value(a[0]), number_value(a[1])));
}

PureResult expt(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  for (const LispValue& v : a)
    if (!is_number(v)) return std::unexpected(LispError::bad_argument_type("numberp", v));
  if (a[0].kind() == LispKind::Int && a[1].kind() == LispKind::Int && a[1].as_int() >= 0)
    return LispValue::integer(int_power(a[0].as_int(), a[1].as_int()));
  return finite_real(std::pow(number_value(a[0]), number_value(a[1])));
}

PureResult fix(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (a[0].kind() == LispKind::Int) return a[0];
  if (a[0].kind() != LispKind::Real)
    return std::unexpected(LispError::bad_argument_type("numberp", a[0]));
  const double t = std::trunc(a[0].as_real());
  if (t >= -2147483648.0 && t <= 2147483647.0) return LispValue::integer(static_cast<int32_t>(t));
  return LispValue::real(t);
}

PureResult float_(Args a) {
  auto x = one_number(a);
  if (!x) return std::unexpected(x.error());
  return LispValue::real(*x);
}

PureResult gcd(Args a) {
  if (auto e = count_error(a.size(), 2, 2)) return std::unexpected(*e);
  auto x = fixnum(a[0]);
  if (!x) return std::unexpected(x.error());
  auto y = fixnum(a[1]);
  if (!y) return std::unexpected(y.error());
  if (*x == 0 && *y == 0) return std::unexpected(LispError::catchable("bad argument value: 0"));
  auto magnitude = [](int32_t v) {
    return v < 0 ? static_cast<uint32_t>(0) - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  };
  uint32_t p = magnitude(*x), q = magnitude(*y);
  while (q != 0) {
    const uint32_t r = p % q;
    p = q;
    q = r;
  }
  return LispValue::integer(static_cast<int32_t>(p > 2147483647u ? 2147483647u : p));
}

PureResult logand(Args a) {
  int32_t acc = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    auto v = fixnum(a[i]);
    if (!v) return std::unexpected(v.error());
    acc = i == 0 ? *v : (acc & *v);
  }
  return LispValue::integer(acc);
}

PureResult logior(Args a) {
  int32_t acc = 0;
  for (const LispValue& x : a) {
    auto v = fixnum(x);
    if (!v) return std::unexpected(v.error());
    acc |= *v;
  }
  return LispValue::integer(acc);
}

PureResult lsh(Args a) {
  if (auto e = count_error(a.size(), 0, 2)) return std::unexpected(*e);
  if (a.empty()) return LispValue::integer(0);
  auto n = fixnum(a[0]);
  if (!n) return std::unexpected(n.error());
  if (a.size() == 1) return LispValue::integer(*n);
  auto bits = fixnum(a[1]);
  if (!bits) return std::unexpected(bits.error());
  if (*bits < -31 || *bits > 31) return LispValue::integer(0);
  const uint32_t pattern = static_cast<uint32_t>(*n);
  const uint32_t shifted = *bits < 0 ? pattern >> -*bits : pattern << *bits;
  return LispValue::integer(static_cast<int32_t>(shifted));
}

PureResult lognot(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  auto n = fixnum(a[0]);
  if (!n) return std::unexpected(n.error());
  return LispValue::integer(~*n);
}

PureResult num_eq(Args a) { return compare_chain(Rel::Eq, a); }
PureResult num_ne(Args a) { return compare_chain(Rel::Ne, a); }
PureResult num_lt(Args a) { return compare_chain(Rel::Lt, a); }
PureResult num_gt(Args a) { return compare_chain(Rel::Gt, a); }
PureResult num_le(Args a) { return compare_chain(Rel::Le, a); }
PureResult num_ge(Args a) { return compare_chain(Rel::Ge, a); }

PureResult zerop(Args a) {
  auto x = one_number(a);
  if (!x) return std::unexpected(x.error());
  return truth(*x == 0.0);
}

PureResult minusp(Args a) {
  auto x = one_number(a);
  if (!x) return std::unexpected(x.error());
  return truth(*x < 0.0);
}

PureResult numberp(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  return truth(is_number(a[0]));
}

}  // namespace builtins
}  // namespace tessary::engine::lisp
