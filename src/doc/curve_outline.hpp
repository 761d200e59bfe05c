#pragma once
// The outline of an entity as simple pieces in the plane: the common view of
// geometry for extents, picking, selection, trimming and drawing. Points are
// plane points: the z of every stored point is dropped.

#include "doc/entity.hpp"
#include "geom/circle.hpp"
#include "geom/ellipse.hpp"
#include "geom/nurbs.hpp"
#include "geom/polyline.hpp"
#include "geom/vec.hpp"

#include <variant>
#include <vector>

namespace tessary::doc {

struct CurvePiece {
  struct Point {
    geom::Vec2 at;
    bool operator==(const Point&) const = default;
  };
  // `dir` is a unit vector, or zero when the stored one was too short.
  struct InfiniteLine {
    geom::Vec2 base;
    geom::Vec2 dir;
    bool ray = false;  // one way only; clear for a construction line
    bool operator==(const InfiniteLine&) const = default;
  };
  // Closes back on its first point.
  struct Polygon {
    std::vector<geom::Vec2> points;
    bool operator==(const Polygon&) const = default;
  };

  std::variant<geom::Segment, geom::Circle, geom::Ellipse, geom::Nurbs, Point, InfiniteLine,
               Polygon>
      value;

  bool operator==(const CurvePiece&) const = default;
};

// The pieces of an entity, in the order of its own data; never fails.
std::vector<CurvePiece> curve_pieces(const Entity& entity);

// Builders for the kinds made of vertex runs, loops and multileaders.
// A line piece between each pair of consecutive points; nothing is filtered
// and no closing piece is added.
std::vector<CurvePiece> line_pieces(const std::vector<geom::Vec2>& points);
std::vector<CurvePiece> line_pieces(const std::vector<geom::Point3>& points);
std::vector<CurvePiece> segment_pieces(std::vector<geom::Segment> segments);
// Each loop as a closed bulge polyline, loop after loop.
std::vector<CurvePiece> loop_pieces(const std::vector<HatchLoop>& loops);
// The leader lines, then a point at the block content's insertion point.
std::vector<CurvePiece> multileader_pieces(const MLeader& mleader);

}  // namespace tessary::doc
