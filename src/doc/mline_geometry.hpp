#pragma once
// The drawable geometry of a multiline: its element lines with their cuts,
// cap and joint segments and fill outlines, derived from the path, the style
// copy, the justification and the scale.

#include "doc/entity_mline.hpp"
#include "doc/mline_style.hpp"
#include "geom/polyline.hpp"
#include "geom/vec.hpp"

#include <cstdint>
#include <vector>

namespace tessary::doc {

// A visible piece of one element line; `element` selects the colour and
// linetype of the style copy.
struct MLinePiece {
  geom::Vec2 from;
  std::uint64_t element = 0;
  geom::Vec2 to;
  friend bool operator==(const MLinePiece&, const MLinePiece&) = default;
};

struct MLineGeometry {
  std::vector<MLinePiece> lines;
  std::vector<geom::Segment> caps;  // cap lines, cap arcs, then joint lines
  std::vector<std::vector<geom::Vec2>> fill;
};

// A new multiline along the points with a full copy of the style and no cuts.
MLine make_mline(const MLineStyle& style, const std::vector<geom::Vec2>& points, bool closed,
                 MLineJustification justification, double scale);

// One unit vector per path segment; (0, 0) for a segment of at most 1e-9.
std::vector<geom::Vec2> segment_directions(const MLine& mline);

// One vector per vertex: the element of effective offset o passes through
// vertex + o * miter. Never longer than 20 at inner vertices.
std::vector<geom::Vec2> miter_vectors(const MLine& mline);

// The offsets of the style's elements after justification and scale, in
// style order.
std::vector<double> element_offsets(const MLine& mline);

// Empty for fewer than two vertices or a vertex that is not finite.
MLineGeometry element_geometry(const MLine& mline);

// The element pieces as line segments, then the caps and joints: the
// multiline's outline for picking, snapping, trimming and extents.
std::vector<geom::Segment> segments(const MLine& mline);

}  // namespace tessary::doc
