#pragma once
// HATCH: boundary, seed points and pattern as 2D data in the OCS of the
// normal at one elevation; the pattern origin travels in the "ACAD"
// extended data.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

struct HatchLineEdge {
  Point2 start, end;
};
struct HatchCircularArcEdge {
  Point2 centre;
  double radius = 0.0;
  double start_angle = 0.0;
  double end_angle = 0.0;
  bool counter_clockwise = true;
};
struct HatchEllipticArcEdge {
  Point2 centre;
  Point2 major_axis;  // relative to the centre
  double ratio = 1.0;
  double start_parameter = 0.0;
  double end_parameter = 0.0;
  bool counter_clockwise = true;
};
struct HatchControlPoint {
  double x = 0.0, y = 0.0, weight = 1.0;
};
struct HatchSplineEdge {
  int32_t degree = 3;
  bool rational = false;
  bool periodic = false;
  std::vector<double> knots;
  std::vector<HatchControlPoint> control_points;
  std::vector<Point2> fit_points;
  Point2 start_tangent, end_tangent;
};
struct HatchPolylineVertex {
  double x = 0.0, y = 0.0, bulge = 0.0;
};
struct HatchPolylineEdge {
  std::vector<HatchPolylineVertex> vertices;
  bool closed = false;
  bool has_bulge = false;
};

using HatchEdge = std::variant<HatchLineEdge, HatchCircularArcEdge, HatchEllipticArcEdge,
                               HatchSplineEdge, HatchPolylineEdge>;

struct HatchBoundaryPath {
  std::vector<HatchEdge> edges;
  std::vector<uint64_t> source_objects;  // 97/330
  int32_t flags = 0;                     // 92
};

struct HatchPatternLine {
  double angle = 0.0;          // 53
  Point2 base;                 // 43, 44
  Point2 offset;               // 45, 46
  std::vector<double> dashes;  // 49
};

struct HatchPattern {
  std::string name;
  std::string description;
  std::vector<HatchPatternLine> lines;

  static HatchPattern make(std::string_view name) { return {std::string(name), {}, {}}; }
};

struct Hatch final : EntityBase {
  HatchPattern pattern;
  std::vector<HatchBoundaryPath> paths;
  std::vector<Point2> seed_points;  // 10/20 after 98
  double elevation = 0.0;           // 30
  Vec3 normal{0, 0, 1};             // 210
  bool solid_fill = false;          // 70
  bool associative = false;         // 71
  int16_t style = 0;                // 75
  int16_t pattern_type = 1;         // 76
  double pattern_angle = 0.0;       // 52
  double pattern_scale = 1.0;       // 41
  bool pattern_double = false;      // 77
  double pixel_size = 0.0;          // 47
  bool gradient = false;            // 450
  double gradient_angle = 0.0;      // 460
  double gradient_shift = 0.0;      // 461
  double gradient_tint = 0.0;       // 462
  std::string gradient_name;        // 470
  std::vector<Color> gradient_colors;
  bool mpolygon = false;   // written as MPOLYGON when set
  Point2 mpolygon_offset;  // 11/21

  // The edge points (arcs as full circles, splines by control points) at the
  // elevation, mapped to world; all zero when there are none.
  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "HATCH"; }
  void transform(const Matrix4& m) override;
};

// The pattern origin kept in a hatch's "ACAD" extended data.
namespace hatch_origin {

// The first point value at brace depth zero of the "ACAD" record, when its x
// and y are finite.
std::optional<Point2> read(const Entity& entity);
Point2 read_or_zero(const Entity& entity);
// Moves the origin and every pattern line's base point with it; false, with
// nothing changed, when a value would not be finite.
bool move_to(Hatch& hatch, double x, double y);
// Writes (x, y, 0) as the origin; false for a value that is not finite.
bool store(Entity& entity, double x, double y);

}  // namespace hatch_origin

}  // namespace velkarin
