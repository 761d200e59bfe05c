#pragma once
// Reading a number that a user typed or a file holds.

#include <optional>
#include <string_view>

namespace tessary::color {

// The whole text as a finite decimal real: an optional sign, digits with an
// optional decimal point and an optional exponent, nothing around it (the
// caller trims what it allows). Infinity, NaN, hexadecimal and values too
// large for a double are none; values too small read as zero.
std::optional<double> parse_finite_real(std::string_view text);

// The same syntax, also taking the words for infinity and NaN in any case
// ("inf", "-Infinity", "nan") and reading values too large as infinity.
std::optional<double> parse_any_real(std::string_view text);

// Whether the digits of a number too far out of range for a double stand
// for one too small (underflow) rather than too large: its first significant
// digit lies below the units place once the exponent is applied. The sign,
// if any, must be gone.
bool out_of_range_is_tiny(std::string_view text);

}  // namespace tessary::color
