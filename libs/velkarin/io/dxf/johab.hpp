#pragma once
// The Korean Johab code, converted by the library itself: Hangul from its
// bit fields, symbols and Hanja through the KS X 1001 pairs of EUC-KR.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velkarin {

std::optional<char32_t> johab_decode_pair(uint8_t lead, uint8_t trail);

struct DecodedText {
  std::string text;      // UTF-8
  bool replaced = false;  // some sequence became U+FFFD
};

DecodedText johab_decode(std::span<const uint8_t> bytes);

// One or two bytes, lead first; none when the character has no code.
std::optional<std::vector<uint8_t>> johab_encode_char(char32_t c);

// UTF-8 helpers shared by the text converters.
void append_utf8(std::string& out, char32_t c);
// Code points of UTF-8 text; invalid bytes become U+FFFD.
std::u32string utf8_code_points(std::string_view text);

}  // namespace velkarin
