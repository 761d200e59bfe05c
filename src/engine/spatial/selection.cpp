#include "engine/spatial/selection.hpp"

#include <cmath>

#include "doc/entity_extents.hpp"
#include "engine/cmd/layer/entity_in_window.hpp"
#include "engine/spatial/outline.hpp"
#include "engine/spatial/spatial_index.hpp"

namespace tessary::engine {
namespace {

using Kind = doc::EntityKindId;

bool is_unbounded(const doc::Entity& e) {
  return e.kind_id() == Kind::Ray || e.kind_id() == Kind::XLine;
}

bool overlap(const geom::Extents& a, const geom::Extents& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool within(const geom::Extents& inner, const geom::Extents& outer) {
  return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
         inner.max.y <= outer.max.y;
}

geom::Extents grown(const geom::Extents& b, double by) {
  geom::Extents g = b;
  g.min = {b.min.x - by, b.min.y - by};
  g.max = {b.max.x + by, b.max.y + by};
  return g;
}

// The box over the points whose coordinates are both finite.
geom::Extents finite_box(std::span<const geom::Vec2> points) {
  geom::Extents box;
  for (const geom::Vec2& p : points) box.add(p);
  return box;
}

double shape_tolerance(const geom::Extents& box) {
  if (!box.is_valid()) return 1e-9 / 2000;
  return std::max(box.width() + box.height(), 1e-9) / 2000;
}

// Visits the candidates in order until `visit` answers false; false when
// the space does not exist.
bool for_each_candidate(const doc::Document& drawing, const doc::SpaceRef& space,
                        const geom::Extents& box, bool include_unbounded, bool newest_first,
                        const std::function<bool(const SelectionCandidate&)>& visit) {
  const doc::EntitySpace* entities = drawing.space_by_ref(space);
  if (!entities) return false;
  std::shared_ptr<const SpatialIndex> index = index_for(drawing, *entities);
  if (index) {
    if (auto slots = index->query(box, include_unbounded)) {
      auto visit_slot = [&](uint32_t slot) {
        auto found = index->resolve(slot);
        return !found || visit(SelectionCandidate{found->first, found->second});
      };
      if (newest_first) {
        for (auto it = slots->rbegin(); it != slots->rend(); ++it)
          if (!visit_slot(*it)) break;
      } else {
        for (uint32_t slot : *slots)
          if (!visit_slot(slot)) break;
      }
      return true;
    }
  }
  if (newest_first) {
    const auto& chunks = entities->chunks();
    for (auto c = chunks.rbegin(); c != chunks.rend(); ++c)
      for (auto e = (*c)->entities.rbegin(); e != (*c)->entities.rend(); ++e)
        if (!visit(SelectionCandidate{*e, std::nullopt})) return true;
  } else {
    for (const doc::SharedEntity& e : *entities)
      if (!visit(SelectionCandidate{e, std::nullopt})) return true;
  }
  return true;
}

geom::Extents box_of(const doc::Document& drawing, const SelectionCandidate& c) {
  return c.box ? *c.box : doc::entity_extents(drawing, *c.entity);
}

}  // namespace

std::shared_ptr<const SpatialIndex> index_for(const doc::Document& drawing,
                                              const doc::EntitySpace& space) {
  if (space.count() < SpatialIndex::kMinEntities) return nullptr;
  return SpatialIndex::sync(drawing, space);
}

std::optional<std::vector<SelectionCandidate>> select_candidates_in_box(
    const doc::Document& drawing, const doc::SpaceRef& space, const SpatialIndex* index,
    const geom::Extents& box, bool include_unbounded, bool newest_first) {
  const doc::EntitySpace* entities = drawing.space_by_ref(space);
  if (!entities) return std::nullopt;
  std::vector<SelectionCandidate> out;
  if (index) {
    if (auto slots = index->query(box, include_unbounded)) {
      if (newest_first) std::reverse(slots->begin(), slots->end());
      for (uint32_t slot : *slots)
        if (auto found = index->resolve(slot)) out.push_back({found->first, found->second});
      return out;
    }
  }
  out.reserve(entities->count());
  for (const doc::SharedEntity& e : *entities) out.push_back({e, std::nullopt});
  if (newest_first) std::reverse(out.begin(), out.end());
  return out;
}

std::vector<doc::Handle> select_by_fence(const doc::Document& drawing, const doc::SpaceRef& space,
                                         std::span<const geom::Vec2> points) {
  std::vector<doc::Handle> found;
  if (points.size() < 2) return found;
  geom::Extents box = finite_box(points);
  const double tolerance = shape_tolerance(box);
  if (box.is_valid()) box = grown(box, tolerance);
  for_each_candidate(drawing, space, box, true, false, [&](const SelectionCandidate& c) {
    const doc::Entity& e = *c.entity;
    if (!drawing.is_entity_shown(e)) return true;
    if (!is_unbounded(e)) {
      const geom::Extents own = box_of(drawing, c);
      if (!own.is_valid() || !box.is_valid() || !overlap(own, box)) return true;
    }
    const Outline outline = entity_outline_segments(drawing, e, tolerance);
    for (size_t f = 1; f < points.size(); ++f) {
      for (const auto& line : outline) {
        for (size_t i = 1; i < line.size(); ++i) {
          if (segments_cross(points[f - 1], points[f], line[i - 1], line[i])) {
            found.push_back(e.handle);
            return true;
          }
        }
      }
    }
    return true;
  });
  return found;
}

std::vector<doc::Handle> select_by_window(const doc::Document& drawing, const doc::SpaceRef& space,
                                          const geom::Extents& window, bool crossing) {
  std::vector<doc::Handle> found;
  const double tolerance = shape_tolerance(window);
  for_each_candidate(drawing, space, window, crossing, false, [&](const SelectionCandidate& c) {
    if (drawing.is_entity_shown(*c.entity) &&
        entity_in_window(drawing, *c.entity, c.box, window, crossing, tolerance))
      found.push_back(c.entity->handle);
    return true;
  });
  return found;
}

std::vector<doc::Handle> select_by_polygon(const doc::Document& drawing, const doc::SpaceRef& space,
                                           std::span<const geom::Vec2> points, bool crossing) {
  std::vector<doc::Handle> found;
  if (points.size() < 3) return found;
  const geom::Extents box = finite_box(points);
  const double tolerance = shape_tolerance(box);
  auto crosses_edge = [&](geom::Vec2 a, geom::Vec2 b) {
    for (size_t i = 0; i < points.size(); ++i)
      if (segments_cross(a, b, points[i], points[(i + 1) % points.size()])) return true;
    return false;
  };
  for_each_candidate(drawing, space, box, crossing, false, [&](const SelectionCandidate& c) {
    const doc::Entity& e = *c.entity;
    if (!drawing.is_entity_shown(e)) return true;
    if (is_unbounded(e)) {
      if (!crossing) return true;
    } else {
      const geom::Extents own = box_of(drawing, c);
      if (crossing ? !(own.is_valid() && box.is_valid() && overlap(own, box))
                   : !(own.is_valid() && within(own, box)))
        return true;
    }
    const Outline outline = entity_outline_segments(drawing, e, tolerance);
    if (outline.empty()) return true;
    for (const auto& line : outline) {
      for (size_t i = 1; i < line.size(); ++i) {
        if (crosses_edge(line[i - 1], line[i])) {
          if (crossing) found.push_back(e.handle);
          return true;
        }
      }
    }
    bool any = false;
    bool all = true;
    for (const auto& line : outline) {
      for (const geom::Vec2& p : line) {
        const bool in = point_in_polygon(p, points);
        any = any || in;
        all = all && in;
      }
    }
    if (crossing ? any : all) found.push_back(e.handle);
    return true;
  });
  return found;
}

std::optional<doc::Handle> pick_entity_at_point(const doc::Document& drawing,
                                                const doc::SpaceRef& space, geom::Vec2 p,
                                                double aperture) {
  geom::Extents pick;
  pick.min = {p.x - aperture, p.y - aperture};
  pick.max = {p.x + aperture, p.y + aperture};
  const geom::Extents query = std::isnan(p.x) || std::isnan(p.y) ? pick : grown(pick, aperture);
  const double tolerance = aperture / 4;
  std::optional<doc::Handle> best_handle;
  double best = 0;
  for_each_candidate(drawing, space, query, true, true, [&](const SelectionCandidate& c) {
    const doc::Entity& e = *c.entity;
    if (!drawing.is_entity_shown(e)) return true;
    if (!is_unbounded(e)) {
      geom::Extents own = box_of(drawing, c);
      if (own.is_valid()) own = grown(own, aperture);
      if (!own.is_valid() || !overlap(own, pick)) return true;
    }
    const double d = entity_distance_to_point(drawing, e, p, tolerance);
    if (d <= aperture && (!best_handle || d < best - 1e-12)) {
      best_handle = e.handle;
      best = d;
      if (d == 0) return false;
    }
    return true;
  });
  return best_handle;
}

}  // namespace tessary::engine
