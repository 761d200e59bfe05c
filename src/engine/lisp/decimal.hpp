#pragma once
// Decimal floating-point text to a double, whatever locale the process has
// set: LISP source and typed numbers always use "." for the fraction.

#include <string_view>

namespace tessary::engine::lisp {

// The value of a complete decimal literal (the caller checks its form);
// overflow gives an infinity, underflow zero or a subnormal.
double decimal_to_double(std::string_view literal);

}  // namespace tessary::engine::lisp
