#pragma once
// The copy of an annotative entity at the size of an annotation scale: what
// extents measure and the scene draws, while the stored entity keeps its
// own sizes.

#include "doc/entity.hpp"

namespace tessary::doc {

// A full copy with the annotation sizes of its kind multiplied by the
// factor (1 when the factor is not a positive finite number). Texts,
// multi-line texts, block references with their attributes, dimensions,
// multileaders and pattern hatches change; every other kind is copied as is.
Entity at_annotation_scale(const Entity& entity, double factor);

}  // namespace tessary::doc
