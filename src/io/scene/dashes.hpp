#pragma once
// The linetype pattern walkers: a polyline cut into dashes and dots, and
// the dash intervals along a curve of known length. Both fall back to one
// continuous line rather than fail.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "doc/linetype.hpp"
#include "geom/vec.hpp"

namespace tessary::io {

inline constexpr double DASH_REPEAT_LIMIT = 50000;
inline constexpr std::size_t DASH_STEP_LIMIT = 2000000;

// Pieces of two or more points are dashes; one point is a dot. One piece
// holding the whole polyline when no dashing applies.
std::vector<std::vector<geom::Vec2>> dash_polyline(std::span<const geom::Vec2> points,
                                                   const std::vector<doc::LinetypeElement>& pattern,
                                                   double scale, double threshold);

// (start, end) distances of the dashes along a curve; none to draw it
// continuous.
std::optional<std::vector<std::pair<double, double>>> dash_intervals(
    double length, const std::vector<doc::LinetypeElement>& pattern, double scale,
    double threshold);

}  // namespace tessary::io
