#pragma once
// Edits that change one stored entity of a space in place, found by handle,
// keeping the space's order and index. Each makes the touched chunk and
// entity private first, so copies of the drawing keep what they saw.

#include <string>
#include <unordered_map>
#include <vector>

#include "doc/entity_space.hpp"
#include "geom/affine.hpp"

namespace tessary::doc {

// True when the space holds the handle and its visible flag is now `visible`.
bool set_entity_visible(EntitySpace& space, Handle handle, bool visible);

// A hatch loop whose only source is a polyline of the table takes that
// polyline's vertices. True when the space holds the handle, whatever its
// kind.
bool refresh_hatch_loops(EntitySpace& space, Handle handle,
                         const std::unordered_map<Handle, std::vector<geom::LwVertex>>& polylines);

struct RetargetRequest {
  std::string block;                                       // the new block name
  std::unordered_map<std::string, geom::Vec2> attributes;  // upper-case tag → offset O
  geom::Affine2 to_world;                                  // T
  geom::Vec2 origin;                                       // Q
};

// Points a block reference at another block and moves each attribute whose
// upper-cased tag is in the table by T(O) − Q. True when the space holds the
// handle, whatever its kind.
bool retarget_reference(EntitySpace& space, Handle handle, const RetargetRequest& request);

}  // namespace tessary::doc
