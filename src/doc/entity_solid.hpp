#pragma once
// Records of the filled and planar kinds: Solid (also Trace), Face3d, Region
// and Wipeout.

#include <array>
#include <cstdint>
#include <vector>

#include "doc/entity_hatch.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

struct Solid {
  std::array<geom::Point3, 4> corners{};
  bool operator==(const Solid&) const = default;
};

// The Trace kind carries a Solid record.
struct Trace : Solid {
  bool operator==(const Trace&) const = default;
};

struct Face3d {
  std::array<geom::Point3, 4> corners{};
  uint8_t hidden_edges = 0;  // bit 1 hides the first edge … bit 8 the fourth
  bool operator==(const Face3d&) const = default;
};

struct Region {
  std::vector<HatchLoop> loops;
  bool operator==(const Region&) const = default;
};

struct Wipeout {
  std::vector<geom::Vec2> boundary;
  bool operator==(const Wipeout&) const = default;
};

}  // namespace tessary::doc
