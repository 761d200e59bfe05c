#include "engine/spatial/outline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "doc/curve_outline.hpp"
#include "doc/entity_extents.hpp"
#include "doc/unicode_text.hpp"
#include "io/scene/entity_primitives.hpp"
#include "io/scene/scene_builder.hpp"
#include "io/scene/text_graphics.hpp"

namespace tessary::engine {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kFar = 1e9;  // how far rays and construction lines are drawn out

using Kind = doc::EntityKindId;

bool is_box_kind(Kind k) {
  switch (k) {
    case Kind::Text:
    case Kind::MText:
    case Kind::AttDef:
    case Kind::Insert:
    case Kind::Dimension:
    case Kind::MLeader:
    case Kind::Image:
    case Kind::Table:
    case Kind::Tolerance:
      return true;
    default:
      return false;
  }
}

// Kinds whose hit outline includes what they draw, not only their box.
bool draws_its_geometry(Kind k) {
  return k == Kind::Insert || k == Kind::Dimension || k == Kind::MLeader;
}

bool is_pattern_hatch(const doc::Entity& entity) {
  const auto* hatch = doc::get_if<doc::Hatch>(&entity.kind);
  return hatch && !hatch->solid && !hatch->gradient && !doc::ascii_iequals(hatch->pattern, "SOLID");
}

// Every primitive of the entity's drawing, stroke or fill, as one polyline.
void append_drawn_geometry(const doc::Document& drawing, const doc::Entity& entity,
                           double chord_tolerance, Outline& outline) {
  io::SceneContext context;
  context.tolerance = chord_tolerance;
  const io::Scene scene = io::build_entity_scene(drawing, entity, context);
  for (const io::ScenePrimitive& primitive : scene.primitives) {
    const auto points = scene.points_of(primitive);
    outline.emplace_back(points.begin(), points.end());
  }
}

bool inside_box(const geom::Extents& box, geom::Vec2 p) {
  return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

std::vector<geom::Vec2> piece_points(const doc::CurvePiece& piece, double chord_tolerance) {
  std::vector<geom::Vec2> points;
  std::visit(
      [&](const auto& shape) {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, geom::Segment>) {
          shape.tessellate_into(points, chord_tolerance);
        } else if constexpr (std::is_same_v<T, geom::Circle>) {
          points = io::circle_points(shape.center, shape.radius, chord_tolerance);
        } else if constexpr (std::is_same_v<T, geom::Ellipse>) {
          shape.tessellate(points, chord_tolerance);
        } else if constexpr (std::is_same_v<T, geom::Nurbs>) {
          points = shape.tessellate(chord_tolerance);
        } else if constexpr (std::is_same_v<T, doc::CurvePiece::Point>) {
          points = {shape.at, shape.at};
        } else if constexpr (std::is_same_v<T, doc::CurvePiece::InfiniteLine>) {
          const geom::Vec2 far{shape.base.x + kFar * shape.dir.x,
                               shape.base.y + kFar * shape.dir.y};
          const geom::Vec2 back = shape.ray ? shape.base
                                            : geom::Vec2{shape.base.x - kFar * shape.dir.x,
                                                         shape.base.y - kFar * shape.dir.y};
          points = {back, far};
        } else if constexpr (std::is_same_v<T, doc::CurvePiece::Polygon>) {
          points = shape.points;
          if (!points.empty()) points.push_back(points.front());
        }
      },
      piece.value);
  return points;
}

double distance_to_segment(geom::Vec2 p, geom::Vec2 a, geom::Vec2 b) {
  const geom::Vec2 d{b.x - a.x, b.y - a.y};
  const double len2 = d.x * d.x + d.y * d.y;
  double t = len2 > 1e-18 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * d.x - p.x, a.y + t * d.y - p.y);
}

double distance_to_outline(const Outline& outline, geom::Vec2 p) {
  double best = kInfinity;
  auto take = [&](double d) {
    if (!std::isnan(d) && d < best) best = d;
  };
  for (const auto& line : outline) {
    if (line.size() == 1) take(std::hypot(line[0].x - p.x, line[0].y - p.y));
    for (size_t i = 1; i < line.size(); ++i) take(distance_to_segment(p, line[i - 1], line[i]));
  }
  return best;
}

