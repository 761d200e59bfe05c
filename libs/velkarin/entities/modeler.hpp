#pragma once
// Entities carrying solid-modeler data: the payload, the wireframe and
// silhouette curves a DWG file stores for display, and a reference point.

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "velkarin/entities/acis.hpp"
#include "velkarin/entities/entity.hpp"

namespace velkarin {

struct ModelerWire {
  std::vector<Vec3> points;  // world
  uint8_t kind = 0;
  int32_t selection_marker = 0;
  int32_t color = 0;
  int32_t acis_index = 0;
  std::optional<std::array<double, 12>> own_transform;  // kept as read
};

struct ModelerSilhouette {
  int32_t viewport_id = 0;
  Vec3 target;
  Vec3 view_direction{0, 0, 1};
  Vec3 up_direction{0, 1, 0};
  bool perspective = false;
  std::vector<ModelerWire> wires;
};

// 3DSOLID; REGION and BODY share the record.
struct Solid3d : EntityBase {
  std::optional<uint64_t> history;  // 350
  AcisData payload;
  std::vector<ModelerWire> wires;
  std::vector<ModelerSilhouette> silhouettes;
  Vec3 point;  // reference point

  static Solid3d make() { return {}; }

  // Only wire points count; no point at all gives the all-zero box.
  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "3DSOLID"; }
  void transform(const Matrix4& m) override;

 protected:
  // Region, body and surface keep the inverted start box when they have wires
  // but none holds a point.
  BoundingBox wire_box(bool zero_when_no_points) const;
};

struct Region final : Solid3d {
  Region() = default;
  explicit Region(const Solid3d& s) : Solid3d(s) {}
  BoundingBox bounding_box() const override { return wire_box(false); }
  std::string_view type_name() const override { return "REGION"; }
};

struct Body final : Solid3d {
  Body() = default;
  explicit Body(const Solid3d& s) : Solid3d(s) {}
  BoundingBox bounding_box() const override { return wire_box(false); }
  std::string_view type_name() const override { return "BODY"; }
};

// The loft transform: sixteen reals in four column groups.
struct LoftedSurfaceDefinition {
  std::array<double, 16> transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

using SurfaceDefinition = std::variant<std::monostate, LoftedSurfaceDefinition>;

enum class SurfaceKind : uint8_t {
  Generic = 0,
  Plane = 1,
  Extruded = 2,
  Lofted = 3,
  Revolved = 4,
  Swept = 5,
  Nurbs = 6,
};

// The DXF record name of a surface kind ("SURFACE", "PLANESURFACE", ...).
std::string_view surface_record_name(SurfaceKind kind);

struct Surface final : Solid3d {
  SurfaceDefinition definition;
  SurfaceKind kind = SurfaceKind::Generic;

  BoundingBox bounding_box() const override { return wire_box(false); }
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "SURFACE"; }
  void transform(const Matrix4& m) override;
  std::string_view record_name() const { return surface_record_name(kind); }
};

}  // namespace velkarin
