#include "velkarin/io/dxf/reader/group_code.hpp"

#include <array>
#include <limits>

#include "velkarin/io/dwg/dwg_stream_readers/dxf_code.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

namespace {

constexpr DxfValueKind kind_of(int32_t c) {
  using K = DxfValueKind;
  if (c >= 0 && c <= 9) return K::Text;
  if (c >= 10 && c <= 59) return K::Real;
  if (c >= 60 && c <= 79) return K::Int16;
  if (c >= 90 && c <= 99) return K::Int32;
  if (c >= 100 && c <= 109) return K::Text;
  if (c >= 110 && c <= 149) return K::Real;
  if (c >= 160 && c <= 169) return K::Int64;
  if (c >= 170 && c <= 179) return K::Int16;
  if (c >= 210 && c <= 239) return K::Real;
  if (c >= 270 && c <= 279) return K::Int16;
  if (c >= 280 && c <= 289) return K::Byte;
  if (c >= 290 && c <= 299) return K::Boolean;
  if (c >= 300 && c <= 309) return K::Text;
  if (c >= 310 && c <= 319) return K::Binary;
  if (c >= 320 && c <= 369) return K::Handle;
  if (c >= 370 && c <= 389) return K::Int16;
  if (c >= 390 && c <= 399) return K::Handle;
  if (c >= 400 && c <= 409) return K::Int16;
  if (c >= 410 && c <= 419) return K::Text;
  if (c >= 420 && c <= 429) return K::Int32;
  if (c >= 430 && c <= 439) return K::Text;
  if (c >= 440 && c <= 459) return K::Int32;
  if (c >= 460 && c <= 469) return K::Real;
  if (c >= 470 && c <= 479) return K::Text;
  if (c >= 480 && c <= 481) return K::Handle;
  if (c == 999) return K::Text;
  if (c >= 1000 && c <= 1003) return K::Text;
  if (c == 1004) return K::Binary;
  if (c == 1005) return K::Handle;
  if (c >= 1006 && c <= 1009) return K::Text;
  if (c >= 1010 && c <= 1059) return K::Real;
  if (c >= 1060 && c <= 1070) return K::Int16;
  if (c == 1071) return K::Int32;
  return K::Unknown;
}

constexpr std::array<DxfValueKind, 1072> make_kind_table() {
  std::array<DxfValueKind, 1072> t{};
  for (int32_t c = 0; c < 1072; ++c) t[static_cast<size_t>(c)] = kind_of(c);
  return t;
}

constexpr std::array<DxfValueKind, 1072> kKinds = make_kind_table();

// Integer text: fast for plain ASCII digits, the full rule otherwise.
std::optional<int64_t> integer_text(std::string_view text) {
  return parse_decimal_i64(trim_unicode_space(text));
}

}  // namespace

DxfValueKind DxfGroupCode::value_type(int32_t code) {
  if (code < 0 || code >= 1072) return DxfValueKind::Unknown;
  return kKinds[static_cast<size_t>(code)];
}

std::optional<DxfAxis> DxfGroupCode::coordinate_axis(int32_t code) {
  const auto in = [code](int32_t lo, int32_t hi) { return code >= lo && code <= hi; };
  if (in(10, 18) || in(110, 112) || in(210, 213) || in(1010, 1013)) return DxfAxis::X;
  if (in(20, 28) || in(120, 122) || in(220, 223) || in(1020, 1023)) return DxfAxis::Y;
  if (in(30, 38) || in(130, 132) || in(230, 233) || in(1030, 1033)) return DxfAxis::Z;
  return std::nullopt;
}

std::optional<uint8_t> DxfGroupCode::point_index(int32_t code) {
  const auto axis = coordinate_axis(code);
  if (!axis) return std::nullopt;
  const int32_t x_code = code - 10 * static_cast<int32_t>(*axis);
  if (x_code >= 10 && x_code <= 18) return static_cast<uint8_t>(x_code - 10);
  if (x_code >= 110 && x_code <= 112) return static_cast<uint8_t>(x_code - 100);
  if (x_code >= 210 && x_code <= 213) return static_cast<uint8_t>(x_code - 189);
  return static_cast<uint8_t>(x_code - 910);  // 1010-1013
}

