#pragma once
// Small conversions between bytes and text that the library's DXF readers and
// writers share. Each is told with its exact character rules, because a file
// written by one side must read back on the other.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "velkarin/error.hpp"

namespace velkarin {

// True when the text holds a "\U+" or "\M+" escape.
bool has_text_escapes(std::string_view text);

// "^J" to LF, then "^M" to CR, then "^I" to TAB, then "^ " to "^", each pass
// over the result of the one before. Text without "^" comes back unchanged.
std::string decode_caret_escapes(std::string_view text);

// The trimmed text of a binary group as bytes, two hexadecimal digits a byte
// (the binary DXF writer's rule): an odd length or a non-digit fails with
// "Invalid text value for binary DXF group {code}".
std::expected<std::vector<uint8_t>, Error> hex_pairs_to_bytes(std::string_view text, int32_t code);

// The R12 entity reader's binary chunk: the length rounded down to even, each
// pair an unsigned 8-bit hexadecimal number (one leading "+" allowed); any
// other piece fails with "Invalid R12 binary hex string".
std::expected<std::vector<uint8_t>, Error> r12_hex_bytes(std::string_view text);

// The dash lengths of an R12 linetype: every group 49 as a real (untrimmed);
// one that does not read fails with "Invalid AC1009 linetype dash".
struct CodeText {
  int32_t code = 0;
  std::string_view text;
};
std::expected<std::vector<double>, Error> r12_linetype_dashes(std::span<const CodeText> groups);

// Each byte as two upper-case hexadecimal digits.
std::string bytes_to_hex(std::span<const uint8_t> bytes);

// One step of the single-byte code-page decoder: the 128 upper characters of
// a code page (U+FFFD marks an undefined position). Code page 864 maps 0x25
// to U+066A and leaves 0x9B, 0x9C, 0x9F undefined; 869 leaves 0x80-0x85,
// 0x87, 0x93, 0x94 undefined. An undefined byte becomes U+FFFD and sets
// `replaced`.
std::string decode_single_byte(std::span<const uint8_t> bytes, uint16_t code_page,
                               std::span<const char32_t, 128> upper, bool& replaced);

// Every byte as the character of the same number (ISO-8859-1).
std::string latin1_to_text(std::span<const uint8_t> bytes);

// Bytes 32-126 kept, every other byte a space.
std::string printable_ascii(std::span<const uint8_t> bytes);

// A symbol-table record name with the characters a name may not hold removed:
// controls below 32, 127-159 and " * , / : ; < = > ? \ ` |.
std::string sanitize_record_name(std::string_view text);

// ASCII letters and digits only, letters upper-cased: the loose comparison
// key of class names.
std::string name_key(std::string_view text);

// A comma list of names: pieces trimmed, empty ones dropped, ASCII letters
// upper-cased.
std::vector<std::string> parse_name_list(std::string_view text);

// Records the name of a record under its handle with A-Z lower-cased; a later
// name for the same handle replaces the earlier.
void lowercase_name_map(std::unordered_map<uint64_t, std::string>& map, uint64_t handle,
                        std::string_view name);

}  // namespace velkarin
