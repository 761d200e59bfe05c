
#include <fmt/format.h>

#include "color/color.hpp"
#include "color/hex_digit.hpp"
#include "color/white_space.hpp"

namespace tessary::color {

std::optional<uint8_t> Color::index_value() const {
  if (auto* i = std::get_if<color::Index>(&value)) return i->value;
  return std::nullopt;
}

std::optional<color::Rgb> Color::rgb_value() const {
  if (auto* c = std::get_if<color::Rgb>(&value)) return *c;
  return std::nullopt;
}

std::string Color::to_text() const {
  static constexpr const char* kNames[8] = {"",     "Red",  "Yellow",  "Green",
                                            "Cyan", "Blue", "Magenta", "White"};
  switch (kind()) {
    case Kind::ByLayer:
      return "ByLayer";
    case Kind::ByBlock:
      return "ByBlock";
    case Kind::Index: {
      const uint8_t n = std::get<color::Index>(value).value;
      if (n >= 1 && n <= 7) return kNames[n];
      return fmt::format("Color {}", n);
    }
    case Kind::Rgb: {
      const auto& c = std::get<color::Rgb>(value);
      return fmt::format("{},{},{}", c.r, c.g, c.b);
    }
  }
  return "ByLayer";
}

namespace {

// A decimal number with an optional leading "+" and nothing else, at most
// `max`; leading zeros allowed.
std::optional<unsigned> parse_decimal(std::string_view s, unsigned max) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  unsigned v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + unsigned(ch - '0');
    if (v > max) return std::nullopt;
  }
  return v;
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
  const std::string t = ascii_lower(trim_white_space(text));
  if (t == "bylayer") return by_layer();
  if (t == "byblock") return by_block();
  struct Named {
    const char* name;
    uint8_t index;
  };
  static constexpr Named kNamed[] = {{"red", 1},  {"yellow", 2},  {"green", 3}, {"cyan", 4},
                                     {"blue", 5}, {"magenta", 6}, {"white", 7}, {"black", 7}};
  for (const auto& n : kNamed)
    if (t == n.name) return index(n.index);

  if (t.starts_with("color ")) {
    const auto n = parse_decimal(trim_white_space(std::string_view(t).substr(6)), 255);
    if (!n || *n == 0) return std::nullopt;
    return index(static_cast<uint8_t>(*n));
  }
  if (auto n = parse_decimal(t, 65535)) {
    if (*n == 0) return by_block();
    if (*n == 256) return by_layer();
    if (*n <= 255) return index(static_cast<uint8_t>(*n));
    return std::nullopt;
  }
  if (t.starts_with('#')) {
    if (auto c = parse_rgb_triple(t)) return rgb(*c);
    return std::nullopt;
  }
  uint8_t parts[3];
  size_t count = 0;
  std::string_view rest = t;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    if (count == 3) return std::nullopt;
    const auto n = parse_decimal(trim_white_space(part), 255);
    if (!n) return std::nullopt;
    parts[count++] = static_cast<uint8_t>(*n);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (count != 3) return std::nullopt;
  return rgb(parts[0], parts[1], parts[2]);
}

std::optional<Rgb> parse_rgb_triple(std::string_view text) {
  std::string_view t = trim_white_space(text);
  while (!t.empty() && t.front() == '#') t.remove_prefix(1);
  if (t.size() != 6) return std::nullopt;
  uint32_t v = 0;
  for (char ch : t) {
    const int d = hex_digit_value(ch);
    if (d < 0) return std::nullopt;
    v = (v << 4) | unsigned(d);
  }
  return Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>((v >> 8) & 0xFF),
             static_cast<uint8_t>(v & 0xFF)};
}

}  // namespace tessary::color
