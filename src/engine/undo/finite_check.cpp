#include "engine/undo/finite_check.hpp"

#include <cmath>
#include <unordered_set>

#include "doc/entity_extents.hpp"
#include "doc/json/finite.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::engine {
namespace {

bool props_finite(const doc::EntityProps& p) {
  if (!std::isfinite(p.ltscale) || !std::isfinite(p.thickness)) return false;
  if (!std::isfinite(p.extrusion.x) || !std::isfinite(p.extrusion.y) ||
      !std::isfinite(p.extrusion.z))
    return false;
  for (const doc::AnnoScale& s : p.annoScales)
    if (!std::isfinite(s.paperUnits) || !std::isfinite(s.drawingUnits)) return false;
  return true;
}

bool offends(const doc::Document& drawing, const doc::Entity& entity) {
  if (!json::all_finite(entity.kind) || !props_finite(entity.props)) return true;
  const geom::Extents box = doc::entity_extents(drawing, entity);
  if (!box.is_valid()) return false;
  return !std::isfinite(box.min.x) || !std::isfinite(box.min.y) || !std::isfinite(box.max.x) ||
         !std::isfinite(box.max.y);
}

}  // namespace

std::optional<doc::Handle> first_nonfinite_new_entity(const doc::Document& drawing,
                                                      const doc::EntitySpace* before,
                                                      const doc::EntitySpace& after) {
  std::unordered_set<const doc::EntityChunk*> shared_chunks;
  if (before)
    for (const auto& chunk : before->chunks()) shared_chunks.insert(chunk.get());
  for (const auto& chunk : after.chunks()) {
    if (shared_chunks.contains(chunk.get())) continue;
    for (const doc::SharedEntity& entity : chunk->entities) {
      if (before) {
        const doc::SharedEntity* old = before->find(entity->handle);
        if (old && old->get() == entity.get()) continue;
      }
      if (offends(drawing, *entity)) return entity->handle;
    }
  }
  return std::nullopt;
}

std::optional<doc::Handle> first_nonfinite_in_layouts(const doc::Document& before,
                                                      const doc::Document& after) {
  for (const doc::DrawingLayout& layout : after.layouts) {
    const doc::EntitySpace* earlier = nullptr;
    for (const doc::DrawingLayout& old : before.layouts) {
      if (doc::ascii_iequals(old.name, layout.name)) {
        earlier = &old.space;
        break;
      }
    }
    if (auto bad = first_nonfinite_new_entity(after, earlier, layout.space)) return bad;
  }
  return std::nullopt;
}

}  // namespace tessary::engine
