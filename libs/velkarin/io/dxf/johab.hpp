#pragma once
// The Korean Johab code, converted by the library itself: Hangul from its
// bit fields, symbols and Hanja through the KS X 1001 pairs of EUC-KR.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "velkarin/text/utf8.hpp"

namespace velkarin {

std::optional<char32_t> johab_decode_pair(uint8_t lead, uint8_t trail);

struct DecodedText {
  std::string text;       // UTF-8
  bool replaced = false;  // some sequence became U+FFFD
};

DecodedText johab_decode(std::span<const uint8_t> bytes);

// One or two bytes, lead first; none when the character has no code.
std::optional<std::vector<uint8_t>> johab_encode_char(char32_t c);

}  // namespace velkarin
