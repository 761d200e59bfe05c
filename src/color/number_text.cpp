#include "color/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessary::color {
namespace {

std::optional<double> parse_real(std::string_view text, bool finite_only) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The number parser takes a minus sign of its own: a second sign is refused here.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (stop != end) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    if (out_of_range_is_tiny(text))
      value = 0.0;
    else if (finite_only)
      return std::nullopt;
    else
      value = std::numeric_limits<double>::infinity();
  } else if (ec != std::errc() || (finite_only && !std::isfinite(value))) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

// Whether a number too far out of range for a double is too small rather
// than too large: its first significant digit stands below the units place
// once the exponent is applied. Worked out from the digits, as the standard
// conversions that would tell follow the locale's decimal point.
bool out_of_range_is_tiny(std::string_view text) {
  const size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    const bool negative = digits.starts_with('-');
    if (digits.starts_with('-') || digits.starts_with('+')) digits.remove_prefix(1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    // An exponent beyond even this range decides alone.
    if (ec != std::errc() || end != digits.data() + digits.size()) return negative;
    if (negative) exponent = -exponent;
  }
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return true;
  const int64_t place = first < point ? static_cast<int64_t>(point - first - 1)
                                      : -static_cast<int64_t>(first - point);
  return place + exponent < 0;
}

std::optional<double> parse_finite_real(std::string_view text) { return parse_real(text, true); }

std::optional<double> parse_any_real(std::string_view text) { return parse_real(text, false); }

}  // namespace tessary::color
