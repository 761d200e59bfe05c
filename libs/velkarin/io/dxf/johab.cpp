#include "velkarin/io/dxf/johab.hpp"

#include <array>
#include <string_view>

#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

namespace {

// The 51 compatibility letters U+3131 .. U+3163.
constexpr std::array<uint16_t, 51> kCompat = {
    0x8841, 0x8C41, 0x8444, 0x9041, 0x8446, 0x8447, 0x9441, 0x9841, 0x9C41, 0x844A, 0x844B,
    0x844C, 0x844D, 0x844E, 0x844F, 0x8450, 0xA041, 0xA441, 0xA841, 0x8454, 0xAC41, 0xB041,
    0xB441, 0xB841, 0xBC41, 0xC041, 0xC441, 0xC841, 0xCC41, 0xD041, 0x8461, 0x8481, 0x84A1,
    0x84C1, 0x84E1, 0x8541, 0x8561, 0x8581, 0x85A1, 0x85C1, 0x85E1, 0x8641, 0x8661, 0x8681,
    0x86A1, 0x86C1, 0x86E1, 0x8741, 0x8761, 0x8781, 0x87A1};

// Medial code to vowel index, -1 where invalid.
constexpr std::array<int, 32> kMedialIndex = {-1, -1, -1, 0,  1,  2,  3,  4,  -1, -1, 5,
                                              6,  7,  8,  9,  10, -1, -1, 11, 12, 13, 14,
                                              15, 16, -1, -1, 17, 18, 19, 20, -1, -1};
constexpr std::array<uint8_t, 21> kMedialCode = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                                 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};

bool hangul_trail(uint8_t t) { return (t >= 0x41 && t <= 0x7E) || (t >= 0x81 && t <= 0xFE); }
bool symbol_trail(uint8_t t) { return (t >= 0x31 && t <= 0x7E) || (t >= 0x91 && t <= 0xFE); }

}  // namespace

std::optional<char32_t> johab_decode_pair(uint8_t lead, uint8_t trail) {
  if (lead < 0x84) return std::nullopt;
  if (lead <= 0xD3) {
    if (!hangul_trail(trail)) return std::nullopt;
    const uint16_t j = static_cast<uint16_t>((lead << 8) | trail);
    for (size_t i = 0; i < kCompat.size(); ++i)
      if (kCompat[i] == j) return static_cast<char32_t>(0x3131 + i);
    const unsigned initial = (j >> 10) & 0x1F;
    const unsigned medial = (j >> 5) & 0x1F;
    const unsigned final_code = j & 0x1F;
    if (initial < 2 || initial > 20 || kMedialIndex[medial] < 0) return std::nullopt;
    unsigned final_index;
    if (final_code >= 1 && final_code <= 17)
      final_index = final_code - 1;
    else if (final_code >= 19 && final_code <= 29)
      final_index = final_code - 2;
    else
      return std::nullopt;
    return static_cast<char32_t>(0xAC00 + ((initial - 2) * 21 + kMedialIndex[medial]) * 28 +
                                 final_index);
  }
  const bool symbols = lead >= 0xD9 && lead <= 0xDE;
  const bool hanja = lead >= 0xE0 && lead <= 0xF9;
  if (!symbols && !hanja) return std::nullopt;
  if (!symbol_trail(trail)) return std::nullopt;
  if (lead == 0xDA && trail >= 0xA1 && trail <= 0xD3) return std::nullopt;
  const unsigned t = trail <= 0x7E ? trail - 0x31 : trail - 0x43;
  const unsigned k1 =
      (symbols ? 2 * (lead - 0xD9) + 0xA1 : 2 * (lead - 0xE0) + 0xCA) + (t >= 94 ? 1 : 0);
  const unsigned k2 = (t % 94) + 0xA1;
  const uint8_t pair[2] = {static_cast<uint8_t>(k1), static_cast<uint8_t>(k2)};
  const DecodedText decoded = CodePage::decode(pair, CodePage::standard("EUC-KR"));
  if (decoded.replaced || decoded.text.empty()) return std::nullopt;
  const std::u32string cps = utf8_code_points(decoded.text);
  if (cps.empty()) return std::nullopt;
  return cps.front();
}

DecodedText johab_decode(std::span<const uint8_t> bytes) {
  DecodedText out;
  out.text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      out.text += static_cast<char>(b);
      ++i;
      continue;
    }
    if (i + 1 < bytes.size()) {
      if (auto c = johab_decode_pair(b, bytes[i + 1])) {
        append_utf8(out.text, *c);
        i += 2;
        continue;
      }
    }
    append_utf8(out.text, U'\uFFFD');
    out.replaced = true;
    ++i;
  }
  return out;
}

std::optional<std::vector<uint8_t>> johab_encode_char(char32_t c) {
  if (c < 0x80) return std::vector<uint8_t>{static_cast<uint8_t>(c)};
  if (c >= 0x3131 && c <= 0x3163) {
    const uint16_t j = kCompat[c - 0x3131];
    return std::vector<uint8_t>{static_cast<uint8_t>(j >> 8), static_cast<uint8_t>(j & 0xFF)};
  }
  if (c >= 0xAC00 && c <= 0xD7A3) {
    const unsigned b = c - 0xAC00;
    const unsigned f = b % 28, m = (b / 28) % 21, i = b / 588;
    const unsigned final_code = f <= 16 ? f + 1 : f + 2;
    const unsigned j = 0x8000 + ((i + 2) << 10) + (unsigned{kMedialCode[m]} << 5) + final_code;
    return std::vector<uint8_t>{static_cast<uint8_t>(j >> 8), static_cast<uint8_t>(j & 0xFF)};
  }
  std::string utf8;
  append_utf8(utf8, c);
  const auto encoded = CodePage::encode_strict(utf8, CodePage::standard("EUC-KR"));
  if (!encoded || encoded->size() != 2) return std::nullopt;
  const unsigned k1 = (*encoded)[0], k2 = (*encoded)[1];
  if (!((k1 >= 0xA1 && k1 <= 0xAC) || (k1 >= 0xCA && k1 <= 0xFD)) || k2 < 0xA1 || k2 > 0xFE)
    return std::nullopt;
  const unsigned g = k1 < 0xCA ? k1 + 273 : k1 + 246;
  const unsigned lead = g / 2;
  const unsigned u = (g & 1) ? k2 + 94 : k2;
  const unsigned trail = u < 0xEF ? u - 0x70 : u - 0x5E;
  if (lead > 0xFF || trail > 0xFF) return std::nullopt;
  const auto back = johab_decode_pair(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
  if (!back || *back != c) return std::nullopt;
  return std::vector<uint8_t>{static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)};
}

}  // namespace velkarin
