#pragma once
// How the bytes of a DXF file become UTF-8 text. Files before the 2007
// format store text in the code page that "$DWGCODEPAGE" names; later files
// store UTF-8. Unknown or missing code pages read as windows-1252.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessary::dxf {

struct CodePage {
  enum class Form : uint8_t {
    Utf8OrAnsi,  // valid UTF-8 as it is, anything else as windows-1252
    Standard,    // an encoding by its WHATWG name
    DosTable,    // one of the built-in DOS tables: 437, 850 or 852
  };
  Form form = Form::Utf8OrAnsi;
  std::string_view encoding;  // Standard: the WHATWG name ("windows-1251")
  uint16_t dos_page = 0;      // DosTable: 437, 850 or 852

  static CodePage utf8_or_ansi() { return {}; }
  static CodePage standard(std::string_view name) { return {Form::Standard, name, 0}; }
  static CodePage dos(uint16_t page) { return {Form::DosTable, {}, page}; }
  bool operator==(const CodePage&) const = default;
};

// A code-page name ("ANSI_1251", "ansi 1251", "ISO-8859-1", "DOS850") as
// its encoding; none for a name the table does not know.
std::optional<CodePage> encoding_for_code_page(std::string_view name);

// Text decoded from bytes: borrowed from them when they were usable as they
// are, else owned.
class DecodedText {
 public:
  static DecodedText borrowed(std::string_view bytes) { return DecodedText(bytes); }
  static DecodedText owned(std::string text) { return DecodedText(std::move(text)); }
  std::string_view text() const { return owned_ ? std::string_view(*owned_) : borrowed_; }
  bool is_borrowed() const { return !owned_; }
  std::string take() && { return owned_ ? std::move(*owned_) : std::string(borrowed_); }

 private:
  explicit DecodedText(std::string_view b) : borrowed_(b) {}
  explicit DecodedText(std::string o) : owned_(std::move(o)) {}
  std::string_view borrowed_;
  std::optional<std::string> owned_;
};

// Malformed sequences of a standard encoding become U+FFFD.
DecodedText decode_with_code_page(std::string_view bytes, const CodePage& page);

// The text of an ASCII DXF file: UTF-8 when the whole file is valid UTF-8,
// else decoded by the code page its header names before the first ENDSEC.
DecodedText decode_dxf_bytes(std::string_view bytes);

// The text-decoding state of one binary tokenisation, which follows the
// "$ACADVER" and "$DWGCODEPAGE" header values as they stream past.
struct BinaryTextState {
  enum class Announced : uint8_t { Other, AcadVer, DwgCodePage };
  std::optional<CodePage> code_page;
  bool utf8 = false;
  Announced announced = Announced::Other;
};

// One text value of a binary file, decoded (borrowing the bytes when they
// are usable as they are); updates the state.
DecodedText decode_binary_text(BinaryTextState& state, int32_t code, std::string_view bytes);

// Two bytes of a double-byte encoding ("\M+n" escapes: 1 Shift_JIS, 2 Big5,
// 3 EUC-KR, 5 GBK) as UTF-8; none when they do not decode.
std::optional<std::string> decode_two_bytes(int escape_digit, uint8_t high, uint8_t low);

// Whether bytes are valid UTF-8 (no overlong forms, no surrogates).
bool is_valid_utf8(std::string_view bytes);

}  // namespace tessary::dxf
