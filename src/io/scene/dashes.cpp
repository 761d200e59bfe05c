#include "io/scene/dashes.hpp"

#include <cmath>

namespace tessary::io {
namespace {

double usable_scale(double scale) { return std::isfinite(scale) && scale > 0.0 ? scale : 1.0; }

double pattern_length(const std::vector<doc::LinetypeElement>& pattern, double scale) {
  double total = 0.0;
  for (const auto& e : pattern) total += std::fabs(e.length);
  return total * scale;
}

}  // namespace

std::vector<std::vector<geom::Vec2>> dash_polyline(std::span<const geom::Vec2> points,
                                                   const std::vector<doc::LinetypeElement>& pattern,
                                                   double scale_in, double threshold) {
  using Piece = std::vector<geom::Vec2>;
  const std::vector<Piece> continuous{Piece(points.begin(), points.end())};
  const double scale = usable_scale(scale_in);
  const double period = pattern_length(pattern, scale);
  if (pattern.empty() || !(period > 1e-12) || threshold > period || points.size() < 2) {
    return continuous;
  }
  double total = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) total += geom::distance(points[i - 1], points[i]);
  if (!(total / period <= DASH_REPEAT_LIMIT)) return continuous;

  std::vector<Piece> pieces;
  Piece current;
  bool pen_down = false;
  std::size_t element = 0;
  double remaining = 0.0;
  std::size_t steps = 0;
  const std::size_t n = pattern.size();
  auto length_of = [&](std::size_t i) { return pattern[i].length * scale; };

  // Enters element `index` at point `at`; a dot emits itself and enters the
  // element after it at once, a second dot there acting as an empty gap.
  auto enter = [&](std::size_t index, geom::Vec2 at) {
    element = index;
    ++steps;
    double f = length_of(element);
    if (f == 0.0) {
      pieces.push_back({at});
      element = (element + 1) % n;
      ++steps;
      f = length_of(element);
      if (f == 0.0) {
        pen_down = false;
        remaining = 0.0;
        return;
      }
    }
    remaining = std::fabs(f);
    pen_down = f > 0.0;
    if (pen_down) current = {at};
  };

  enter(0, points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const geom::Vec2 a = points[i - 1];
    const geom::Vec2 b = points[i];
    const double f = geom::distance(a, b);
    if (!(f > 1e-15)) continue;
    double s = 0.0;
    while (f - s > remaining) {
      s += remaining;
      const double t = s / f;
      const geom::Vec2 m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (pen_down) {
        current.push_back(m);
        pieces.push_back(std::move(current));
        current.clear();
      }
      enter((element + 1) % n, m);
      if (steps > DASH_STEP_LIMIT) return continuous;
    }
    if (pen_down) current.push_back(b);
    remaining -= f - s;
  }
  if (pen_down && current.size() >= 2) pieces.push_back(std::move(current));
  return pieces;
}

std::optional<std::vector<std::pair<double, double>>> dash_intervals(
    double length, const std::vector<doc::LinetypeElement>& pattern, double scale_in,
    double threshold) {
  const double scale = usable_scale(scale_in);
  const double period = pattern_length(pattern, scale);
  if (!(period > 1e-12) || !std::isfinite(length) || !(length > 0.0) || threshold > period ||
      length / period > DASH_REPEAT_LIMIT) {
    return std::nullopt;
  }
  std::vector<std::pair<double, double>> intervals;
  double d = 0.0;
  for (std::size_t i = 0; d < length; i = (i + 1) % pattern.size()) {
    if (intervals.size() >= DASH_STEP_LIMIT + 1) break;
    const double f = pattern[i].length * scale;
    if (f >= 0.0) intervals.emplace_back(d, std::min(d + f, length));
    d += std::fabs(f);
  }
  return intervals;
}

}  // namespace tessary::io
