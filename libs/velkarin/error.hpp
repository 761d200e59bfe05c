#pragma once
// The one error type of the drawing-file library. Every fallible operation of
// the library (readers, writers, containers, codecs, look-ups by handle)
// returns it as the error value of a std::expected.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include <fmt/core.h>

namespace velkarin {

// The kind numbers are stable: they are the order of Error::Value.
enum class ErrorKind : uint8_t {
  Io = 0,
  UnsupportedVersion = 1,
  Compression = 2,
  Parse = 3,
  InvalidDxfCode = 4,
  InvalidHandle = 5,
  ObjectNotFound = 6,
  InvalidEntityType = 7,
  ChecksumMismatch = 8,
  InvalidHeader = 9,
  InvalidFormat = 10,
  InvalidSentinel = 11,
  Decompression = 12,
  Decryption = 13,
  Encoding = 14,
  NotImplemented = 15,
  Custom = 16,
};

class Error {
 public:
  // The operating system's input/output error: an OS code (0 when the error
  // did not come with one) and its message.
  struct Io {
    int os_code = 0;
    std::string message;
    bool operator==(const Io&) const = default;
  };
  struct UnsupportedVersion {
    std::string text;
    bool operator==(const UnsupportedVersion&) const = default;
  };
  struct Compression {
    std::string text;
    bool operator==(const Compression&) const = default;
  };
  struct Parse {
    std::string text;
    bool operator==(const Parse&) const = default;
  };
  struct InvalidDxfCode {
    int32_t code = 0;
    bool operator==(const InvalidDxfCode&) const = default;
  };
  struct InvalidHandle {
    uint64_t handle = 0;
    bool operator==(const InvalidHandle&) const = default;
  };
  struct ObjectNotFound {
    uint64_t handle = 0;
    bool operator==(const ObjectNotFound&) const = default;
  };
  struct InvalidEntityType {
    std::string text;
    bool operator==(const InvalidEntityType&) const = default;
  };
  struct ChecksumMismatch {
    uint32_t expected = 0;
    uint32_t actual = 0;
    bool operator==(const ChecksumMismatch&) const = default;
  };
  struct InvalidHeader {
    std::string text;
    bool operator==(const InvalidHeader&) const = default;
  };
  struct InvalidFormat {
    std::string text;
    bool operator==(const InvalidFormat&) const = default;
  };
  struct InvalidSentinel {
    std::string text;
    bool operator==(const InvalidSentinel&) const = default;
  };
  struct Decompression {
    std::string text;
    bool operator==(const Decompression&) const = default;
  };
  struct Decryption {
    std::string text;
    bool operator==(const Decryption&) const = default;
  };
  struct Encoding {
    std::string text;
    bool operator==(const Encoding&) const = default;
  };
  struct NotImplemented {
    std::string text;
    bool operator==(const NotImplemented&) const = default;
  };
  struct Custom {
    std::string text;
    bool operator==(const Custom&) const = default;
  };

  using Value = std::variant<Io, UnsupportedVersion, Compression, Parse, InvalidDxfCode,
                             InvalidHandle, ObjectNotFound, InvalidEntityType, ChecksumMismatch,
                             InvalidHeader, InvalidFormat, InvalidSentinel, Decompression,
                             Decryption, Encoding, NotImplemented, Custom>;

  template <typename T>
  requires std::is_constructible_v<Value, T&&> Error(T&& value)
      : value_(std::forward<T>(value)) {}  // NOLINT: implicit on purpose

  // Short constructors for the raising code.
  static Error io(int os_code, std::string message) { return Io{os_code, std::move(message)}; }
  static Error from_errno(int errno_value);
  static Error from_error_code(const std::error_code& code);
  static Error unsupported_version(std::string text) { return UnsupportedVersion{std::move(text)}; }
  static Error compression(std::string text) { return Compression{std::move(text)}; }
  static Error parse(std::string text) { return Parse{std::move(text)}; }
  static Error invalid_dxf_code(int32_t code) { return InvalidDxfCode{code}; }
  static Error invalid_handle(uint64_t handle) { return InvalidHandle{handle}; }
  static Error object_not_found(uint64_t handle) { return ObjectNotFound{handle}; }
  static Error invalid_entity_type(std::string text) { return InvalidEntityType{std::move(text)}; }
  static Error checksum_mismatch(uint32_t expected, uint32_t actual) {
    return ChecksumMismatch{expected, actual};
  }
  static Error invalid_header(std::string text) { return InvalidHeader{std::move(text)}; }
  static Error invalid_format(std::string text) { return InvalidFormat{std::move(text)}; }
  static Error invalid_sentinel(std::string text) { return InvalidSentinel{std::move(text)}; }
  static Error decompression(std::string text) { return Decompression{std::move(text)}; }
  static Error decryption(std::string text) { return Decryption{std::move(text)}; }
  static Error encoding(std::string text) { return Encoding{std::move(text)}; }
  static Error not_implemented(std::string text) { return NotImplemented{std::move(text)}; }
  static Error custom(std::string text) { return Custom{std::move(text)}; }

  ErrorKind kind() const { return static_cast<ErrorKind>(value_.index()); }
  const Value& value() const { return value_; }
  template <typename T>
  const T* get_if() const {
    return std::get_if<T>(&value_);
  }

  // The one-line text a user sees, without a line end.
  std::string message() const;

  // The form for logs and assertion messages: the kind's name and its payload.
  // `hex` writes integer payloads in hexadecimal (lower or upper case);
  // `pretty` puts each field of a record on its own indented line.
  enum class IntegerStyle : uint8_t { Decimal, LowerHex, UpperHex };
  std::string diagnostic(IntegerStyle integers = IntegerStyle::Decimal, bool pretty = false) const;

  bool operator==(const Error&) const = default;

 private:
  Value value_;
};

// The name of a kind as it appears in the diagnostic form ("Io", "Parse", ...).
std::string_view error_kind_name(ErrorKind kind);

// "0x" and upper-case hexadecimal digits without fill; 0 gives "0x0".
std::string hex_form(uint64_t value);

// Text between double quotes with backslash escapes for quotes, backslashes,
// tab, CR, LF, NUL and \u{..} for other control or non-printable characters.
std::string quoted_literal(std::string_view text);

}  // namespace velkarin

// "{}" writes the user text; "{:?}" the diagnostic form ("{:#?}" pretty,
// "{:x?}"/"{:X?}" hexadecimal integers).
template <>
struct fmt::formatter<velkarin::Error> {
  bool debug = false;
  bool pretty = false;
  velkarin::Error::IntegerStyle integers = velkarin::Error::IntegerStyle::Decimal;

  constexpr auto parse(fmt::format_parse_context& ctx) {
    auto it = ctx.begin();
    while (it != ctx.end() && *it != '}') {
      switch (*it) {
        case '?':
          debug = true;
          break;
        case '#':
          pretty = true;
          break;
        case 'x':
          integers = velkarin::Error::IntegerStyle::LowerHex;
          break;
        case 'X':
          integers = velkarin::Error::IntegerStyle::UpperHex;
          break;
        default:
          ctx.on_error("invalid format for velkarin::Error");
      }
      ++it;
    }
    return it;
  }

  template <typename Context>
  auto format(const velkarin::Error& error, Context& ctx) const {
    const std::string text = debug ? error.diagnostic(integers, pretty) : error.message();
    return fmt::format_to(ctx.out(), "{}", text);
  }
};

namespace velkarin {

// A broken internal invariant of the library (for example an entity index that
// points past the entity list). It stops the one operation that met it; it is
// never raised for bad input, which is reported as an Error value.
class InvariantFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace velkarin
