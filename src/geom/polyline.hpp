#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "geom/arc.hpp"
#include "geom/extents.hpp"
#include "geom/vec.hpp"

namespace tessary::geom {

// One polyline vertex. `bulge` is the tangent of a quarter of the included
// angle of the edge leaving this vertex: 0 straight, > 0 counterclockwise.
// The widths are carried for the entity and not used by the kernel.
struct LwVertex {
  Vec2 p;
  double bulge = 0.0;
  double start_width = 0.0;
  double end_width = 0.0;

  friend constexpr bool operator==(const LwVertex&, const LwVertex&) = default;
};

// The arc of a bulged edge; `ccw` is true when the polyline runs
// counterclockwise along it (positive bulge).
struct BulgeArc {
  Arc arc;
  bool ccw = true;
};

// The arc of the edge p1-p2 with this bulge; none when the edge is straight
// (bulge below 1e-12 or not finite, or a chord of at most 1e-9).
std::optional<BulgeArc> bulge_to_arc(Vec2 p1, Vec2 p2, double bulge);

// One line or arc piece of a polyline.
struct Segment {
  struct Line {
    Vec2 start;
    Vec2 end;
    friend constexpr bool operator==(const Line&, const Line&) = default;
  };
  // The arc always describes its counterclockwise sweep; with `ccw` false
  // the polyline meets it at its end angle first.
  struct Arc {
    bool ccw = true;
    geom::Arc arc;
    friend constexpr bool operator==(const Arc&, const Arc&) = default;
  };

  std::variant<Line, Arc> piece;

  [[nodiscard]] const Line* line() const { return std::get_if<Line>(&piece); }
  [[nodiscard]] const Arc* arc() const { return std::get_if<Arc>(&piece); }

  // Point at t in [0, 1] along the polyline's direction.
  [[nodiscard]] Vec2 point_at(double t) const;
  // Unit tangent along the polyline's direction, or the zero vector.
  [[nodiscard]] Vec2 tangent_at(double t) const;
  // Appends the piece's points in the polyline's direction; points already
  // in `out` are left alone.
  void tessellate_into(std::vector<Vec2>& out, double tolerance) const;

  friend bool operator==(const Segment&, const Segment&) = default;
};

// A lightweight polyline: vertices in order and a closed flag (the closing
// edge uses the last vertex's bulge).
struct Polyline {
  std::vector<LwVertex> vertices;
  bool closed = false;

  // The pieces in polyline order; a zero-length straight edge is dropped,
  // a zero-length bulged edge stays as a zero-length line.
  [[nodiscard]] std::vector<Segment> segments() const;
  [[nodiscard]] double length() const;
  // Positive for a counterclockwise outline; an open polyline counts as
  // closed by a straight chord.
  [[nodiscard]] double signed_area() const;
  [[nodiscard]] Extents extents() const;
  // Points within the chord tolerance, shared joins emitted once.
  [[nodiscard]] std::vector<Vec2> tessellate(double tolerance) const;
};

}  // namespace tessary::geom
