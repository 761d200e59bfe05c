#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "color/color.hpp"
#include "doc/handle.hpp"
#include "geom/polyline.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// One boundary loop of a hatch or region: a closed bulge polyline.
struct HatchLoop {
  std::vector<geom::LwVertex> vertices;
  bool outer = false;           // an outer loop rather than an island
  std::vector<Handle> sources;  // boundary objects, for associativity
  bool operator==(const HatchLoop&) const = default;
};

struct HatchGradient {
  std::string name;
  color::Color color1;
  color::Color color2;
  double angle = 0.0;  // radians
  bool centered = false;
  bool operator==(const HatchGradient&) const = default;
};

// One line family of a hatch pattern as stored with the hatch.
struct PatternLine {
  double angle = 0.0;  // radians
  std::array<double, 2> origin{0.0, 0.0};
  std::array<double, 2> delta{0.0, 0.0};  // offset between successive lines
  std::vector<double> dashes;
  bool operator==(const PatternLine&) const = default;
};

struct Hatch {
  std::string pattern;
  bool solid = false;
  std::vector<HatchLoop> loops;
  double scale = 1.0;
  double angle = 0.0;  // radians
  bool associative = false;
  uint8_t style = 0;  // island detection: 0 normal, 1 outer, 2 ignore
  double elevation = 0.0;
  std::optional<HatchGradient> gradient;
  geom::Vec2 origin;
  std::optional<color::Color> background;
  std::vector<PatternLine> patternLines;
  bool operator==(const Hatch&) const = default;
};

}  // namespace tessary::doc
