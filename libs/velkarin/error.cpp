#include "velkarin/error.hpp"
#include "velkarin/text/utf8.hpp"

#include <cstring>

namespace velkarin {

namespace {

bool is_non_printable(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF;
}

std::string io_text(const Error::Io& io) {
  if (io.os_code == 0) return io.message;
  return fmt::format("{} (os error {})", io.message, io.os_code);
}

template <typename Int>
std::string integer_text(Int value, Error::IntegerStyle style) {
  switch (style) {
    case Error::IntegerStyle::LowerHex:
      return fmt::format("{:x}", value);
    case Error::IntegerStyle::UpperHex:
      return fmt::format("{:X}", value);
    case Error::IntegerStyle::Decimal:
      break;
  }
  return fmt::format("{}", value);
}

// Text-carrying kinds share one shape; this finds their text.
template <typename T>
concept TextKind = requires(const T& t) {
  { t.text } -> std::convertible_to<std::string>;
};

}  // namespace

std::string hex_form(uint64_t value) { return fmt::format("0x{:X}", value); }

std::string quoted_literal(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = next_code_point(text, i);
    switch (cp) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case 0:
        out += "\\0";
        break;
      default:
        if (is_non_printable(cp)) {
          out += fmt::format("\\u{{{:x}}}", static_cast<uint32_t>(cp));
        } else {
          append_utf8(out, cp);
        }
    }
  }
  out += '"';
  return out;
}

std::string_view error_kind_name(ErrorKind kind) {
  static constexpr std::string_view kNames[] = {"Io",
                                                "UnsupportedVersion",
                                                "Compression",
                                                "Parse",
                                                "InvalidDxfCode",
                                                "InvalidHandle",
                                                "ObjectNotFound",
                                                "InvalidEntityType",
                                                "ChecksumMismatch",
                                                "InvalidHeader",
                                                "InvalidFormat",
                                                "InvalidSentinel",
                                                "Decompression",
                                                "Decryption",
                                                "Encoding",
                                                "NotImplemented",
                                                "Custom"};
  const auto index = static_cast<size_t>(kind);
  return index < std::size(kNames) ? kNames[index] : std::string_view("Custom");
}

Error Error::from_errno(int errno_value) { return Io{errno_value, std::strerror(errno_value)}; }

Error Error::from_error_code(const std::error_code& code) {
  return Io{code.value(), code.message()};
}

std::string Error::message() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Io>)
          return "IO error: " + io_text(v);
        else if constexpr (std::is_same_v<T, UnsupportedVersion>)
          return "Unsupported CAD version: " + quoted_literal(v.text);
        else if constexpr (std::is_same_v<T, Compression>)
          return "Compression error: " + v.text;
        else if constexpr (std::is_same_v<T, Parse>)
          return "Parse error: " + v.text;
        else if constexpr (std::is_same_v<T, InvalidDxfCode>)
          return fmt::format("Invalid DXF code: {}", v.code);
        else if constexpr (std::is_same_v<T, InvalidHandle>)
          return "Invalid handle: " + hex_form(v.handle);
        else if constexpr (std::is_same_v<T, ObjectNotFound>)
          return "Object not found: handle " + hex_form(v.handle);
        else if constexpr (std::is_same_v<T, InvalidEntityType>)
          return "Invalid entity type: " + v.text;
        else if constexpr (std::is_same_v<T, ChecksumMismatch>)
          return "CRC checksum mismatch: expected " + hex_form(v.expected) + ", got " +
                 hex_form(v.actual);
        else if constexpr (std::is_same_v<T, InvalidHeader>)
          return "Invalid file header: " + v.text;
        else if constexpr (std::is_same_v<T, InvalidFormat>)
          return "Invalid file format: " + v.text;
        else if constexpr (std::is_same_v<T, InvalidSentinel>)
          return "Invalid sentinel: " + v.text;
        else if constexpr (std::is_same_v<T, Decompression>)
          return "Decompression error: " + v.text;
        else if constexpr (std::is_same_v<T, Decryption>)
          return "Decryption error: " + v.text;
        else if constexpr (std::is_same_v<T, Encoding>)
          return "Encoding error: " + v.text;
        else if constexpr (std::is_same_v<T, NotImplemented>)
          return "Not implemented: " + v.text;
        else
          return v.text;  // Custom
      },
      value_);
}

std::string Error::diagnostic(IntegerStyle integers, bool pretty) const {
  const std::string_view name = error_kind_name(kind());
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Io>) {
          const std::string code = integer_text(v.os_code, integers);
          const std::string text = quoted_literal(v.message);
          if (pretty) {
            return fmt::format(
                "Io(\n    IoError {{\n        os_code: {},\n        message: {},\n    }},\n)", code,
                text);
          }
          return fmt::format("Io(IoError {{ os_code: {}, message: {} }})", code, text);
        } else if constexpr (std::is_same_v<T, ChecksumMismatch>) {
          const std::string expected = integer_text(v.expected, integers);
          const std::string actual = integer_text(v.actual, integers);
          if (pretty) {
            return fmt::format("ChecksumMismatch {{\n    expected: {},\n    actual: {},\n}}",
                               expected, actual);
          }
          return fmt::format("ChecksumMismatch {{ expected: {}, actual: {} }}", expected, actual);
        } else {
          std::string payload;
          if constexpr (TextKind<T>)
            payload = quoted_literal(v.text);
          else if constexpr (std::is_same_v<T, InvalidDxfCode>)
            payload = integer_text(v.code, integers);
          else
            payload = integer_text(v.handle, integers);
          if (pretty) return fmt::format("{}(\n    {},\n)", name, payload);
          return fmt::format("{}({})", name, payload);
        }
      },
      value_);
}

}  // namespace velkarin
