#pragma once
// Whether a selection rectangle selects one entity: wholly inside in window
// mode; in crossing mode also when its outline enters the rectangle, or when
// the rectangle lies inside a text, a block reference or a filled solid.

#include <optional>

#include "doc/document.hpp"
#include "doc/entity.hpp"
#include "geom/extents.hpp"

namespace tessary::engine {

// `stored_box` is the entity's extents when the caller already has them;
// `window` is ordered (min <= max); `chord_tolerance` flattens curves.
bool entity_in_window(const doc::Document& drawing, const doc::Entity& entity,
                      const std::optional<geom::Extents>& stored_box, const geom::Extents& window,
                      bool crossing, double chord_tolerance);

}  // namespace tessary::engine
