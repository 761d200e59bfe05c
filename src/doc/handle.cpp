#include "doc/handle.hpp"

#include <fmt/format.h>

#include "color/hex_digit.hpp"
#include "color/white_space.hpp"

namespace tessary::doc {

std::string Handle::to_hex() const { return fmt::format("{:X}", value); }

std::optional<Handle> Handle::parse_hex(std::string_view text) {
  std::string_view s = color::trim_white_space(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char ch : s) {
    const int d = color::hex_digit_value(ch);
    if (d < 0) return std::nullopt;
    if (v >> 60) return std::nullopt;  // one more digit would pass 64 bits
    v = (v << 4) | unsigned(d);
  }
  return Handle{v};
}

}  // namespace tessary::doc
