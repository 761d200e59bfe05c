// The string, conversion and symbol builtins. Positions, indexes and lengths
// count characters (Unicode scalar values), never bytes; only the size limit
// of built strings counts bytes.

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"
#include "engine/lisp/builtins.hpp"
#include "engine/lisp/decimal.hpp"
#include "engine/lisp/print.hpp"
#include "engine/lisp/reader.hpp"
#include "engine/lisp/unicode_case.hpp"

namespace tessary::engine::lisp {
namespace {

using Chars = std::vector<char32_t>;

std::optional<LispError> require_str(const LispValue& v) {
  if (v.kind() != LispKind::Str) return LispError::bad_argument_type("stringp", v);
  return std::nullopt;
}
std::optional<LispError> require_int(const LispValue& v) {
  if (v.kind() != LispKind::Int) return LispError::bad_argument_type("fixnump", v);
  return std::nullopt;
}

// The count check, then each argument must be a STR.
std::optional<LispError> strings_only(Args a, size_t least, size_t most) {
  if (auto e = count_error(a.size(), least, most)) return e;
  for (const LispValue& v : a)
    if (auto e = require_str(v)) return e;
  return std::nullopt;
}

Chars chars_of(const LispValue& v) { return doc::decode_utf8(v.text()); }

LispValue string_of(const Chars& chars, size_t from = 0, size_t to = SIZE_MAX) {
  std::string out;
  to = std::min(to, chars.size());
  for (size_t i = from; i < to; ++i) doc::append_utf8(out, chars[i]);
  return LispValue::string(std::move(out));
}

bool is_code_point(int64_t n) { return n >= 0 && n <= 0x10FFFF && !(n >= 0xD800 && n <= 0xDFFF); }

int32_t capped(size_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n); }

// The first occurrence of `pattern` in `text` at or after `from`, by characters.
std::optional<size_t> find_chars(const Chars& text, const Chars& pattern, size_t from) {
  if (from > text.size()) return std::nullopt;
  auto it = std::search(text.begin() + static_cast<ptrdiff_t>(from), text.end(), pattern.begin(),
                        pattern.end());
  if (it == text.end() && !pattern.empty()) return std::nullopt;
  return static_cast<size_t>(it - text.begin());
}

PureResult trim_chars(Args a, bool left, bool right) {
  if (auto e = strings_only(a, 2, 2)) return std::unexpected(*e);
  const Chars set = chars_of(a[0]);
  const Chars text = chars_of(a[1]);
  auto in_set = [&](char32_t c) { return std::find(set.begin(), set.end(), c) != set.end(); };
  size_t begin = 0, end = text.size();
  if (left)
    while (begin < end && in_set(text[begin])) ++begin;
  if (right)
    while (end > begin && in_set(text[end - 1])) --end;
  return string_of(text, begin, end);
}

size_t skip_white(const Chars& c) {
  size_t i = 0;
  while (i < c.size() && color::is_white_code_point(c[i])) ++i;
  return i;
}

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

// sign? digits-with-at-most-one-point (at least one digit) (e|E sign? digits)?
bool is_float_literal(const Chars& c, size_t from, size_t to) {
  size_t i = from;
  if (i < to && (c[i] == '+' || c[i] == '-')) ++i;
  size_t digits = 0, points = 0;
  for (; i < to && (is_digit(c[i]) || c[i] == '.'); ++i) (c[i] == '.' ? points : digits)++;
  if (digits == 0 || points > 1) return false;
  if (i == to) return true;
  if (c[i] != 'e' && c[i] != 'E') return false;
  ++i;
  if (i < to && (c[i] == '+' || c[i] == '-')) ++i;
  size_t exponent_digits = 0;
  for (; i < to && is_digit(c[i]); ++i) ++exponent_digits;
  return exponent_digits > 0 && i == to;
}

PureResult to_string_of(Args a, PrintForm form) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  std::string out;
  print_value(out, a[0], form);
  cut_at_char_boundary(out, kLispTextLimit);
  return LispValue::string(std::move(out));
}

}  // namespace

namespace builtins {

PureResult acad_strlsort(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (!a[0].is_proper_list()) return std::unexpected(LispError::bad_argument_type("listp", a[0]));
  std::vector<std::pair<std::string, LispValue>> keyed;
  for (LispListIter it(a[0]); auto x = it.next();) {
    if (auto e = require_str(*x)) return std::unexpected(*e);
    keyed.emplace_back(unicode_lower(x->text()), std::move(*x));
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& p, const auto& q) { return p.first < q.first; });
  std::vector<LispValue> sorted;
  sorted.reserve(keyed.size());
  for (auto& [key, value] : keyed) sorted.push_back(std::move(value));
  return list_from_values(sorted);
}

