#pragma once
// Which entities of one space a pick, a window, a polygon or a fence
// selects. Candidates come from the spatial index for spaces of 256
// entities or more and from a scan of the space otherwise; only shown
// entities are taken (locked layers are not left out here). Handles come
// back once each, in the order of the entities in the space.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "doc/document.hpp"
#include "doc/handle.hpp"
#include "doc/space_ref.hpp"
#include "geom/extents.hpp"
#include "geom/vec.hpp"

namespace tessary::engine {

class SpatialIndex;

// An entity that may lie in a box, with the box the index holds for it
// (none when it came from a scan).
struct SelectionCandidate {
  doc::SharedEntity entity;
  std::optional<geom::Extents> box;
};

// The candidates for a box; none when the space reference names no layout.
std::optional<std::vector<SelectionCandidate>> select_candidates_in_box(
    const doc::Document& drawing, const doc::SpaceRef& space, const SpatialIndex* index,
    const geom::Extents& box, bool include_unbounded, bool newest_first);

// The space's index when it has 256 entities or more; null otherwise.
std::shared_ptr<const SpatialIndex> index_for(const doc::Document& drawing,
                                              const doc::EntitySpace& space);

std::vector<doc::Handle> select_by_fence(const doc::Document& drawing, const doc::SpaceRef& space,
                                         std::span<const geom::Vec2> points);
std::vector<doc::Handle> select_by_window(const doc::Document& drawing, const doc::SpaceRef& space,
                                          const geom::Extents& window, bool crossing);
std::vector<doc::Handle> select_by_polygon(const doc::Document& drawing, const doc::SpaceRef& space,
                                           std::span<const geom::Vec2> points, bool crossing);
// The entity nearest to p within `aperture` drawing units; the newer of two
// at the same distance.
std::optional<doc::Handle> pick_entity_at_point(const doc::Document& drawing,
                                                const doc::SpaceRef& space, geom::Vec2 p,
                                                double aperture);

}  // namespace tessary::engine
