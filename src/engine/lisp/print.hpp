#pragma once
// The text of a LISP value: the PRIN1 form reads back (strings quoted and
// escaped), the PRINC form shows strings raw. Both stop growing at 8 MiB,
// write "..." below 2000 levels and cut lists after 1,000,001 elements.

#include <cstdint>
#include <string>

#include "engine/lisp/value.hpp"

namespace tessary::engine::lisp {

enum class PrintForm { Prin1, Princ };

void print_value(std::string& out, const LispValue& value, PrintForm form, uint32_t depth = 0);
std::string prin1_text(const LispValue& value);

std::string format_lisp_integer(int32_t v);
std::string format_lisp_real(double x);

}  // namespace tessary::engine::lisp
