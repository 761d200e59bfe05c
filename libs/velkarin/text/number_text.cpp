#include "velkarin/text/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velkarin {

namespace {

bool is_ascii_space(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// Length of the multi-byte white-space character that starts at text[i], or 0.
size_t wide_space_at(std::string_view text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const size_t left = text.size() - i;
  if (left >= 2 && at(0) == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;
  if (left < 3) return 0;
  const unsigned char a = at(0), b = at(1), c = at(2);
  if (a == 0xE1 && b == 0x9A && c == 0x80) return 3;                 // U+1680
  if (a == 0xE2 && b == 0x80 && (c <= 0x8A && c >= 0x80)) return 3;  // U+2000-U+200A
  if (a == 0xE2 && b == 0x80 && (c == 0xA8 || c == 0xA9 || c == 0xAF)) return 3;
  if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;  // U+205F
  if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;  // U+3000
  return 0;
}

// Length of the multi-byte white-space character that ends the text, or 0.
size_t wide_space_before_end(std::string_view text) {
  if (text.size() >= 3) {
    if (const size_t n = wide_space_at(text, text.size() - 3); n == 3) return 3;
  }
  if (text.size() >= 2) {
    if (const size_t n = wide_space_at(text, text.size() - 2); n == 2) return 2;
  }
  return 0;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view trim_unicode_space(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    const auto c = static_cast<unsigned char>(text[begin]);
    if (is_ascii_space(c)) {
      ++begin;
    } else if (c >= 0xC2) {
      const size_t n = wide_space_at(text, begin);
      if (n == 0) break;
      begin += n;
    } else {
      break;
    }
  }
  text.remove_prefix(begin);
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.back());
    if (is_ascii_space(c)) {
      text.remove_suffix(1);
    } else if (c >= 0x80) {
      const size_t n = wide_space_before_end(text);
      if (n == 0) break;
      text.remove_suffix(n);
    } else {
      break;
    }
  }
  return text;
}

std::optional<int64_t> parse_decimal_i64(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Eighteen digits cannot overflow; longer texts take the checked loop.
  uint64_t value = 0;
  size_t i = 0;
  for (const size_t fast = std::min<size_t>(text.size(), 18); i < fast; ++i) {
    const unsigned d = static_cast<unsigned char>(text[i]) - '0';
    if (d > 9) return std::nullopt;
    value = value * 10 + d;
  }
  constexpr uint64_t kLimit = uint64_t{1} << 63;  // the magnitude of the most negative value
  for (; i < text.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(text[i]) - '0';
    if (d > 9 || value > (kLimit - d) / 10) return std::nullopt;
    value = value * 10 + d;
  }
  if (negative)
    return value == kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
  if (value >= kLimit) return std::nullopt;
  return static_cast<int64_t>(value);
}

std::optional<int32_t> parse_decimal_i32(std::string_view text) {
  const auto v = parse_decimal_i64(text);
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<double> parse_decimal_real(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  // from_chars also takes "nan(...)" and hexadecimal-free forms only; refuse
  // the parenthesised NaN, which is no word of the syntax.
  if (text.back() == ')') return std::nullopt;
  double value = 0.0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (end != last) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: round to infinity or zero as a
    // decimal reader does.
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

std::optional<uint64_t> parse_hex_u64_untrimmed(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    const int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    if (value > (std::numeric_limits<uint64_t>::max() >> 4)) return std::nullopt;
    value = (value << 4) | static_cast<uint64_t>(d);
  }
  return value;
}

std::optional<uint64_t> parse_hex_u64(std::string_view text) {
  return parse_hex_u64_untrimmed(trim_unicode_space(text));
}

std::string shortest_real_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The shortest round-trip digits in scientific form: d[.ddd]e±XX.
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view sci(buffer, static_cast<size_t>(end - buffer));
  std::string out;
  if (!sci.empty() && sci.front() == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const size_t e = sci.find('e');
  std::string digits;
  for (const char c : sci.substr(0, e))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || (magnitude >= 1e-5 && magnitude < 1e16)) {
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
      out += "0.";
      out.append(static_cast<size_t>(-point), '0');
      out += digits;
    } else if (static_cast<size_t>(point) >= digits.size()) {
      out += digits;
      out.append(static_cast<size_t>(point) - digits.size(), '0');
      out += ".0";
    } else {
      out += digits.substr(0, static_cast<size_t>(point));
      out += '.';
      out += digits.substr(static_cast<size_t>(point));
    }
    return out;
  }
  out += digits.front();
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += 'e';
  out += std::to_string(exponent);
  return out;
}

}  // namespace velkarin
