#include "doc/space_extents.hpp"

#include "doc/entity_extents.hpp"

namespace tessary::doc {

geom::Extents entity_extents_in_space(const Document& drawing, const SpaceRef& space) {
  geom::Extents box;
  const EntitySpace* entities = drawing.space_by_ref(space);
  if (entities == nullptr) return box;
  for (const SharedEntity& e : *entities) {
    if (!e || !drawing.is_entity_shown(*e)) continue;
    // An entity box counts only when it is valid; a NaN bound loses against
    // the number already held.
    box.merge(entity_extents(drawing, *e));
  }
  return box;
}

}  // namespace tessary::doc
