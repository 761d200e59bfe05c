#pragma once
// DIMENSION: one entity type holding one of nine kinds; every kind's record
// begins with the base record, which begins with the common data.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

struct DimensionBase {
  EntityCommon common;
  std::string text;
  std::string style_name = "Standard";  // 3
  std::string block_name;               // 2
  std::optional<std::string> text_override;
  Vec3 first_point;                   // copy of the kind's primary point
  Vec3 text_middle;                   // 11
  Vec3 clone_insertion;               // 12 (OCS)
  Vec3 extrusion{0, 0, 1};            // 210
  double text_rotation = 0.0;         // 53, radians
  double horizontal_direction = 0.0;  // 51, radians
  double measurement = 0.0;           // 42
  double line_spacing_factor = 1.0;   // 41
  std::array<double, 3> insertion_scale{1.0, 1.0, 1.0};
  double insertion_rotation = 0.0;
  int16_t line_spacing_style = 1;  // 72
  uint8_t user_text_position = 0;  // adds 128 to group 70
  uint8_t attachment_point = 5;    // 71
  uint8_t kind_code = 0;
  std::array<uint8_t, 2> flags{0, 0};

  static DimensionBase make(uint8_t kind_code) {
    DimensionBase b;
    b.kind_code = kind_code;
    return b;
  }
};

// The kinds, each with its own defining points (named by their DXF groups).
// `each_point(kind, f)` visits the points a box folds, in order;
// `each_moved(kind, f)` every point a translation moves besides the text
// middle point, where that differs.
struct DimensionAligned {
  DimensionBase base = DimensionBase::make(1);
  Vec3 p13, p14, p10;               // extension-line origins, a point on the dimension line
  double extension_rotation = 0.0;  // 52
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p13);
    f(k.p14);
    f(k.p10);
  }
  Vec3& primary() { return p10; }
};

struct DimensionLinear {
  DimensionBase base = DimensionBase::make(0);
  Vec3 p13, p14, p10;
  double rotation = 0.0;  // 50
  double oblique = 0.0;   // 52
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p13);
    f(k.p14);
    f(k.p10);
  }
  Vec3& primary() { return p10; }
};

struct DimensionRadius {
  DimensionBase base = DimensionBase::make(4);
  Vec3 p10, p15;               // centre, chord point
  double leader_length = 0.0;  // 40
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p15);
    f(k.p10);
  }
  Vec3& primary() { return p15; }
};

struct DimensionDiameter {
  DimensionBase base = DimensionBase::make(3);
  Vec3 p10, p15;
  double leader_length = 0.0;
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p10);
    f(k.p15);
  }
  Vec3& primary() { return p10; }
};

struct DimensionAngular2Line {
  DimensionBase base = DimensionBase::make(2);
  Vec3 p16;       // arc point
  Vec3 p13, p14;  // first line start and end
  Vec3 p15, p10;  // second line start and end
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p16);
    f(k.p13);
    f(k.p14);
    f(k.p15);
    f(k.p10);
  }
  Vec3& primary() { return p10; }
  // The angle of the sector between the two lines that holds the arc point,
  // 0 to π; the angle between the directions when the lines do not meet.
  double measurement() const;
};

struct DimensionAngular3Point {
  DimensionBase base = DimensionBase::make(5);
  Vec3 p10, p13, p14, p15;  // arc point, the two leg points, the vertex
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p10);
    f(k.p13);
    f(k.p14);
    f(k.p15);
  }
  Vec3& primary() { return p10; }
};

struct DimensionOrdinate {
  DimensionBase base = DimensionBase::make(6);
  Vec3 p10, p13, p14;  // origin, feature point, leader end
  bool x_type = false;
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p13);
    f(k.p14);
  }
  template <typename S, typename F>
  static void each_moved(S& k, F&& f) {
    f(k.p10);
    f(k.p13);
    f(k.p14);
  }
  Vec3& primary() { return p10; }
  // The origin-to-feature vector in the OCS, along the measuring axis (the
  // negated horizontal direction) or across it, as the x-type flag says.
  double measurement() const;
};

struct DimensionArc {
  DimensionBase base = DimensionBase::make(8);
  Vec3 p10, p13, p14, p15, p16, p17;  // p15 the arc centre, p13 and p14 on the arc
  double arc_start = 0.0;
  double arc_end = 0.0;
  bool partial = false;
  bool has_leader = false;
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p10);
    f(k.p13);
    f(k.p14);
    f(k.p15);
    f(k.p16);
    f(k.p17);
  }
  Vec3& primary() { return p10; }
};

struct DimensionLargeRadial {
  DimensionBase base = DimensionBase::make(9);
  Vec3 p10, p13, p14, p15;
  double jog_angle = 0.0;
  template <typename S, typename F>
  static void each_point(S& k, F&& f) {
    f(k.p10);
    f(k.p15);
    f(k.p14);
    f(k.p13);
  }
  Vec3& primary() { return p10; }
};

// Resolves which sector between two lines through a point holds the arc
// point, seen in the plane of the extrusion; its angle (0 to π) or nothing.
std::optional<double> resolve_angle_sector(const Vec3& meeting, const Vec3& d1, const Vec3& d2,
                                           const Vec3& arc_point, const Vec3& extrusion);

// An angle measured in the OCS of one normal, carried through a matrix and
// measured again in the OCS of the new normal; unchanged when the direction
// vanishes.
double transform_ocs_angle(const Vec3& old_normal, const Vec3& new_normal, const Matrix4& m,
                           double angle);

struct Dimension final : Entity {
  using Kind = std::variant<DimensionAligned, DimensionLinear, DimensionRadius, DimensionDiameter,
                            DimensionAngular2Line, DimensionAngular3Point, DimensionOrdinate,
                            DimensionArc, DimensionLargeRadial>;
  Kind kind;

  DimensionBase& base() {
    return std::visit([](auto& k) -> DimensionBase& { return k.base; }, kind);
  }
  const DimensionBase& base() const {
    return std::visit([](const auto& k) -> const DimensionBase& { return k.base; }, kind);
  }
  EntityCommon& entity_common() override { return base().common; }
  const EntityCommon& entity_common() const override { return base().common; }

  // The actual measurement by kind (angles in degrees).
  double measurement() const;

  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override;
  std::string_view type_name() const override;
  // Ends by measuring the transformed record again.
  void transform(const Matrix4& m) override;
};

}  // namespace velkarin
