#pragma once

#include <array>
#include <limits>

#include "geom/vec.hpp"

namespace tessary::geom {

// An axis-aligned box of the plane. A default box is the empty one, which is
// not valid; points with a non-finite coordinate never enter a box.
struct Extents {
  Vec2 min{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  Vec2 max{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

  static constexpr Extents empty() { return Extents{}; }

  // The box of those of the four corners whose coordinates are finite.
  static Extents from_box(const std::array<Vec2, 4>& corners) {
    Extents e;
    for (const Vec2& p : corners) e.add(p);
    return e;
  }

  [[nodiscard]] constexpr bool is_valid() const { return max.x >= min.x && max.y >= min.y; }

  // fmin/fmax let a number win over a NaN operand.
  void add(Vec2 p) {
    if (!is_finite(p)) return;
    min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y)};
    max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y)};
  }

  // Union with another box; an invalid other box changes nothing.
  void merge(const Extents& other) {
    if (!other.is_valid()) return;
    if (!is_valid()) {
      *this = other;
      return;
    }
    min = {std::fmin(min.x, other.min.x), std::fmin(min.y, other.min.y)};
    max = {std::fmax(max.x, other.max.x), std::fmax(max.y, other.max.y)};
  }

  [[nodiscard]] constexpr double width() const { return max.x - min.x; }
  [[nodiscard]] constexpr double height() const { return max.y - min.y; }

  friend constexpr bool operator==(const Extents&, const Extents&) = default;
};

}  // namespace tessary::geom
