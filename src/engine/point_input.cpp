#include "engine/point_input.hpp"

#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>

#include "color/number_text.hpp"

namespace tessary::engine {

std::optional<double> read_number(std::string_view text) { return color::parse_finite_real(text); }

std::optional<uint64_t> parse_unsigned(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<TypedPoint> parse_point_input(std::string_view text, geom::Vec2 last) {
  const bool relative = text.starts_with('@');
  if (relative) text.remove_prefix(1);
  const geom::Vec2 base = relative ? last : geom::Vec2{0, 0};
  if (relative && text.empty()) return TypedPoint{last, std::nullopt};
  if (auto lt = text.find('<'); lt != std::string_view::npos) {
    auto distance = read_number(text.substr(0, lt));
    auto degrees = read_number(text.substr(lt + 1));
    if (!distance || !degrees) return std::nullopt;
    const double angle = *degrees * std::numbers::pi / 180.0;
    TypedPoint p{{base.x + *distance * std::cos(angle), base.y + *distance * std::sin(angle)},
                 std::nullopt};
    if (relative) p.polar = std::pair{*distance, angle};
    return p;
  }
  auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto x = read_number(text.substr(0, comma));
  std::string_view rest = text.substr(comma + 1);
  if (auto second = rest.find(','); second != std::string_view::npos) {
    if (!read_number(rest.substr(second + 1))) return std::nullopt;
    rest = rest.substr(0, second);
  }
  auto y = read_number(rest);
  if (!x || !y) return std::nullopt;
  return TypedPoint{{base.x + *x, base.y + *y}, std::nullopt};
}

}  // namespace tessary::engine
