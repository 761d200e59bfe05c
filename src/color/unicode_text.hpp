#pragma once
// Small UTF-8 helpers for every text reader and measure of the program:
// texts are counted and cut by Unicode scalar values, never by bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::color {

// The scalar values of a UTF-8 text. A byte that does not start a valid
// sequence counts as one U+FFFD, so damaged text from a file still has a
// length and never stops a caller.
std::vector<char32_t> decode_utf8(std::string_view text);

// Appends the UTF-8 form of one scalar value (U+FFFD for a surrogate or a
// value beyond U+10FFFF).
void append_utf8(std::string& out, char32_t c);

std::string encode_utf8(const std::vector<char32_t>& chars);

// The text unchanged when it is valid UTF-8; otherwise every byte that does
// not start a valid sequence becomes U+FFFD, as decode_utf8 counts it.
std::string valid_utf8(std::string text);

// The number of scalar values, with the same counting as decode_utf8.
std::size_t count_scalar_values(std::string_view text);

// ASCII-only case folding, as name lookups of the drawing use.
// (Trimming of Unicode white space is color/white_space.hpp.)
std::string ascii_lower(std::string_view text);
bool ascii_iequals(std::string_view a, std::string_view b);

}  // namespace tessary::color
