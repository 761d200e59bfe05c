#include "engine/lisp/reader.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"
#include "engine/lisp/decimal.hpp"

namespace tessary::engine::lisp {
namespace {

bool ends_token(char32_t c) {
  return color::is_white_code_point(c) || c == '(' || c == ')' || c == '\'' || c == ';' || c == '"';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<LispValue> read_integer(const std::string& t) {
  size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (size_t k = i; k < t.size(); ++k)
    if (!is_digit(t[k])) return std::nullopt;
  // Accumulated in 64 bits; a run too long for them is read as a real.
  uint64_t value = 0;
  for (size_t k = i; k < t.size(); ++k) {
    const uint64_t digit = static_cast<uint64_t>(t[k] - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  const bool negative = t[0] == '-';
  if (!negative && value <= INT32_MAX) return LispValue::integer(static_cast<int32_t>(value));
  if (negative && value <= static_cast<uint64_t>(INT32_MAX) + 1)
    return LispValue::integer(static_cast<int32_t>(-static_cast<int64_t>(value)));
  const double magnitude = static_cast<double>(value);
  return LispValue::real(negative ? -magnitude : magnitude);
}

// sign? (digits ("." digits?)? | "." digits) (("e"|"E") sign? digits)?
bool is_decimal_real(const std::string& t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t int_digits = 0, frac_digits = 0;
  while (i < t.size() && is_digit(t[i])) ++i, ++int_digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && is_digit(t[i])) ++i, ++frac_digits;
  }
  if (int_digits + frac_digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == t.size();
}

LispValue classify(const std::string& t) {
  if (auto integer = read_integer(t)) return *integer;
  if (is_decimal_real(t)) return LispValue::real(decimal_to_double(t));
  if (doc::ascii_iequals(t, "nil")) return {};
  return LispValue::symbol(t);
}

struct OpenList {
  std::vector<LispValue> elements;
  bool dot = false;
  std::optional<LispValue> tail;
};
struct PendingQuote {};
using Frame = std::variant<PendingQuote, OpenList>;

LispError malformed(const char* what) { return LispError::catchable(what); }

}  // namespace

LispReader::LispReader(std::string_view text) : chars_(doc::decode_utf8(text)) {}

void LispReader::skip_separators() {
  while (pos_ < chars_.size()) {
    const char32_t c = chars_[pos_];
    if (color::is_white_code_point(c)) {
      ++pos_;
    } else if (c == ';' && pos_ + 1 < chars_.size() && chars_[pos_ + 1] == '|') {
      size_t i = pos_ + 2;
      while (i + 1 < chars_.size() && !(chars_[i] == '|' && chars_[i + 1] == ';')) ++i;
      pos_ = i + 1 < chars_.size() ? i + 2 : chars_.size();
    } else if (c == ';') {
      while (pos_ < chars_.size() && chars_[pos_] != '\n') ++pos_;
      if (pos_ < chars_.size()) ++pos_;
    } else {
      return;
    }
  }
}

std::expected<LispValue, LispError> LispReader::read_string() {
  std::string text;
  ++pos_;  // the opening quote
  while (pos_ < chars_.size()) {
    char32_t c = chars_[pos_++];
    if (c == '"') return LispValue::string(std::move(text));
    if (c == '\\') {
      if (pos_ >= chars_.size()) break;
      c = chars_[pos_++];
      switch (c) {
        case 'e':
          c = 27;
          break;
        case 'n':
          c = '\n';
          break;
        case 'r':
          c = '\r';
          break;
        case 't':
          c = '\t';
          break;
        default:
          if (c >= '0' && c <= '7') {
            char32_t code = c - '0';
            for (int n = 1;
                 n < 3 && pos_ < chars_.size() && chars_[pos_] >= '0' && chars_[pos_] <= '7'; ++n)
              code = code * 8 + (chars_[pos_++] - '0');
            c = code;
          }
      }
    }
    doc::append_utf8(text, c);
  }
  return std::unexpected(malformed("malformed string on input"));
}

std::expected<std::optional<LispValue>, LispError> LispReader::read() {
  std::vector<Frame> frames;
  for (;;) {
    skip_separators();
    if (pos_ >= chars_.size()) {
      if (frames.empty()) return std::optional<LispValue>{};
      for (const Frame& f : frames)
        if (std::holds_alternative<OpenList>(f))
          return std::unexpected(malformed("malformed list on input"));
      return std::unexpected(malformed("malformed quote on input"));
    }
    const char32_t c = chars_[pos_];
    std::optional<LispValue> datum;
    if (c == '"') {
      auto s = read_string();
      if (!s) return std::unexpected(s.error());
      datum = std::move(*s);
    } else if (c == '\'' || c == '(') {
      if (frames.size() >= kFrameLimit)
        return std::unexpected(malformed("too deeply nested input"));
      ++pos_;
      if (c == '\'')
        frames.emplace_back(PendingQuote{});
      else
        frames.emplace_back(OpenList{});
      continue;
    } else if (c == ')') {
      ++pos_;
      if (frames.empty()) continue;  // a stray closing parenthesis is ignored
      if (std::holds_alternative<PendingQuote>(frames.back()))
        return std::unexpected(malformed("malformed quote on input"));
      OpenList list = std::move(std::get<OpenList>(frames.back()));
      frames.pop_back();
      if (list.dot && !list.tail) return std::unexpected(malformed("misplaced dot on input"));
      datum = list_from_values_with_tail(list.elements, list.tail.value_or(LispValue()));
    } else {
      const size_t start = pos_;
      while (pos_ < chars_.size() && !ends_token(chars_[pos_])) ++pos_;
      std::string token;
      for (size_t i = start; i < pos_; ++i) doc::append_utf8(token, chars_[i]);
      if (token == "." && !frames.empty()) {
        if (auto* list = std::get_if<OpenList>(&frames.back());
            list && !list->elements.empty() && !list->dot) {
          list->dot = true;
          continue;
        }
      }
      datum = classify(token);
    }

    while (!frames.empty() && std::holds_alternative<PendingQuote>(frames.back())) {
      frames.pop_back();
      datum = LispValue::cons(LispValue::symbol("QUOTE"), LispValue::cons(std::move(*datum), {}));
    }
    if (frames.empty()) return datum;
    OpenList& list = std::get<OpenList>(frames.back());
    if (list.dot) {
      if (list.tail) return std::unexpected(malformed("misplaced dot on input"));
      list.tail = std::move(*datum);
    } else {
      list.elements.push_back(std::move(*datum));
    }
  }
}

std::expected<std::vector<LispValue>, LispError> read_lisp_program(std::string_view text) {
  LispReader reader(text);
  std::vector<LispValue> forms;
  for (;;) {
    auto datum = reader.read();
    if (!datum) return std::unexpected(datum.error());
    if (!*datum) return forms;
    forms.push_back(std::move(**datum));
  }
}

}  // namespace tessary::engine::lisp
