#include "doc/handle.hpp"

#include <fmt/format.h>

#include "color/white_space.hpp"

namespace tessary::doc {

std::string Handle::to_hex() const { return fmt::format("{:X}", value); }

std::optional<Handle> Handle::parse_hex(std::string_view text) {
  std::string_view s = color::trim_white_space(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char ch : s) {
    unsigned d;
    if (ch >= '0' && ch <= '9') d = unsigned(ch - '0');
    else if (ch >= 'a' && ch <= 'f') d = unsigned(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F') d = unsigned(ch - 'A' + 10);
    else return std::nullopt;
    if (v >> 60) return std::nullopt;  // one more digit would pass 64 bits
    v = (v << 4) | d;
  }
  return Handle{v};
}

}  // namespace tessary::doc
