#pragma once
// Triangles of the even-odd area of closed rings, made band by band between
// the y values of the ring vertices. Serves wipeouts and polygon pieces and
// stands in when the tessellator refuses a glyph.

#include <vector>

#include "geom/vec.hpp"

namespace tessary::io {

inline constexpr std::size_t BAND_FILL_EDGE_LIMIT = 200000;
inline constexpr std::size_t BAND_FILL_POINT_LIMIT = 6000000;

// Three points per triangle; empty when nothing can be filled.
std::vector<geom::Vec2> fill_polygons_by_bands(const std::vector<std::vector<geom::Vec2>>& rings);

}  // namespace tessary::io
