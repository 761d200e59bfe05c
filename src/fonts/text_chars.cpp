#include "fonts/text_chars.hpp"

#include <fribidi.h>

#include "color/unicode_text.hpp"

namespace tessary::fonts {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool is_zero_width(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2069) || c == 0x061C || c == 0xFEFF;
}

bool is_wide_char(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool starts_right_to_left(char32_t c) {
  const FriBidiCharType t = fribidi_get_bidi_type(c);
  return t == FRIBIDI_TYPE_AL || t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_RLE ||
         t == FRIBIDI_TYPE_RLI || t == FRIBIDI_TYPE_RLO;
}

bool any_right_to_left(const std::vector<char32_t>& chars) {
  for (char32_t c : chars) {
    if (c >= 0x590 && starts_right_to_left(c)) return true;
  }
  return false;
}

bool any_right_to_left(std::string_view utf8) {
  // Every right-to-left class lies above U+058F; ASCII text needs no decoding.
  for (unsigned char b : utf8) {
    if (b >= 0x80) return any_right_to_left(color::decode_utf8(utf8));
  }
  return false;
}

bool is_nonspacing_mark(char32_t c) { return fribidi_get_bidi_type(c) == FRIBIDI_TYPE_NSM; }

char strong_direction(char32_t c) {
  const FriBidiCharType t = fribidi_get_bidi_type(c);
  if (t == FRIBIDI_TYPE_LTR) return 'L';
  if (t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL) return 'R';
  return 0;
}

char32_t mirrored(char32_t c) {
  static constexpr char32_t pairs[][2] = {{U'(', U')'},    {U'<', U'>'}, {U'[', U']'},
                                          {U'{', U'}'},    {0xAB, 0xBB}, {0x2039, 0x203A},
                                          {0x2264, 0x2265}};
  for (const auto& p : pairs) {
    if (c == p[0]) return p[1];
    if (c == p[1]) return p[0];
  }
  return c;
}

}  // namespace tessary::fonts
