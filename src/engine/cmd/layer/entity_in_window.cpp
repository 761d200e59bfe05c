#include "engine/cmd/layer/entity_in_window.hpp"

#include <array>

#include "doc/curve_outline.hpp"
#include "doc/entity_extents.hpp"
#include "engine/spatial/outline.hpp"

namespace tessary::engine {
namespace {

using Kind = doc::EntityKindId;

bool inside(const geom::Extents& box, geom::Vec2 p) {
  return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

bool box_within(const geom::Extents& inner, const geom::Extents& outer) {
  return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
         inner.max.y <= outer.max.y;
}

bool outline_enters(const Outline& outline, const geom::Extents& w) {
  const std::array<geom::Vec2, 4> c{w.min, geom::Vec2{w.max.x, w.min.y}, w.max,
                                    geom::Vec2{w.min.x, w.max.y}};
  for (const auto& line : outline) {
    if (line.size() == 1 && inside(w, line[0])) return true;
    for (size_t i = 1; i < line.size(); ++i) {
      const geom::Vec2 p = line[i - 1];
      const geom::Vec2 q = line[i];
      if (inside(w, p) || inside(w, q)) return true;
      for (size_t e = 0; e < 4; ++e)
        if (segments_cross(p, q, c[e], c[(e + 1) % 4])) return true;
    }
  }
  return false;
}

bool corners_in_one_polygon(const doc::Entity& entity, const geom::Extents& w) {
  const std::array<geom::Vec2, 4> c{w.min, geom::Vec2{w.max.x, w.min.y}, w.max,
                                    geom::Vec2{w.min.x, w.max.y}};
  for (const doc::CurvePiece& piece : doc::curve_pieces(entity)) {
    const auto* polygon = std::get_if<doc::CurvePiece::Polygon>(&piece.value);
    if (!polygon || polygon->points.size() < 3) continue;
    bool all = true;
    for (const geom::Vec2& corner : c) all = all && point_in_polygon(corner, polygon->points);
    if (all) return true;
  }
  return false;
}

}  // namespace

bool entity_in_window(const doc::Document& drawing, const doc::Entity& entity,
                      const std::optional<geom::Extents>& stored_box, const geom::Extents& window,
                      bool crossing, double chord_tolerance) {
  const Kind kind = entity.kind_id();
  if (kind == Kind::Ray || kind == Kind::XLine)
    return crossing &&
           outline_enters(entity_outline_segments(drawing, entity, chord_tolerance), window);
  const geom::Extents box = stored_box ? *stored_box : doc::entity_extents(drawing, entity);
  if (!box.is_valid()) return false;
  if (box_within(box, window)) return true;
  if (!crossing) return false;
  if (!window.is_valid() || box.min.x > window.max.x || box.max.x < window.min.x ||
      box.min.y > window.max.y || box.max.y < window.min.y)
    return false;
  if (outline_enters(entity_outline_segments(drawing, entity, chord_tolerance), window))
    return true;
  const bool window_inside = inside(box, window.min) && inside(box, window.max);
  if (!window_inside) return false;
  if (kind == Kind::Text || kind == Kind::MText || kind == Kind::Insert) return true;
  if (kind == Kind::Solid || kind == Kind::Trace) return corners_in_one_polygon(entity, window);
  return false;
}

}  // namespace tessary::engine