PureResult strcat(Args a) {
  size_t total = 0;
  for (const LispValue& v : a) {
    if (auto e = require_str(v)) return std::unexpected(*e);
    total += v.text().size();
  }
  if (total > kLispTextLimit)
    return std::unexpected(LispError::fatal(
        fmt::format("out of memory: string longer than {} bytes", kLispTextLimit)));
  std::string out;
  out.reserve(total);
  for (const LispValue& v : a) out += v.text();
  return LispValue::string(std::move(out));
}

PureResult strlen(Args a) {
  size_t total = 0;
  for (const LispValue& v : a) {
    if (auto e = require_str(v)) return std::unexpected(*e);
    total += doc::count_scalar_values(v.text());
  }
  return LispValue::integer(capped(total));
}

PureResult substr(Args a) {
  if (auto e = count_error(a.size(), 2, 3)) return std::unexpected(*e);
  if (auto e = require_str(a[0])) return std::unexpected(*e);
  if (auto e = require_int(a[1])) return std::unexpected(*e);
  const int32_t start = a[1].as_int();
  if (start < 1)
    return std::unexpected(
        LispError::catchable(fmt::format("bad argument value: positive {}", start)));
  size_t count = SIZE_MAX;
  if (a.size() == 3) {
    if (auto e = require_int(a[2])) return std::unexpected(*e);
    const int32_t n = a[2].as_int();
    if (n < 0)
      return std::unexpected(
          LispError::catchable(fmt::format("bad argument value: non-negative {}", n)));
    count = static_cast<size_t>(n);
  }
  const Chars text = chars_of(a[0]);
  const size_t from = std::min(static_cast<size_t>(start - 1), text.size());
  const size_t to = count > text.size() - from ? text.size() : from + count;
  return string_of(text, from, to);
}

PureResult strcase(Args a) {
  if (auto e = count_error(a.size(), 1, 2)) return std::unexpected(*e);
  if (auto e = require_str(a[0])) return std::unexpected(*e);
  const bool lower = a.size() == 2 && !a[1].is_nil();
  return LispValue::string(lower ? unicode_lower(a[0].text()) : unicode_upper(a[0].text()));
}

PureResult itoa(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (auto e = require_int(a[0])) return std::unexpected(*e);
  return LispValue::string(format_lisp_integer(a[0].as_int()));
}

PureResult atoi(Args a) {
  if (auto e = strings_only(a, 1, 1)) return std::unexpected(*e);
  const Chars c = chars_of(a[0]);
  size_t i = skip_white(c);
  bool negative = false;
  if (i < c.size() && (c[i] == '+' || c[i] == '-')) negative = c[i++] == '-';
  uint64_t value = 0;
  bool overflow = false;
  for (; i < c.size() && is_digit(c[i]); ++i) {
    const uint64_t digit = c[i] - '0';
    if (value > (uint64_t{INT64_MAX} - digit) / 10) overflow = true;
    value = value * 10 + digit;
  }
  // Digits beyond a signed 64-bit number give 0; otherwise the low 32 bits count.
  if (overflow) return LispValue::integer(0);
  const int64_t signed_value =
      negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  return LispValue::integer(static_cast<int32_t>(static_cast<uint32_t>(signed_value)));
}

PureResult atof(Args a) {
  if (auto e = strings_only(a, 1, 1)) return std::unexpected(*e);
  const Chars c = chars_of(a[0]);
  const size_t from = skip_white(c);
  const size_t limit = std::min(c.size(), from + 64);
  for (size_t to = limit; to > from; --to) {
    if (!is_float_literal(c, from, to)) continue;
    std::string literal;
    for (size_t i = from; i < to; ++i) literal.push_back(static_cast<char>(c[i]));
    const double v = decimal_to_double(literal);
    if (std::isfinite(v)) return LispValue::real(v);
  }
  return LispValue::real(0.0);
}

PureResult chr(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (auto e = require_int(a[0])) return std::unexpected(*e);
  const int32_t code = a[0].as_int();
  std::string out;
  if (is_code_point(code)) doc::append_utf8(out, static_cast<char32_t>(code));
  return LispValue::string(std::move(out));
}

