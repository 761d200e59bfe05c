#pragma once
// The POLYLINE kinds and the lightweight polyline. Five kinds answer
// "POLYLINE" and differ in what their vertices carry.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// Box of points starting at the first one; no points give the all-zero box.
template <typename Range, typename Get>
BoundingBox box_of(const Range& items, Get get) {
  BoxFolder fold;
  for (const auto& item : items) fold.add(get(item));
  return fold.box();
}

struct SimpleVertex3d {
  Vec3 location;  // world
  uint8_t flags = 0;
};

void transform_simple_polyline3d(struct SimplePolyline3d& polyline, const Matrix4& m);

// A 3D polyline whose vertices are bare points.
struct SimplePolyline3d final : EntityBase {
  std::vector<SimpleVertex3d> vertices;
  uint16_t flags = 0;  // 70

  BoundingBox bounding_box() const override {
    return box_of(vertices, [](const SimpleVertex3d& v) { return v.location; });
  }
  void translate(const Vec3& v) override {
    for (auto& x : vertices) x.location += v;
  }
  std::string_view type_name() const override { return "POLYLINE"; }
  void transform(const Matrix4& m) override { transform_simple_polyline3d(*this, m); }
};

struct Vertex2d {
  Vec3 location;                   // OCS of the polyline's normal (10, 20, 30)
  double start_width = 0.0;        // 40
  double end_width = 0.0;          // 41
  double bulge = 0.0;              // 42, of the segment to the next vertex
  double tangent_direction = 0.0;  // 50, radians
  uint8_t flags = 0;               // 70
};

void transform_polyline2d(struct Polyline2d& polyline, const Matrix4& m);

// A 2D polyline whose vertices lie in the OCS of its normal.
struct Polyline2d final : EntityBase {
  std::vector<Vertex2d> vertices;
  double default_start_width = 0.0;  // 40
  double default_end_width = 0.0;    // 41
  double thickness = 0.0;            // 39
  double elevation = 0.0;            // 30
  Vec3 normal{0, 0, 1};              // 210
  uint16_t flags = 0;                // 70
  uint8_t smoothing = 0;             // 75

  BoundingBox bounding_box() const override;
  // The vector expressed in the OCS is added to every vertex location; the
  // elevation field stays.
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "POLYLINE"; }
  void transform(const Matrix4& m) override { transform_polyline2d(*this, m); }
};

struct PolylineFlags {
  bool closed = false;               // 1
  bool spline_fit = false;           // 4
  bool is_3d = false;                // 8
  bool polygon_mesh = false;         // 16
  bool mesh_closed_n = false;        // 32
  bool polyface_mesh = false;        // 64
  bool linetype_generation = false;  // 128

  uint16_t group70() const {
    return static_cast<uint16_t>((closed ? 1 : 0) | (spline_fit ? 4 : 0) | (is_3d ? 8 : 0) |
                                 (polygon_mesh ? 16 : 0) | (mesh_closed_n ? 32 : 0) |
                                 (polyface_mesh ? 64 : 0) | (linetype_generation ? 128 : 0));
  }
};

struct Vertex3d {
  std::string layer = "0";
  uint64_t handle = 0;
  Vec3 location;  // world
  int32_t flags = 0;
};

// A 3D polyline whose vertices keep their own layer and handle.
struct Polyline3d final : EntityBase {
  std::vector<Vertex3d> vertices;
  double default_start_width = 0.0;
  double default_end_width = 0.0;
  double elevation = 0.0;
  Vec3 normal{0, 0, 1};  // as read; no operation touches it
  PolylineFlags flags;
  uint8_t smoothing = 0;

  BoundingBox bounding_box() const override {
    return box_of(vertices, [](const Vertex3d& v) { return v.location; });
  }
  void translate(const Vec3& v) override {
    for (auto& x : vertices) x.location += v;
  }
  std::string_view type_name() const override { return "POLYLINE"; }
  void transform(const Matrix4& m) override {
    for (auto& x : vertices) x.location = m.transform_point(x.location);
  }
};

struct LwVertex {
  double x = 0.0;            // 10 (OCS)
  double y = 0.0;            // 20 (OCS)
  double bulge = 0.0;        // 42
  double start_width = 0.0;  // 40
  double end_width = 0.0;    // 41
  int32_t identifier = 0;    // 91
};

void transform_lwpolyline(struct LwPolyline& polyline, const Matrix4& m);

// LWPOLYLINE: planar vertices in the OCS of the normal at one elevation.
struct LwPolyline final : EntityBase {
  std::vector<LwVertex> vertices;
  double constant_width = 0.0;       // 43
  double elevation = 0.0;            // 38
  double thickness = 0.0;            // 39
  Vec3 normal{0, 0, 1};              // 210
  bool closed = false;               // 70 bit 1
  bool linetype_generation = false;  // 70 bit 128

  BoundingBox bounding_box() const override;
  // The OCS x and y of the vector go to every vertex, its normal part to the
  // elevation.
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "LWPOLYLINE"; }
  void transform(const Matrix4& m) override { transform_lwpolyline(*this, m); }
};

struct PolyfaceVertex {
  EntityCommon common;
  Vec3 location;  // world
  double start_width = 0.0;
  double end_width = 0.0;
  double bulge = 0.0;
  double tangent_direction = 0.0;
  int32_t flags = 0;  // 70
};

struct PolyfaceFace {
  EntityCommon common;
  Color color;
  int16_t flags = 0;                 // 70
  std::array<int16_t, 4> indices{};  // 71-74; negative marks an invisible edge
};

void transform_polyface_mesh(struct PolyfaceMesh& mesh, const Matrix4& m);

// A polyface mesh: numbered vertices and faces that index them from 1.
struct PolyfaceMesh final : EntityBase {
  std::vector<PolyfaceVertex> vertices;
  std::vector<PolyfaceFace> faces;
  double elevation = 0.0;
  Vec3 normal{0, 0, 1};
  uint16_t flags = 0;

  BoundingBox bounding_box() const override {
    return box_of(vertices, [](const PolyfaceVertex& v) { return v.location; });
  }
  void translate(const Vec3& v) override {
    for (auto& x : vertices) x.location += v;
  }
  std::string_view type_name() const override { return "POLYLINE"; }
  void transform(const Matrix4& m) override { transform_polyface_mesh(*this, m); }
  // Every mirror reverses the faces so that their winding survives.
  void mirror_by_matrix(const Matrix4& m) override;
};

struct PolygonMeshVertex {
  EntityCommon common;
  Vec3 location;  // world
  int32_t flags = 0;
};

// A polygon mesh: an M by N grid of vertex records.
struct PolygonMesh final : EntityBase {
  std::vector<PolygonMeshVertex> vertices;
  uint16_t m_vertex_count = 0;  // 71
  uint16_t n_vertex_count = 0;  // 72
  uint16_t m_density = 0;       // 73
  uint16_t n_density = 0;       // 74
  uint16_t flags = 16;          // 70
  uint8_t smoothing = 0;        // 75
  double elevation = 0.0;
  Vec3 normal{0, 0, 1};

  BoundingBox bounding_box() const override {
    return box_of(vertices, [](const PolygonMeshVertex& v) { return v.location; });
  }
  void translate(const Vec3& v) override {
    for (auto& x : vertices) x.location += v;
  }
  std::string_view type_name() const override { return "POLYLINE"; }
  void transform(const Matrix4& m) override {
    for (auto& x : vertices) x.location = m.transform_point(x.location);
  }
};

}  // namespace velkarin
