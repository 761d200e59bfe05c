#pragma once
// Helix records made usable, and their approximation by a plane spline with
// one elevation per control point.

#include "doc/entity_helix.hpp"
#include "geom/nurbs.hpp"
#include "geom/vec.hpp"

#include <vector>

namespace tessary::doc {

// A plane spline through samples of the helix, and the z of each control
// point in control-point order.
struct HelixNurbs {
  geom::Nurbs curve;
  std::vector<double> elevations;
};

// Every parameter made finite and bounded; radii become their magnitudes.
// A radius of 0 stays 0: checking arguments is the helix command's job.
Helix sanitized(const Helix& helix);

// Samples 8 per turn (4 to 4000 intervals) fitted with uniform knots.
HelixNurbs to_nurbs(const Helix& helix);

// The point at t in [0, 1] along the helix, from its stored values as they are.
geom::Point3 helix_point_at(const Helix& helix, double t);

// One elevation per control point of `curve`: its Greville abscissa mapped
// from [u0, u0 + span] onto the helix's height, clamped to the helix.
std::vector<double> helix_control_elevations(const geom::Nurbs& curve, double u0, double u1,
                                             double span, const Helix& helix);

}  // namespace tessary::doc
