#pragma once
// The lines a multileader draws: one point list per leader, its vertices,
// or for a spline leader the spline fitted through them and sampled.

#include <vector>

#include "doc/entity_leader.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// Spline leaders are sampled within the chord tolerance.
std::vector<std::vector<geom::Vec2>> leader_lines(const MLeader& mleader, double tolerance);

}  // namespace tessary::doc
