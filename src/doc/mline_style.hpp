#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "color/color.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// One parallel line of a multiline style.
struct MLineElement {
  double offset = 0.0;  // left of the direction of travel when positive
  color::Color color;
  std::string linetype = "ByLayer";
  bool operator==(const MLineElement&) const = default;
};

// How one end of an open multiline is closed.
struct MLineCaps {
  bool line = false;
  bool outerArc = false;
  bool innerArcs = false;
  double angle = 1.5707963267948966;  // radians; a right angle gives a square end
  bool operator==(const MLineCaps&) const = default;
};

struct MLineStyle {
  std::string name;
  std::string description;
  std::vector<MLineElement> elements;
  MLineCaps startCaps;
  MLineCaps endCaps;
  bool joints = false;
  std::optional<color::Color> fill;

  // "STANDARD": two ByLayer elements at +0.5 and -0.5, square ends.
  static MLineStyle standard();
  // Drops unusable offsets, keeps at most 16 elements sorted largest offset
  // first (never none), and brings cap angles into 10 to 170 degrees.
  static MLineStyle sanitized(MLineStyle style);

  bool operator==(const MLineStyle&) const = default;
};

// A gap in one element's line along the segment that starts at a vertex;
// `start` and `end` are distances from the element line's start and may come
// in either order.
struct MLineCut {
  uint64_t element = 0;
  double start = 0.0;
  double end = 0.0;
  bool operator==(const MLineCut&) const = default;
};

struct MLineVertex {
  geom::Vec2 p;
  std::vector<MLineCut> cuts;
  bool operator==(const MLineVertex&) const = default;
};

}  // namespace tessary::doc
