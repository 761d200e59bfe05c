#pragma once
// One DXF group: a group code with a typed value. Every DXF file the system
// reads or writes passes through a list of these.
//
// A value is 24 bytes and holds texts of up to 22 bytes in place, so a list
// of groups costs 32 bytes a group and reading a file allocates only for its
// long texts: a drawing of 200,000 entities is some 2,500,000 groups.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::dxf {

// The kind of value a group code carries in binary DXF.
enum class DxfValueKind : uint8_t { Text, Real, Int16, Int32, Int64, Bool, Binary };

// The kind of value a group code carries; every negative code is Text.
DxfValueKind value_kind_for_code(int32_t code);

// A group's value: one of Text, Real, Int, Bool or Binary (upper-case
// hexadecimal text). The conversions never fail: what does not read is 0.
class DxfValue {
 public:
  enum class Type : uint8_t { Text, Real, Int, Bool, Binary };

  DxfValue() = default;
  static DxfValue text(std::string_view s) {
    DxfValue v;
    v.set_text(s, Type::Text);
    return v;
  }
  static DxfValue binary(std::string_view hex) {
    DxfValue v;
    v.set_text(hex, Type::Binary);
    return v;
  }
  static DxfValue real(double r) {
    DxfValue v;
    std::memcpy(v.buf_, &r, sizeof r);
    v.type_ = Type::Real;
    return v;
  }
  static DxfValue integer(int64_t i) {
    DxfValue v;
    std::memcpy(v.buf_, &i, sizeof i);
    v.type_ = Type::Int;
    return v;
  }
  static DxfValue boolean(bool b) {
    DxfValue v = integer(b ? 1 : 0);
    v.type_ = Type::Bool;
    return v;
  }

  DxfValue(const DxfValue& o) { copy_from(o); }
  DxfValue(DxfValue&& o) noexcept {
    std::memcpy(static_cast<void*>(this), &o, sizeof(DxfValue));
    o.len_ = 0;
    o.type_ = Type::Text;
  }
  DxfValue& operator=(const DxfValue& o) {
    if (this != &o) {
      release();
      copy_from(o);
    }
    return *this;
  }
  DxfValue& operator=(DxfValue&& o) noexcept {
    if (this != &o) {
      release();
      std::memcpy(static_cast<void*>(this), &o, sizeof(DxfValue));
      o.len_ = 0;
      o.type_ = Type::Text;
    }
    return *this;
  }
  ~DxfValue() { release(); }

  Type type() const { return type_; }
  bool is_text() const { return type_ == Type::Text; }

  // The text of a Text or Binary value as held; empty for the others.
  std::string_view text_view() const {
    if (type_ != Type::Text && type_ != Type::Binary) return {};
    if (len_ == kHeap) return {heap_ptr(), heap_size()};
    return {buf_, len_};
  }
  // The payloads as held; only meaningful for their own type.
  double real_value() const {
    double r;
    std::memcpy(&r, buf_, sizeof r);
    return r;
  }
  int64_t int_value() const {
    int64_t i;
    std::memcpy(&i, buf_, sizeof i);
    return i;
  }

  // 64-bit integer: reals truncate toward zero and saturate (0 for NaN and
  // infinities), texts read as a decimal integer or else as a real.
  int64_t as_int() const;
  // 64-bit real: non-finite and unreadable values are 0.0.
  double as_real() const;
  // The value as text; reals in their DXF form (`format_dxf_real`).
  std::string to_text() const;

  bool operator==(const DxfValue& o) const;

 private:
  static constexpr uint8_t kInline = 22;
  static constexpr uint8_t kHeap = 0xFF;

  void set_text(std::string_view s, Type type);
  void copy_from(const DxfValue& o);
  char* heap_ptr() const {
    char* p;
    std::memcpy(&p, buf_, sizeof p);
    return p;
  }
  size_t heap_size() const {
    size_t n;
    std::memcpy(&n, buf_ + sizeof(char*), sizeof n);
    return n;
  }
  void release() {
    if ((type_ == Type::Text || type_ == Type::Binary) && len_ == kHeap) delete[] heap_ptr();
  }

  // Inline text, or a heap pointer and size, or a real or an integer.
  alignas(8) char buf_[kInline];
  uint8_t len_ = 0;  // inline text length, or kHeap
  Type type_ = Type::Text;
};

static_assert(sizeof(DxfValue) == 24);

struct DxfGroup {
  DxfValue value;
  int32_t code = 0;

  static DxfGroup text(int32_t code, std::string_view s) { return {DxfValue::text(s), code}; }
  static DxfGroup real(int32_t code, double r) { return {DxfValue::real(r), code}; }
  static DxfGroup integer(int32_t code, int64_t i) { return {DxfValue::integer(i), code}; }

  bool operator==(const DxfGroup&) const = default;
};

// The DXF text of a real: the shortest decimal that reads back exactly, never
// with an exponent, always with a decimal point ("1.0", "0.0000001"); "0.0"
// for NaN and infinities.
std::string format_dxf_real(double x);

// A decimal integer that fits 64 bits, with an optional sign; nothing else.
bool parse_dxf_int(std::string_view s, int64_t& out);
// A real in decimal notation with an optional sign, fraction and exponent, or
// "inf", "infinity", "nan" in any case; the whole text must be the number.
bool parse_dxf_real(std::string_view s, double& out);

}  // namespace tessary::dxf
