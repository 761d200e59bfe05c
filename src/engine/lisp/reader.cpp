#include "engine/lisp/reader.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"
#include "engine/lisp/decimal.hpp"

namespace tessary::engine::lisp {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<LispValue> read_integer(std::string_view t) {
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
bool is_decimal_real(std::string_view t) {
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

bool is_ascii_white(unsigned char c) { return (c >= 9 && c <= 13) || c == ' '; }

// The length of the UTF-8 sequence a lead byte starts (the text is valid).
size_t sequence_length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

LispError malformed(const char* what) { return LispError::catchable(what); }

}  // namespace

LispReader::LispReader(std::string_view text) : text_(doc::valid_utf8(std::string(text))) {}

size_t LispReader::white_space_at(size_t i) const {
  const auto b = static_cast<unsigned char>(text_[i]);
  if (b < 0x80) return is_ascii_white(b) ? 1 : 0;
  const size_t len = std::min(sequence_length(b), text_.size() - i);
  char32_t c = b & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(text_[i + k]) & 0x3F);
  return color::is_white_code_point(c) ? len : 0;
}

bool LispReader::ends_token_at(size_t i) const {
  switch (text_[i]) {
    case '(':
    case ')':
    case '\'':
    case ';':
    case '"':
      return true;
    default:
      return white_space_at(i) != 0;
  }
}

void LispReader::skip_separators() {
  while (pos_ < text_.size()) {
    if (const size_t white = white_space_at(pos_)) {
      pos_ += white;
    } else if (text_[pos_] == ';' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '|') {
      const size_t end = text_.find("|;", pos_ + 2);
      pos_ = end == std::string::npos ? text_.size() : end + 2;
    } else if (text_[pos_] == ';') {
      const size_t end = text_.find('\n', pos_);
      pos_ = end == std::string::npos ? text_.size() : end + 1;
    } else {
      return;
    }
  }
}

std::expected<LispValue, LispError> LispReader::read_string() {
  std::string text;
  ++pos_;  // the opening quote
  while (pos_ < text_.size()) {
    const char c = text_[pos_++];
    if (c == '"') return LispValue::string(std::move(text));
    if (c != '\\') {
      text.push_back(c);  // the bytes of a longer character follow one by one
      continue;
    }
    if (pos_ >= text_.size()) break;
    const char e = text_[pos_++];
    switch (e) {
      case 'e':
        text.push_back(27);
        break;
      case 'n':
        text.push_back('\n');
        break;
      case 'r':
        text.push_back('\r');
        break;
      case 't':
        text.push_back('\t');
        break;
      default:
        if (e >= '0' && e <= '7') {
          char32_t code = static_cast<char32_t>(e - '0');
          for (int n = 1; n < 3 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7';
               ++n)
            code = code * 8 + static_cast<char32_t>(text_[pos_++] - '0');
          doc::append_utf8(text, code);
        } else {
          text.push_back(e);  // any other character stands for itself
        }
    }
  }
  return std::unexpected(malformed("malformed string on input"));
}

LispValue LispReader::classify(std::string_view token) {
  if (auto integer = read_integer(token)) return *integer;
  if (is_decimal_real(token)) return LispValue::real(decimal_to_double(token));
  if (doc::ascii_iequals(token, "nil")) return {};
  // Symbols of one text share their name, so a long program does not make
  // one name per occurrence.
  name_.assign(token);
  for (char& ch : name_)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  auto it = names_.find(name_);
  if (it == names_.end())
    it = names_.emplace(name_, std::make_shared<const std::string>(name_)).first;
  return LispValue::symbol_shared(it->second);
}

std::expected<std::optional<LispValue>, LispError> LispReader::read() {
  auto fail = [&](const char* what) {
    frames_.clear();
    elements_.clear();
    return std::unexpected(malformed(what));
  };
  for (;;) {
    skip_separators();
    if (pos_ >= text_.size()) {
      if (frames_.empty()) return std::optional<LispValue>{};
      for (const Frame& f : frames_)
        if (!f.quote) return fail("malformed list on input");
      return fail("malformed quote on input");
    }
    const char c = text_[pos_];
    std::optional<LispValue> datum;
    if (c == '"') {
      auto s = read_string();
      if (!s) return fail("malformed string on input");
      datum = std::move(*s);
    } else if (c == '\'' || c == '(') {
      if (frames_.size() >= kFrameLimit) return fail("too deeply nested input");
      ++pos_;
      frames_.push_back(Frame{c == '\'', false, false, elements_.size()});
      continue;
    } else if (c == ')') {
      ++pos_;
      if (frames_.empty()) continue;  // a stray closing parenthesis is ignored
      const Frame list = frames_.back();
      if (list.quote) return fail("malformed quote on input");
      frames_.pop_back();
      if (list.dot && !list.has_tail) return fail("misplaced dot on input");
      LispValue tail;
      if (list.has_tail) {
        tail = std::move(elements_.back());
        elements_.pop_back();
      }
      const std::span<LispValue> items(elements_.data() + list.first,
                                       elements_.size() - list.first);
      datum = list_from_moved_values(items, std::move(tail));
      elements_.resize(list.first);
    } else {
      const size_t start = pos_;
      while (pos_ < text_.size() && !ends_token_at(pos_)) pos_ += sequence_length(text_[pos_]);
      pos_ = std::min(pos_, text_.size());
      const std::string_view token(text_.data() + start, pos_ - start);
      if (token == "." && !frames_.empty()) {
        Frame& list = frames_.back();
        if (!list.quote && !list.dot && elements_.size() > list.first) {
          list.dot = true;
          continue;
        }
      }
      datum = classify(token);
    }

    while (!frames_.empty() && frames_.back().quote) {
      frames_.pop_back();
      if (!quote_) quote_ = std::make_shared<const std::string>("QUOTE");
      datum =
          LispValue::cons(LispValue::symbol_shared(quote_), LispValue::cons(std::move(*datum), {}));
    }
    if (frames_.empty()) return datum;
    Frame& list = frames_.back();
    if (list.dot) {
      if (list.has_tail) return fail("misplaced dot on input");
      list.has_tail = true;
    }
    elements_.push_back(std::move(*datum));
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
