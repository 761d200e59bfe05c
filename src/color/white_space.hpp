#pragma once

#include <string_view>

namespace tessary::color {

// Whether a code point carries the Unicode White_Space property.
bool is_white_code_point(char32_t c);

// Trims the characters that carry the Unicode White_Space property from both
// ends of UTF-8 text. Typed colours, header values and names come from users
// who paste text with no-break or ideographic spaces, so ASCII trimming alone
// would refuse values that look right on screen.
std::string_view trim_white_space(std::string_view text);

}  // namespace tessary::color
