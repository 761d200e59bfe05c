#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessary::doc {

// The name of one entity or object of a drawing, for its whole life.
struct Handle {
  uint64_t value = 0;

  // Upper-case hexadecimal digits without prefix ("100" for 256).
  std::string to_hex() const;
  // White space trimmed, an optional "+", then hexadecimal digits whose value
  // fits in 64 bits; none otherwise.
  static std::optional<Handle> parse_hex(std::string_view text);

  auto operator<=>(const Handle&) const = default;
};

}  // namespace tessary::doc

template <>
struct std::hash<tessary::doc::Handle> {
  size_t operator()(const tessary::doc::Handle& h) const noexcept {
    return std::hash<uint64_t>{}(h.value);
  }
};
