#pragma once
// Moving, rotating, scaling and mirroring entities in place. Every kind keeps
// its kind: under a non-uniform scale lengths take one factor, the square
// root of the transform's absolute determinant.

#include "doc/entity.hpp"
#include "geom/affine.hpp"

namespace tessary::doc {

// Applies the transform to the kind record; properties and handle stay.
// Never fails: non-finite angles become 0, collapsed directions zero.
void transform(EntityKind& kind, const geom::Affine2& t);
inline void transform(Entity& entity, const geom::Affine2& t) { transform(entity.kind, t); }

// A transformed copy of an attribute's multi-line form; its plain text is
// kept as it is.
AttribMultiline transformed(const AttribMultiline& multiline, const geom::Affine2& t);
// Replaces the attribute's multi-line form by its transformed copy, if any.
void transform_multiline(Attrib& attrib, const geom::Affine2& t);

}  // namespace tessary::doc