// Even-odd over every segment of every polyline together, so that loops
// inside loops are holes.
bool inside_loops(const Outline& loops, geom::Vec2 p) {
  bool inside = false;
  for (const auto& line : loops) {
    for (size_t i = 1; i < line.size(); ++i) {
      const geom::Vec2 a = line[i];
      const geom::Vec2 b = line[i - 1];
      if ((p.y < a.y) != (p.y < b.y) && p.x < (p.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x)
        inside = !inside;
    }
  }
  return inside;
}

// The box of the drawn glyphs in the text's own axes: glyphs and p turned
// back by the text's rotation, so a slanted text is not hit in the corners
// of its axis-aligned box.
bool inside_text_box(const doc::Document& drawing, const doc::MText& text, geom::Vec2 p) {
  const double c = std::cos(-text.rotation);
  const double s = std::sin(-text.rotation);
  auto upright = [&](geom::Vec2 q) { return geom::Vec2{c * q.x - s * q.y, s * q.x + c * q.y}; };
  geom::Extents box;
  box.min = {kInfinity, kInfinity};
  box.max = {-kInfinity, -kInfinity};
  for (const auto& path : io::build_text_graphics(drawing, text).paths) {
    for (const geom::Vec2 q : path) {
      const geom::Vec2 u = upright(q);
      box.min = {std::min(box.min.x, u.x), std::min(box.min.y, u.y)};
      box.max = {std::max(box.max.x, u.x), std::max(box.max.y, u.y)};
    }
  }
  return box.is_valid() && inside_box(box, upright(p));
}

bool inside_dimension_text(const doc::Document& drawing, const doc::Dimension& dim, geom::Vec2 p) {
  if (!dim.block) return false;
  const doc::Block* block = drawing.block_by_name(*dim.block);
  if (!block) return false;
  for (const doc::SharedEntity& child : block->entities) {
    if (child->kind_id() == Kind::Text) {
      if (inside_box(doc::entity_extents(drawing, *child), p)) return true;
    } else if (const auto* mtext = doc::get_if<doc::MText>(&child->kind)) {
      if (inside_text_box(drawing, *mtext, p)) return true;
    }
  }
  return false;
}

bool inside_filled_polygon(const doc::Entity& entity, geom::Vec2 p) {
  for (const doc::CurvePiece& piece : doc::curve_pieces(entity))
    if (const auto* polygon = std::get_if<doc::CurvePiece::Polygon>(&piece.value))
      if (point_in_polygon(p, polygon->points)) return true;
  return false;
}

}  // namespace

Outline entity_outline_segments(const doc::Document& drawing, const doc::Entity& entity,
                                double chord_tolerance) {
  Outline outline;
  if (is_box_kind(entity.kind_id())) {
    const geom::Extents box = doc::entity_extents(drawing, entity);
    if (!box.is_valid()) return outline;
    if (draws_its_geometry(entity.kind_id()))
      append_drawn_geometry(drawing, entity, chord_tolerance, outline);
    outline.push_back({box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}, box.min});
    return outline;
  }
  for (const doc::CurvePiece& piece : doc::curve_pieces(entity))
    outline.push_back(piece_points(piece, chord_tolerance));
  if (is_pattern_hatch(entity)) append_drawn_geometry(drawing, entity, chord_tolerance, outline);
  return outline;
}

double entity_distance_to_point(const doc::Document& drawing, const doc::Entity& entity,
                                geom::Vec2 p, double chord_tolerance) {
  const Outline outline = entity_outline_segments(drawing, entity, chord_tolerance);
  const double d = distance_to_outline(outline, p);
  switch (entity.kind_id()) {
    case Kind::Text:
    case Kind::MText:
    case Kind::AttDef:
    case Kind::Table:
    case Kind::Tolerance:
      if (inside_box(doc::entity_extents(drawing, entity), p)) return 0.0;
      break;
    case Kind::MLeader:
      if (const auto* m = doc::get_if<doc::MLeader>(&entity.kind); m && m->text)
        if (inside_text_box(drawing, *m->text, p)) return 0.0;
      break;
    case Kind::Dimension:
      if (const auto* dim = doc::get_if<doc::Dimension>(&entity.kind))
        if (inside_dimension_text(drawing, *dim, p)) return 0.0;
      break;
    case Kind::Hatch:
      if (const auto* h = doc::get_if<doc::Hatch>(&entity.kind); h && h->solid)
        if (inside_loops(outline, p)) return 0.0;
      break;
    case Kind::Solid:
      if (inside_filled_polygon(entity, p)) return 0.0;
      break;
    default:
      break;
  }
  return d;
}

bool preview_filter_excludes(const doc::Document& drawing, const doc::Entity& entity,
                             uint32_t bits) {
  if (bits & 1)
    if (const doc::Layer* layer = drawing.layer_by_name(entity.props.layer); layer && layer->locked)
      return true;
  if (bits & 2)
    if (const auto* insert = doc::get_if<doc::Insert>(&entity.kind))
      if (const doc::Block* block = drawing.block_by_name(insert->block); block && block->xrefPath)
        return true;
  const Kind k = entity.kind_id();
  if ((bits & 4) && k == Kind::Table) return true;
  if ((bits & 8) && k == Kind::MText) return true;
  if ((bits & 16) && k == Kind::Hatch) return true;
  if (bits & 32)
    for (const doc::Group& group : drawing.groups)
      if (std::find(group.handles.begin(), group.handles.end(), entity.handle) !=
          group.handles.end())
        return true;
  return false;
}

bool segments_cross(geom::Vec2 p0, geom::Vec2 p1, geom::Vec2 q0, geom::Vec2 q1) {
  const geom::Vec2 da{p1.x - p0.x, p1.y - p0.y};
  const geom::Vec2 db{q1.x - q0.x, q1.y - q0.y};
  const double den = geom::cross(da, db);
  if (!(std::fabs(den) >=
        std::max(std::hypot(da.x, da.y) * std::hypot(db.x, db.y), 1e-300) * 1e-14))
    return false;
  const geom::Vec2 w{q0.x - p0.x, q0.y - p0.y};
  const double t = geom::cross(w, db) / den;
  const double s = geom::cross(w, da) / den;
  constexpr double lo = -1e-9;
  constexpr double hi = 1.000000001;
  return t >= lo && t <= hi && s >= lo && s <= hi;
}

bool point_in_polygon(geom::Vec2 p, std::span<const geom::Vec2> corners) {
  bool inside = false;
  const size_t n = corners.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const geom::Vec2 a = corners[i];
    const geom::Vec2 b = corners[j];
    if ((p.y < a.y) != (p.y < b.y) && p.x < (p.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

}  // namespace tessary::engine