std::optional<int16_t> DxfGroupValue::fit_i16() const {
  if (kind_ == Kind::Boolean) return static_cast<int16_t>(integer_);
  if (kind_ == Kind::Integer && integer_ >= std::numeric_limits<int16_t>::min() &&
      integer_ <= std::numeric_limits<int16_t>::max())
    return static_cast<int16_t>(integer_);
  return std::nullopt;
}

std::optional<int32_t> DxfGroupValue::fit_i32() const {
  if (kind_ == Kind::Boolean) return static_cast<int32_t>(integer_);
  if (kind_ == Kind::Integer && integer_ >= std::numeric_limits<int32_t>::min() &&
      integer_ <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(integer_);
  return std::nullopt;
}

bool operator==(const DxfGroupValue& a, const DxfGroupValue& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case DxfGroupValue::Kind::None:
      return true;
    case DxfGroupValue::Kind::Real:
      return a.real_ == b.real_;
    default:
      return a.integer_ == b.integer_;
  }
}

DxfGroupValue DxfPair::parse_value(int32_t code, std::string_view text) {
  switch (DxfGroupCode::value_type(code)) {
    case DxfValueKind::Byte:
    case DxfValueKind::Int16:
    case DxfValueKind::Int32:
    case DxfValueKind::Int64:
      if (const auto v = integer_text(text)) return DxfGroupValue::integer(*v);
      return {};
    case DxfValueKind::Real:
      if (const auto v = parse_decimal_real(trim_unicode_space(text)))
        return DxfGroupValue::real(*v);
      return {};
    case DxfValueKind::Boolean:
      if (const auto v = parse_decimal_i32(trim_unicode_space(text)))
        return DxfGroupValue::boolean(*v != 0);
      return {};
    default:
      return {};
  }
}

DxfPair DxfPair::parse(int32_t code, std::string text) {
  DxfPair p;
  p.code = code;
  p.known_code = DxfCode::from_code(code);
  p.value = parse_value(code, text);
  p.storage_ = Storage::Owned;
  p.owned_ = std::make_shared<const std::string>(std::move(text));
  return p;
}

DxfPair DxfPair::parse_borrowed(int32_t code, std::string_view text) {
  DxfPair p;
  p.code = code;
  p.known_code = DxfCode::from_code(code);
  p.value = parse_value(code, text);
  p.storage_ = Storage::Borrowed;
  p.borrowed_ = text.data();
  p.borrowed_size_ = static_cast<uint32_t>(text.size());
  return p;
}

DxfPair DxfPair::with_value(int32_t code, std::string text, DxfGroupValue value) {
  DxfPair p;
  p.code = code;
  p.known_code = DxfCode::from_code(code);
  p.value = value;
  p.storage_ = Storage::Owned;
  p.owned_ = std::make_shared<const std::string>(std::move(text));
  return p;
}

DxfPair DxfPair::from_value(int32_t code, DxfGroupValue value) {
  DxfPair p;
  p.code = code;
  p.known_code = DxfCode::from_code(code);
  p.value = value;
  p.storage_ = Storage::FromValue;
  return p;
}

std::string_view DxfPair::text() const {
  if (storage_ == Storage::Borrowed) return std::string_view(borrowed_, borrowed_size_);
  if (!owned_) {
    // A value read in binary form gets its text when someone asks for it.
    std::string text;
    switch (value.kind()) {
      case DxfGroupValue::Kind::Real:
        text = shortest_real_text(*value.as_real());
        break;
      case DxfGroupValue::Kind::Boolean:
        text.assign(1, *value.as_boolean() ? '1' : '0');
        break;
      case DxfGroupValue::Kind::Integer:
        text = std::to_string(*value.as_integer());
        break;
      case DxfGroupValue::Kind::None:
        break;
    }
    owned_ = std::make_shared<const std::string>(std::move(text));
  }
  return *owned_;
}

bool DxfGroupRecord::matches_point_code(const DxfPair& pair) {
  const auto axis = DxfGroupCode::coordinate_axis(pair.code);
  if (!axis) return false;
  const auto index = DxfGroupCode::point_index(pair.code);
  if (slot && *slot != *index) return false;
  slot = index;
  const auto real = pair.value.as_real();
  if (!real) return false;
  switch (*axis) {
    case DxfAxis::X:
      x = *real;
      break;
    case DxfAxis::Y:
      y = *real;
      break;
    case DxfAxis::Z:
      z = *real;
      break;
  }
  return true;
}

}  // namespace velkarin
