#include "dxf/dxf_group.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "color/number_text.hpp"
#include "color/white_space.hpp"

namespace tessary::dxf {

DxfValueKind value_kind_for_code(int32_t code) {
  const auto c = static_cast<uint32_t>(code);
  using K = DxfValueKind;
  if (c <= 9) return K::Text;
  if (c <= 59) return K::Real;
  if (c <= 79) return K::Int16;
  if (c <= 89) return K::Text;
  if (c <= 99) return K::Int32;
  if (c <= 109) return K::Text;
  if (c <= 149) return K::Real;
  if (c <= 159) return K::Text;
  if (c <= 169) return K::Int64;
  if (c <= 179) return K::Int16;
  if (c <= 209) return K::Text;
  if (c <= 239) return K::Real;
  if (c <= 269) return K::Text;
  if (c <= 289) return K::Int16;
  if (c <= 299) return K::Bool;
  if (c <= 309) return K::Text;
  if (c <= 319) return K::Binary;
  if (c <= 369) return K::Text;
  if (c <= 389) return K::Int16;
  if (c <= 399) return K::Text;
  if (c <= 409) return K::Int16;
  if (c <= 419) return K::Text;
  if (c <= 429) return K::Int32;
  if (c <= 439) return K::Text;
  if (c <= 459) return K::Int32;
  if (c <= 469) return K::Real;
  if (c <= 1003) return K::Text;
  if (c == 1004) return K::Binary;
  if (c <= 1009) return K::Text;
  if (c <= 1059) return K::Real;
  if (c <= 1070) return K::Int16;
  if (c == 1071) return K::Int32;
  return K::Text;
}

void DxfValue::set_text(std::string_view s, Type type) {
  type_ = type;
  if (s.size() <= kInline) {
    if (!s.empty()) std::memcpy(buf_, s.data(), s.size());
    len_ = static_cast<uint8_t>(s.size());
    return;
  }
  char* p = new char[s.size()];
  std::memcpy(p, s.data(), s.size());
  const size_t n = s.size();
  std::memcpy(buf_, &p, sizeof p);
  std::memcpy(buf_ + sizeof(char*), &n, sizeof n);
  len_ = kHeap;
}

void DxfValue::copy_from(const DxfValue& o) {
  if ((o.type_ == Type::Text || o.type_ == Type::Binary) && o.len_ == kHeap) {
    set_text(o.text_view(), o.type_);
    return;
  }
  std::memcpy(static_cast<void*>(this), &o, sizeof(DxfValue));
}

bool DxfValue::operator==(const DxfValue& o) const {
  if (type_ != o.type_) return false;
  switch (type_) {
    case Type::Text:
    case Type::Binary:
      return text_view() == o.text_view();
    case Type::Real:
      return real_value() == o.real_value();
    case Type::Int:
    case Type::Bool:
      return int_value() == o.int_value();
  }
  return false;
}

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinInt = std::numeric_limits<int64_t>::min();

// Truncated toward zero and saturated at the 64-bit limits; NaN gives 0.
int64_t saturating_trunc(double r) {
  if (std::isnan(r)) return 0;
  if (r >= 9223372036854775807.0) return kMaxInt;
  if (r <= -9223372036854775808.0) return kMinInt;
  return static_cast<int64_t>(r);
}

bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

bool parse_dxf_int(std::string_view s, int64_t& out) {
  if (s.empty()) return false;
  if (s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
  }
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool parse_dxf_real(std::string_view s, double& out) {
  if (s.empty()) return false;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
    if (s.empty() || s.front() == '+' || s.front() == '-') return false;
  }
  // Only the three word forms; "nan(...)" and hexadecimal digits are no DXF reals.
  const char first = s.front();
  if (!((first >= '0' && first <= '9') || first == '.')) {
    if (ascii_iequals(s, "inf") || ascii_iequals(s, "infinity")) {
      out = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
      return true;
    }
    if (ascii_iequals(s, "nan")) {
      out = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
    return false;
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (end != s.data() + s.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: an overflow reads as infinity, an
    // underflow as zero, as a C reader would give them.
    v = color::out_of_range_is_tiny(s) ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc()) {
    return false;
  }
  out = negative ? -v : v;
  return true;
}

int64_t DxfValue::as_int() const {
  switch (type_) {
    case Type::Int:
    case Type::Bool:
      return int_value();
    case Type::Real: {
      const double r = real_value();
      return std::isfinite(r) ? saturating_trunc(r) : 0;
    }
    case Type::Binary:
      return 0;
    case Type::Text: {
      const std::string_view t = color::trim_white_space(text_view());
      int64_t i = 0;
      if (parse_dxf_int(t, i)) return i;
      double r = 0;
      if (parse_dxf_real(t, r)) return saturating_trunc(r);
      return 0;
    }
  }
  return 0;
}

double DxfValue::as_real() const {
  switch (type_) {
    case Type::Real: {
      const double r = real_value();
      return std::isfinite(r) ? r : 0.0;
    }
    case Type::Int:
    case Type::Bool:
      return static_cast<double>(int_value());
    case Type::Binary:
      return 0.0;
    case Type::Text: {
      double r = 0;
      if (parse_dxf_real(color::trim_white_space(text_view()), r) && std::isfinite(r)) return r;
      return 0.0;
    }
  }
  return 0.0;
}

std::string DxfValue::to_text() const {
  switch (type_) {
    case Type::Text:
    case Type::Binary:
      return std::string(text_view());
    case Type::Real:
      return format_dxf_real(real_value());
    case Type::Int:
      return std::to_string(int_value());
    case Type::Bool:
      return int_value() ? "1" : "0";
  }
  return {};
}

std::string format_dxf_real(double x) {
  if (!std::isfinite(x)) return "0.0";
  // Fixed notation without a precision is the shortest text that reads
  // back to x; the largest double takes 309 digits.
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  std::string out(buf, ec == std::errc() ? end : buf);
  if (out.find('.') == std::string::npos && out.find('e') == std::string::npos) out += ".0";
  return out;
}

}  // namespace tessary::dxf
