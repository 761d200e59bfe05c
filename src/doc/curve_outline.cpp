#include "doc/curve_outline.hpp"

#include "doc/helix_curve.hpp"
#include "doc/mline_geometry.hpp"
#include "doc/region_measures.hpp"
#include "geom/angle.hpp"

#include <algorithm>
#include <cmath>

namespace tessary::doc {

using geom::Vec2;

namespace {

Vec2 plane(const geom::Point3& p) { return {p.x, p.y}; }

CurvePiece line(Vec2 a, Vec2 b) { return {geom::Segment{geom::Segment::Line{a, b}}}; }

CurvePiece point(const geom::Point3& p) { return {CurvePiece::Point{plane(p)}}; }

CurvePiece infinite(const RayLine& r, bool ray) {
  return {CurvePiece::InfiniteLine{plane(r.base), geom::unit(plane(r.dir)), ray}};
}

// Sides between consecutive corners, the last back to the first.
std::vector<CurvePiece> closed_sides(const std::vector<Vec2>& corners) {
  std::vector<Vec2> ring = corners;
  if (!ring.empty()) ring.push_back(ring.front());
  return line_pieces(ring);
}

std::vector<CurvePiece> viewport_sides(const Viewport& v) {
  const Vec2 c = plane(v.center);
  const Vec2 h{v.width / 2.0, v.height / 2.0};
  const Vec2 lo = c - h;
  const Vec2 hi = c + h;
  // A NaN makes the comparison false and keeps c - h on that side.
  const Vec2 min{hi.x < lo.x ? hi.x : lo.x, hi.y < lo.y ? hi.y : lo.y};
  const Vec2 max{hi.x < lo.x ? lo.x : hi.x, hi.y < lo.y ? lo.y : hi.y};
  return closed_sides({min, {max.x, min.y}, max, {min.x, max.y}});
}

}  // namespace

std::vector<CurvePiece> line_pieces(const std::vector<Vec2>& points) {
  std::vector<CurvePiece> out;
  if (points.size() < 2) return out;
  out.reserve(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) out.push_back(line(points[i], points[i + 1]));
  return out;
}

std::vector<CurvePiece> line_pieces(const std::vector<geom::Point3>& points) {
  std::vector<Vec2> flat;
  flat.reserve(points.size());
  for (const auto& p : points) flat.push_back(plane(p));
  return line_pieces(flat);
}

std::vector<CurvePiece> segment_pieces(std::vector<geom::Segment> segments) {
  std::vector<CurvePiece> out;
  out.reserve(segments.size());
  for (geom::Segment& s : segments) out.push_back({std::move(s)});
  return out;
}

std::vector<CurvePiece> loop_pieces(const std::vector<HatchLoop>& loops) {
  std::vector<CurvePiece> out;
  for (const HatchLoop& loop : loops) {
    auto pieces = segment_pieces(geom::Polyline{loop.vertices, true}.segments());
    out.insert(out.end(), std::make_move_iterator(pieces.begin()),
               std::make_move_iterator(pieces.end()));
  }
  return out;
}

std::vector<CurvePiece> multileader_pieces(const MLeader& mleader) {
  std::vector<CurvePiece> out;
  for (const auto& leader : mleader.leaders) {
    auto pieces = line_pieces(leader);
    out.insert(out.end(), std::make_move_iterator(pieces.begin()),
               std::make_move_iterator(pieces.end()));
  }
  if (mleader.block) out.push_back(point(mleader.block->insert));
  return out;
}

std::vector<CurvePiece> curve_pieces(const Entity& entity) {
  return visit(
      [](const auto& k) -> std::vector<CurvePiece> {
        using T = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<T, Line>) {
          return {line(plane(k.a), plane(k.b))};
        } else if constexpr (std::is_same_v<T, Point>) {
          return {point(k.p)};
        } else if constexpr (std::is_same_v<T, Circle>) {
          return {{geom::Circle{plane(k.center), std::fabs(k.radius)}}};
        } else if constexpr (std::is_same_v<T, Arc>) {
          const geom::Arc arc{plane(k.center), std::fabs(k.radius), geom::normalize_angle(k.start),
                              geom::normalize_angle(k.end)};
          return {{geom::Segment{geom::Segment::Arc{true, arc}}}};
        } else if constexpr (std::is_same_v<T, Ellipse>) {
          return {{geom::Ellipse{plane(k.center), plane(k.major), k.ratio, k.start, k.end}}};
        } else if constexpr (std::is_same_v<T, LwPolyline>) {
          return segment_pieces(geom::Polyline{k.vertices, k.closed}.segments());
        } else if constexpr (std::is_same_v<T, Polyline3d>) {
          auto out = line_pieces(k.points);
          if (k.closed && !k.points.empty())
            out.push_back(line(plane(k.points.back()), plane(k.points.front())));
          return out;
        } else if constexpr (std::is_same_v<T, geom::Nurbs>) {
          return {{k}};
        } else if constexpr (std::is_same_v<T, Helix>) {
          return {{to_nurbs(k).curve}};
        } else if constexpr (std::is_same_v<T, Ray>) {
          return {infinite(k, true)};
        } else if constexpr (std::is_same_v<T, XLine>) {
          return {infinite(k, false)};
        } else if constexpr (std::is_same_v<T, Attrib>) {
          return {point(k.text.insert)};
        } else if constexpr (std::is_same_v<T, Text> || std::is_same_v<T, MText> ||
                             std::is_same_v<T, Insert> || std::is_same_v<T, Tolerance> ||
                             std::is_same_v<T, Image> || std::is_same_v<T, Table>) {
          return {point(k.insert)};
        } else if constexpr (std::is_same_v<T, Dimension>) {
          return {point(k.defpt)};
        } else if constexpr (std::is_same_v<T, MLine>) {
          return segment_pieces(segments(k));
        } else if constexpr (std::is_same_v<T, Leader>) {
          return line_pieces(k.vertices);
        } else if constexpr (std::is_same_v<T, MLeader>) {
          return multileader_pieces(k);
        } else if constexpr (std::is_same_v<T, Hatch>) {
          return loop_pieces(k.loops);
        } else if constexpr (std::is_same_v<T, Solid> || std::is_same_v<T, Trace>) {
          // Stored corners zigzag: the outline runs first, second, fourth, third.
          const auto& c = k.corners;
          return {{CurvePiece::Polygon{{plane(c[0]), plane(c[1]), plane(c[3]), plane(c[2])}}}};
        } else if constexpr (std::is_same_v<T, Face3d>) {
          const auto& c = k.corners;
          return closed_sides({plane(c[0]), plane(c[1]), plane(c[2]), plane(c[3])});
        } else if constexpr (std::is_same_v<T, Region>) {
          return segment_pieces(boundary_polylines(k));
        } else if constexpr (std::is_same_v<T, Viewport>) {
          return viewport_sides(k);
        } else if constexpr (std::is_same_v<T, Wipeout>) {
          return closed_sides(k.boundary);
        } else {
          static_assert(std::is_same_v<T, Unknown>, "every kind has its pieces");
          return {};
        }
      },
      entity.kind);
}

}  // namespace tessary::doc
