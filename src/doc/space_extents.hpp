#pragma once
// The box around the shown entities of one space of a drawing.

#include "doc/document.hpp"
#include "geom/extents.hpp"

namespace tessary::doc {

// The model space, or the layout whose name equals the reference's exactly;
// the empty box for an unknown layout or a space with nothing shown.
geom::Extents entity_extents_in_space(const Document& drawing, const SpaceRef& space);

}  // namespace tessary::doc
