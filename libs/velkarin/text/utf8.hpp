#pragma once
// UTF-8 and UTF-16 conversions shared by the library's text readers, so that
// every reader turns damaged text into U+FFFD the same way.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velkarin {

// Appends one scalar value as UTF-8; a surrogate or a value past U+10FFFF
// becomes U+FFFD, so the output is always valid UTF-8.
void append_utf8(std::string& out, char32_t c);

// The well-formed UTF-8 sequence at text[i]: its length (1 for ASCII) with
// its scalar value in `cp`, or 0 when the bytes there are malformed,
// overlong, a surrogate or past U+10FFFF.
size_t utf8_sequence(std::string_view text, size_t i, char32_t& cp);

// Whether every byte sequence of the text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// The scalar value at text[i], advancing i past it; a malformed sequence
// gives U+FFFD and consumes one byte.
char32_t next_code_point(std::string_view text, size_t& i);

// Code points of UTF-8 text; invalid bytes become U+FFFD.
std::u32string utf8_code_points(std::string_view text);

// UTF-16LE units to UTF-8; an unpaired surrogate becomes U+FFFD and an odd
// final byte is dropped.
std::string utf16le_to_utf8(std::span<const uint8_t> bytes);

}  // namespace velkarin
