#include "doc/geom_ref.hpp"

#include <fmt/format.h>

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::doc {

namespace {

// An optional "+", then decimal digits only, fitting in 32 bits.
std::optional<uint32_t> parse_index(std::string_view rest) {
  std::string_view s = color::trim_white_space(rest);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

std::optional<Sub> numbered(Sub::Kind kind, std::string_view rest) {
  auto index = parse_index(rest);
  if (!index) return std::nullopt;
  return Sub{kind, *index};
}

}  // namespace

std::string Sub::to_text() const {
  switch (kind) {
    case Kind::Whole:
      return "whole";
    case Kind::Start:
      return "start";
    case Kind::End:
      return "end";
    case Kind::Mid:
      return "mid";
    case Kind::Center:
      return "center";
    case Kind::Vertex:
      return fmt::format("v{}", index);
    case Kind::Segment:
      return fmt::format("seg{}", index);
  }
  return "whole";
}

std::optional<Sub> Sub::parse(std::string_view text) {
  const std::string s = ascii_lower(color::trim_white_space(text));
  const std::string_view v = s;
  if (v.size() == 1) {
    switch (v[0]) {
      case 'c':
        return Sub::center();
      case 'e':
        return Sub::end();
      case 'm':
        return Sub::mid();
      case 'o':
        return Sub::whole();
      case 's':
        return Sub::start();
      default:
        break;
    }
  }
  if (v == "end") return Sub::end();
  if (v == "mid" || v == "midpoint") return Sub::mid();
  if (v == "whole" || v == "object") return Sub::whole();
  if (v == "start") return Sub::start();
  if (v == "center" || v == "centre") return Sub::center();
  if (v.starts_with("vertex")) return numbered(Kind::Vertex, v.substr(6));
  if (v.starts_with("segment")) return numbered(Kind::Segment, v.substr(7));
  if (v.starts_with("seg")) return numbered(Kind::Segment, v.substr(3));
  if (v.starts_with("s")) return numbered(Kind::Segment, v.substr(1));
  if (v.starts_with("v")) return numbered(Kind::Vertex, v.substr(1));
  return std::nullopt;
}

}  // namespace tessary::doc
