#pragma once
// DXF groups as every reader of the library sees them: the value kind that a
// group code carries, the coordinate a code stands for, and one group with its
// text and its typed value (`DxfPair`).
//
// A group's text may point into the input of the stream that read it (no
// copy is made for plain text); it stays valid while that stream lives. A
// reader that keeps text beyond the read copies it (`std::string(pair.text())`).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velkarin {

// The kind of value a group code carries; the binary form of a group and the
// parse of its text follow from it.
enum class DxfValueKind : uint8_t {
  Unknown,
  Text,
  Boolean,
  Byte,
  Int16,
  Int32,
  Int64,
  Real,
  Binary,
  Handle,
};

enum class DxfAxis : uint8_t { X, Y, Z };

struct DxfGroupCode {
  // 0-9 text, 10-59 real, 60-79 16-bit, 90-99 32-bit, ... (negative codes,
  // 80-89, 150-159, 180-209, 240-269, 482-998 and 1072 up are unknown).
  static DxfValueKind value_type(int32_t code);
  // X for 10-18, 110-112, 210-213, 1010-1013; Y and Z ten and twenty above.
  static std::optional<DxfAxis> coordinate_axis(int32_t code);
  // The identifier shared by the three codes of one point: 0-8 for 10-18,
  // 10-12 for 110-112, 21-24 for 210-213, 100-103 for 1010-1013.
  static std::optional<uint8_t> point_index(int32_t code);
};

// A group's value typed by its code: none (text, handle, binary and unknown
// codes, or a number whose text does not parse), an integer, a real or a
// boolean.
class DxfGroupValue {
 public:
  enum class Kind : uint8_t { None = 0, Integer = 1, Real = 2, Boolean = 3 };

  constexpr DxfGroupValue() = default;
  static constexpr DxfGroupValue integer(int64_t v) {
    DxfGroupValue g;
    g.kind_ = Kind::Integer;
    g.integer_ = v;
    return g;
  }
  static constexpr DxfGroupValue real(double v) {
    DxfGroupValue g;
    g.kind_ = Kind::Real;
    g.real_ = v;
    return g;
  }
  static constexpr DxfGroupValue boolean(bool v) {
    DxfGroupValue g;
    g.kind_ = Kind::Boolean;
    g.integer_ = v ? 1 : 0;
    return g;
  }

  constexpr Kind kind() const { return kind_; }
  constexpr std::optional<int64_t> as_integer() const {
    return kind_ == Kind::Integer ? std::optional<int64_t>(integer_) : std::nullopt;
  }
  constexpr std::optional<double> as_real() const {
    return kind_ == Kind::Real ? std::optional<double>(real_) : std::nullopt;
  }
  constexpr std::optional<bool> as_boolean() const {
    return kind_ == Kind::Boolean ? std::optional<bool>(integer_ != 0) : std::nullopt;
  }
  // An integer that fits 16 (32) bits, or a boolean as 0 or 1: the readers'
  // "integer that fits n bits".
  std::optional<int16_t> fit_i16() const;
  std::optional<int32_t> fit_i32() const;

  friend bool operator==(const DxfGroupValue& a, const DxfGroupValue& b);

 private:
  Kind kind_ = Kind::None;
  union {
    int64_t integer_ = 0;  // also a boolean's 0 or 1
    double real_;
  };
};

// One group: code, known-code number, typed value and text.
class DxfPair {
 public:
  int32_t code = 0;
  int32_t known_code = 0;  // DxfCode::from_code(code)
  DxfGroupValue value;

  DxfPair() = default;

  // The value parsed from the text by the code's kind (below). The text is
  // owned by the pair.
  static DxfPair parse(int32_t code, std::string text);
  // The same over text that the caller keeps alive for as long as the pair.
  static DxfPair parse_borrowed(int32_t code, std::string_view text);
  // A pair whose value the caller already has, with its text.
  static DxfPair with_value(int32_t code, std::string text, DxfGroupValue value);
  // A pair whose text is made from its value only when someone asks for it:
  // the binary stream reads numbers and writes their text lazily.
  static DxfPair from_value(int32_t code, DxfGroupValue value);

  // The value as text: for text input the decoded value line, for binary
  // input the text made of the value.
  std::string_view text() const;

  // Parses text by the kind of a code: integers (byte, 16, 32, 64 bits) as
  // decimal 64-bit numbers after trimming, reals by the decimal syntax,
  // booleans as 32-bit integers (not 0 is true); other kinds have none.
  static DxfGroupValue parse_value(int32_t code, std::string_view text);

 private:
  enum class Storage : uint8_t { Owned, Borrowed, FromValue };
  Storage storage_ = Storage::Borrowed;
  uint32_t borrowed_size_ = 0;
  const char* borrowed_ = nullptr;
  // Text the pair owns: decoded text, or the text made of a value. Held
  // apart so that handing pairs on moves a small record; copies share it.
  mutable std::shared_ptr<const std::string> owned_;
};

// The coordinates of one point while its groups arrive.
struct DxfGroupRecord {
  std::optional<double> x, y, z;
  std::optional<uint8_t> slot;

  // Takes a coordinate group of the pending point's slot when its value is a
  // real; the slot is claimed by the first coordinate group offered, also
  // when its value is then refused.
  bool matches_point_code(const DxfPair& pair);
  bool has_xy() const { return x && y; }
};

}  // namespace velkarin
