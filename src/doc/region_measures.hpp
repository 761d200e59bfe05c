#pragma once
// Measures of a region: area, perimeter, extents, boundary pieces, flattened
// loops, loop classification after boolean operations, and mass properties.

#include "doc/entity_solid.hpp"
#include "geom/extents.hpp"
#include "geom/polyline.hpp"
#include "geom/vec.hpp"

#include <array>
#include <vector>

namespace tessary::doc {

// Moments are about the drawing origin; the centroidal ones about the
// centroid. Ixx = integral of y^2 dA comes first in each pair.
struct RegionMassProps {
  geom::Extents extents;
  geom::Vec2 centroid;
  double area = 0.0;
  double perimeter = 0.0;
  std::array<double, 2> momentsOfInertia{};
  double productOfInertia = 0.0;
  std::array<double, 2> centroidalMoments{};
  double centroidalProduct = 0.0;
};

// Outer loops add and holes subtract, whatever direction a loop runs in.
double area(const Region& region);
double perimeter(const Region& region);
geom::Extents extents(const Region& region);
// The line and arc pieces of every loop, loop after loop.
std::vector<geom::Segment> boundary_polylines(const Region& region);
std::vector<std::vector<geom::Vec2>> tessellate_loops(const Region& region, double chord_tolerance);
// Marks each loop outer or hole by how many other loops contain it (even:
// outer, odd: hole).
void classify_loops(Region& region);
RegionMassProps mass_properties(const Region& region);

}  // namespace tessary::doc