PureResult ascii(Args a) {
  if (auto e = strings_only(a, 1, 1)) return std::unexpected(*e);
  const std::string& text = a[0].text();
  if (text.empty()) return LispValue::integer(0);
  size_t end = 1;
  while (end < text.size() && end < 4 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    ++end;
  return LispValue::integer(static_cast<int32_t>(doc::decode_utf8(text.substr(0, end)).front()));
}

PureResult read(Args a) {
  if (auto e = count_error(a.size(), 0, 1)) return std::unexpected(*e);
  if (a.empty() || a[0].is_nil()) return LispValue();
  if (auto e = require_str(a[0])) return std::unexpected(*e);
  LispReader reader(a[0].text());
  auto datum = reader.read();
  if (!datum) return std::unexpected(datum.error());
  return datum->value_or(LispValue());
}

PureResult vl_prin1_to_string(Args a) { return to_string_of(a, PrintForm::Prin1); }
PureResult vl_princ_to_string(Args a) { return to_string_of(a, PrintForm::Princ); }

PureResult vl_symbol_name(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (!a[0].is_sym()) return std::unexpected(LispError::bad_argument_type("symbolp", a[0]));
  return LispValue::string_shared(a[0].shared_sym_name());
}

PureResult vl_symbolp(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  return truth(a[0].is_sym());
}

PureResult vl_string_search(Args a) {
  if (auto e = count_error(a.size(), 2, 3)) return std::unexpected(*e);
  if (auto e = require_str(a[0])) return std::unexpected(*e);
  if (auto e = require_str(a[1])) return std::unexpected(*e);
  int32_t start = 0;
  if (a.size() == 3) {
    if (auto e = require_int(a[2])) return std::unexpected(*e);
    start = std::max(a[2].as_int(), 0);
  }
  const Chars pattern = chars_of(a[0]);
  if (pattern.empty()) return LispValue::integer(start);
  auto at = find_chars(chars_of(a[1]), pattern, static_cast<size_t>(start));
  return at ? LispValue::integer(capped(*at)) : LispValue();
}

PureResult vl_string_subst(Args a) {
  if (auto e = count_error(a.size(), 3, 4)) return std::unexpected(*e);
  for (size_t i = 0; i < 3; ++i)
    if (auto e = require_str(a[i])) return std::unexpected(*e);
  int32_t start = 0;
  if (a.size() == 4) {
    if (auto e = require_int(a[3])) return std::unexpected(*e);
    start = std::max(a[3].as_int(), 0);
  }
  const Chars pattern = chars_of(a[1]);
  const Chars text = chars_of(a[2]);
  if (pattern.empty()) return LispValue::string(a[2].text());
  auto at = find_chars(text, pattern, std::min(static_cast<size_t>(start), text.size()));
  if (!at) return LispValue::string(a[2].text());
  Chars out(text.begin(), text.begin() + static_cast<ptrdiff_t>(*at));
  const Chars replacement = chars_of(a[0]);
  out.insert(out.end(), replacement.begin(), replacement.end());
  out.insert(out.end(), text.begin() + static_cast<ptrdiff_t>(*at + pattern.size()), text.end());
  return string_of(out);
}

PureResult vl_string_trim(Args a) { return trim_chars(a, true, true); }
PureResult vl_string_left_trim(Args a) { return trim_chars(a, true, false); }
PureResult vl_string_right_trim(Args a) { return trim_chars(a, false, true); }

PureResult vl_string_translate(Args a) {
  if (auto e = strings_only(a, 3, 3)) return std::unexpected(*e);
  const Chars source = chars_of(a[0]);
  const Chars target = chars_of(a[1]);
  Chars text = chars_of(a[2]);
  if (!target.empty()) {
    for (char32_t& c : text) {
      auto it = std::find(source.begin(), source.end(), c);
      if (it == source.end()) continue;
      const size_t i = static_cast<size_t>(it - source.begin());
      c = i < target.size() ? target[i] : target.back();
    }
  }
  return string_of(text);
}

PureResult vl_string_to_list(Args a) {
  if (auto e = strings_only(a, 1, 1)) return std::unexpected(*e);
  std::vector<LispValue> codes;
  for (char32_t c : chars_of(a[0])) codes.push_back(LispValue::integer(static_cast<int32_t>(c)));
  return list_from_values(codes);
}

PureResult vl_list_to_string(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return std::unexpected(*e);
  if (!a[0].is_proper_list()) return std::unexpected(LispError::bad_argument_type("listp", a[0]));
  std::string out;
  for (LispListIter it(a[0]); auto x = it.next();) {
    if (auto e = require_int(*x)) return std::unexpected(*e);
    if (is_code_point(x->as_int())) doc::append_utf8(out, static_cast<char32_t>(x->as_int()));
  }
  return LispValue::string(std::move(out));
}

}  // namespace builtins
}  // namespace tessary::engine::lisp
