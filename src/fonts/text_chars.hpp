#pragma once
// Classes of characters the layouts treat alike: white space, characters
// without width, wide (ideographic) characters, and the bidirectional
// classes that decide how a line is laid out.

#include <string_view>
#include <vector>

namespace tessary::fonts {

// The Unicode White_Space property.
bool is_white_space(char32_t c);
// Joiners, marks and isolates that take no room and draw nothing.
bool is_zero_width(char32_t c);
// Ideographs, kana, hangul and full-width forms: drawn at em size when the
// stroke font borrows them from a fallback face.
bool is_wide_char(char32_t c);

// Bidirectional class AL, R, RLE, RLI or RLO: a line holding one is laid
// out by the shaped bidirectional layout.
bool starts_right_to_left(char32_t c);
bool any_right_to_left(const std::vector<char32_t>& chars);
bool any_right_to_left(std::string_view utf8);
// Bidirectional class NSM (combining marks).
bool is_nonspacing_mark(char32_t c);
// 'L' for a strong left-to-right character, 'R' for R or AL, 0 otherwise.
char strong_direction(char32_t c);

// The partner of a bracket pair swapped in right-to-left stroke text, or
// the character itself.
char32_t mirrored(char32_t c);

}  // namespace tessary::fonts
