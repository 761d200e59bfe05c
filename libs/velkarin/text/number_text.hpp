#pragma once
// The number syntax of drawing-file text: decimal integers with one optional
// sign, reals in the usual decimal and exponent forms (with the words inf,
// infinity and nan), and hexadecimal handles. Every reader of the library that
// turns group or record text into a number goes through these, so that one
// file reads the same wherever its text is met.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkarin {

// Unicode white space as the readers trim it: tab, LF, VT, FF, CR, space,
// U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and
// U+3000, removed from both ends of UTF-8 text.
std::string_view trim_unicode_space(std::string_view text);

// One optional "+" or "-", then one or more ASCII digits and nothing else,
// within 64 bits. The text is taken as it is (callers trim first).
std::optional<int64_t> parse_decimal_i64(std::string_view text);
// The same within 32 bits.
std::optional<int32_t> parse_decimal_i32(std::string_view text);

// An optional sign, digits with an optional decimal point (".5" and "5." are
// numbers, "." is not), an optional exponent; or inf, infinity, nan in any
// letter case with an optional sign. Untrimmed.
std::optional<double> parse_decimal_real(std::string_view text);

// A hexadecimal handle: the text trimmed of Unicode white space, one optional
// "+", then one or more digits 0-9, A-F, a-f. Leading zeros are free, so a
// text longer than 16 digits reads while its value fits 64 bits.
std::optional<uint64_t> parse_hex_u64(std::string_view text);

// The same without trimming: a blank makes the text no handle.
std::optional<uint64_t> parse_hex_u64_untrimmed(std::string_view text);

// The shortest decimal text that reads back to the same double: plain from
// 1e-5 up to below 1e16 with ".0" after an integral value ("1.0", "0.1"),
// exponent form otherwise ("1e16", "1.5e-7"); "inf", "-inf" and "NaN".
std::string shortest_real_text(double value);

}  // namespace velkarin
