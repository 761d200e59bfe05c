#pragma once
// Grip points of the kinds whose grips come from vertex lists: multileaders,
// block references with their attributes, and single-line text placements.

#include "doc/entity_insert.hpp"
#include "doc/entity_leader.hpp"
#include "doc/entity_text.hpp"
#include "geom/vec.hpp"

#include <vector>

namespace tessary::doc {

// The point a single-line text placement is anchored at: the insertion point
// for aligned and fit texts and for left-baseline texts, otherwise the
// alignment point when there is one.
geom::Vec2 text_reference_point(const Text& placement);

// Every point of every leader line in order, then the landing point.
std::vector<geom::Vec2> multileader_grip_points(const MLeader& mleader);

// The insertion point, then the reference point of each attribute.
std::vector<geom::Vec2> insert_grip_points(const Insert& insert);

}  // namespace tessary::doc
