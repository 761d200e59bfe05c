#pragma once
// How numbers and strings look in every JSON text the system writes: reals in
// the shortest form that reads back, plain decimals from 1e-5 up to 1e16 and
// exponent form beyond, non-finite reals as null; strings with the standard
// escapes and every other character written as it is.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessary::json {

void append_real(std::string& out, double x);
std::string format_real(double x);
void append_int(std::string& out, int64_t v);
void append_uint(std::string& out, uint64_t v);
// The quoted, escaped string.
void append_string(std::string& out, std::string_view text);

}  // namespace tessary::json
