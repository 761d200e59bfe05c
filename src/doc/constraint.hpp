#pragma once
// One geometric or dimensional constraint of the drawing: what it demands of
// which pieces of geometry. The solver reads and fills the drawing's list;
// the drawing keeps it so that it survives a save.

#include <cstdint>
#include <string>
#include <vector>

#include "doc/geom_ref.hpp"

namespace tessary::doc {

enum class ConstraintKind : uint8_t {
  Coincident = 0,
  Collinear,
  Concentric,
  Fix,
  Parallel,
  Perpendicular,
  Horizontal,
  Vertical,
  Tangent,
  Smooth,
  Symmetric,
  Equal,
  Distance,
  Angular,
  Radius,
  Diameter,
};

// The direction a distance constraint measures in.
enum class DistanceKind : uint8_t { Aligned = 0, Horizontal, Vertical };

struct Constraint {
  uint32_t id = 0;
  ConstraintKind kind = ConstraintKind::Coincident;
  DistanceKind distance = DistanceKind::Aligned;  // for kind Distance
  std::vector<GeomRef> refs;
  std::string name;  // empty when none
  std::string expr;  // the value's expression text, empty when none

  bool operator==(const Constraint&) const = default;
};

}  // namespace tessary::doc
