#include "engine/lisp/decimal.hpp"

#include <locale.h>

#include <cstdlib>
#include <string>

namespace tessary::engine::lisp {

double decimal_to_double(std::string_view literal) {
  static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
  const std::string text(literal);
  return strtod_l(text.c_str(), nullptr, c_locale);
}

}  // namespace tessary::engine::lisp
