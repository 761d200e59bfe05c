#pragma once
// One entity as point lists for hit testing, the two shared geometric tests
// (segment crossing and point in polygon), the distance from a point to an
// entity and the filter that keeps entities out of the hover highlight.

#include <cstdint>
#include <span>
#include <vector>

#include "doc/document.hpp"
#include "doc/entity.hpp"
#include "geom/vec.hpp"

namespace tessary::engine {

// A list of polylines: one point stands for that point; n >= 2 points are
// n - 1 segments.
using Outline = std::vector<std::vector<geom::Vec2>>;

// Curves are sampled so that no chord strays further than `chord_tolerance`
// from them; text-like kinds and block references give their extents
// rectangle.
Outline entity_outline_segments(const doc::Document& drawing, const doc::Entity& entity,
                                double chord_tolerance);

// The smallest distance from p to the outline (+infinity when it is empty),
// 0 inside texts, filled solids and solid hatches.
double entity_distance_to_point(const doc::Document& drawing, const doc::Entity& entity,
                                geom::Vec2 p, double chord_tolerance);

// PREVIEWFILTER: 1 locked layer, 2 external reference, 4 table, 8 multiline
// text, 16 hatch, 32 group member.
bool preview_filter_excludes(const doc::Document& drawing, const doc::Entity& entity,
                             uint32_t bits);

// Whether two segments cross; parallel ones (overlapping collinear ones
// included) and zero-length ones never do.
bool segments_cross(geom::Vec2 p0, geom::Vec2 p1, geom::Vec2 q0, geom::Vec2 q1);
// Even-odd rule; points on an edge may fall either way.
bool point_in_polygon(geom::Vec2 p, std::span<const geom::Vec2> corners);

}  // namespace tessary::engine
