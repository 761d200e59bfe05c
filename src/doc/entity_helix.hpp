#pragma once

#include <cstdint>

#include "geom/vec.hpp"

namespace tessary::doc {

// Which of turns, height and turn height a helix keeps when edited.
enum class HelixConstrain : uint8_t { TurnHeight = 0, Turns = 1, Height = 2 };

struct Helix {
  geom::Point3 center;  // centre of the base circle
  double baseRadius = 0.0;
  double topRadius = 0.0;
  double height = 0.0;
  double turns = 0.0;
  double startAngle = 0.0;  // radians
  bool ccw = true;
  HelixConstrain constrain = HelixConstrain::TurnHeight;

  bool operator==(const Helix&) const = default;
};

}  // namespace tessary::doc
