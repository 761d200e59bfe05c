#include "engine/spatial/outline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "doc/curve_outline.hpp"
#include "doc/entity_extents.hpp"
#include "doc/text_extents.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::engine {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kFar = 1e9;  // how far rays and construction lines are drawn out
constexpr size_t kMaxCircleChords = 4096;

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

bool inside_box(const geom::Extents& box, geom::Vec2 p) {
  return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

std::vector<geom::Vec2> circle_points(const geom::Circle& c, double chord_tolerance) {
  const double r = c.radius;
  size_t n = 1;
  if (std::isfinite(r) && std::fabs(r) > 1e-9) {
    const double ar = std::fabs(r);
    const double e = std::max(ar * 1e-6, chord_tolerance);
    const double a = 2.0 * std::acos(std::clamp(1.0 - std::min(ar, e) / ar, -1.0, 1.0));
    if (a <= 1e-6) {
      n = kMaxCircleChords;
    } else {
      const double steps = std::ceil(2.0 * std::numbers::pi / a);
      n = steps >= static_cast<double>(kMaxCircleChords) ? kMaxCircleChords
          : steps >= 1.0                                 ? static_cast<size_t>(steps)
                                                         : 1;
    }
  }
  std::vector<geom::Vec2> points;
  points.reserve(n + 1);
  for (size_t i = 0; i < n; ++i) {
    const double t = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
    points.push_back({c.center.x + r * std::cos(t), c.center.y + r * std::sin(t)});
  }
  points.push_back(points.front());  // closed exactly, not up to rounding
  return points;
}

std::vector<geom::Vec2> piece_points(const doc::CurvePiece& piece, double chord_tolerance) {
  std::vector<geom::Vec2> points;
  std::visit(
      [&](const auto& shape) {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, geom::Segment>) {
          shape.tessellate_into(points, chord_tolerance);
        } else if constexpr (std::is_same_v<T, geom::Circle>) {
          points = circle_points(shape, chord_tolerance);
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

// The text's own axes: p turned back by the text's rotation about its
// insertion point, tested against the unrotated box of the text.
bool inside_text_box(const doc::MText& text, geom::Vec2 p) {
  doc::MText upright = text;
  upright.rotation = 0.0;
  const geom::Extents box = doc::extents(upright);
  if (!box.is_valid()) return false;
  const double c = std::cos(-text.rotation);
  const double s = std::sin(-text.rotation);
  const double dx = p.x - text.insert.x;
  const double dy = p.y - text.insert.y;
  return inside_box(box, {text.insert.x + c * dx - s * dy, text.insert.y + s * dx + c * dy});
}

bool inside_dimension_text(const doc::Document& drawing, const doc::Dimension& dim, geom::Vec2 p) {
  if (!dim.block) return false;
  const doc::Block* block = drawing.block_by_name(*dim.block);
  if (!block) return false;
  for (const doc::SharedEntity& child : block->entities) {
    if (child->kind_id() == Kind::Text) {
      if (inside_box(doc::entity_extents(drawing, *child), p)) return true;
    } else if (const auto* mtext = doc::get_if<doc::MText>(&child->kind)) {
      if (inside_text_box(*mtext, p)) return true;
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
    // Block references, dimensions and multileaders add their drawn geometry
    // before the rectangle once the scene builder draws single entities.
    const geom::Extents box = doc::entity_extents(drawing, entity);
    if (!box.is_valid()) return outline;
    outline.push_back({box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}, box.min});
    return outline;
  }
  for (const doc::CurvePiece& piece : doc::curve_pieces(entity))
    outline.push_back(piece_points(piece, chord_tolerance));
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
        if (inside_text_box(*m->text, p)) return 0.0;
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
