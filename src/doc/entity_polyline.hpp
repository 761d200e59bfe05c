#pragma once

#include <vector>

#include "geom/polyline.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// A lightweight polyline: plane vertices with bulges and widths.
struct LwPolyline {
  std::vector<geom::LwVertex> vertices;
  bool closed = false;
  double const_width = 0.0;
  double elevation = 0.0;  // z of the polyline's plane
  bool plinegen = false;   // linetype pattern runs on across vertices
  bool operator==(const LwPolyline&) const = default;
};

struct Polyline3d {
  std::vector<geom::Point3> points;
  bool closed = false;
  bool operator==(const Polyline3d&) const = default;
};

}  // namespace tessary::doc
