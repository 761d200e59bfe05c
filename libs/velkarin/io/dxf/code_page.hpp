#pragma once
// The code pages of 8-bit drawing text: names, DWG code-page numbers, the
// byte conversion of each kind, and the "\U+" and "\M+" text escapes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "velkarin/io/dxf/johab.hpp"

namespace velkarin {

struct CodePage {
  enum class Kind : uint8_t { Utf8, Standard, Dos, Johab };
  Kind kind = Kind::Standard;
  // Standard: the encoding's published name ("windows-1252", "Shift_JIS", ...).
  std::string_view encoding = "windows-1252";
  uint16_t dos_number = 0;  // Dos: 437, 850, ...

  static CodePage utf8() { return {Kind::Utf8, "UTF-8", 0}; }
  static CodePage standard(std::string_view name) { return {Kind::Standard, name, 0}; }
  static CodePage dos(uint16_t number) { return {Kind::Dos, "", number}; }
  static CodePage johab() { return {Kind::Johab, "Johab", 0}; }
  static CodePage windows_1252() { return standard("windows-1252"); }

  // Never fails: an empty or unknown name gives windows-1252.
  static CodePage from_name(std::string_view name);
  // The same, but none for a name it does not know.
  static std::optional<CodePage> find(std::string_view name);

  // Text (UTF-8) and whether some byte sequence was not valid and became U+FFFD.
  static DecodedText decode(std::span<const uint8_t> bytes, const CodePage& page);
  // Bytes in the page; a character it cannot hold becomes "\U+XXXX" per
  // UTF-16 unit.
  static std::vector<uint8_t> encode_text(std::string_view text, const CodePage& page);
  // Bytes in the page, or none when some character cannot be held.
  static std::optional<std::vector<uint8_t>> encode_strict(std::string_view text,
                                                           const CodePage& page);

  bool operator==(const CodePage& other) const {
    return kind == other.kind && encoding == other.encoding && dos_number == other.dos_number;
  }
};

// Never fails: an empty or unknown name gives 30.
uint16_t dwg_code_page_number(std::string_view name);
// Never UTF-8: numbers 1 and 43 give windows-1252, as do numbers outside 1..44.
CodePage code_page_from_dwg_number(uint16_t number);
// The table name of a DWG code-page number; "ANSI_1252" outside 1..44.
std::string dwg_code_page_name(uint16_t number);

std::string decode_unicode_escapes(std::string_view text);
std::string decode_multibyte_escapes(std::string_view text);
std::string decode_text_escapes(std::string_view text);

}  // namespace velkarin
