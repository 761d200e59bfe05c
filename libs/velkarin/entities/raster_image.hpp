#pragma once
// Rectangles placed in the drawing: raster images, wipeouts and OLE frames.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// The frame shared by IMAGE and WIPEOUT: a corner and two pixel vectors.
struct ImageFrame {
  std::optional<uint64_t> image_definition;                     // 340
  std::optional<uint64_t> reactor;                              // 360
  std::vector<Point2> clip_vertices{{-0.5, -0.5}, {0.5, 0.5}};  // 14, 24
  Vec3 insertion;                                               // 10
  Vec3 u_vector{1, 0, 0};                                       // 11
  Vec3 v_vector{0, 1, 0};                                       // 12
  double width = 1.0;                                           // 13
  double height = 1.0;                                          // 23
  int32_t class_version = 0;                                    // 90
  int16_t clip_boundary_kind = 1;                               // 71: 1 rectangular, 2 polygonal
  int16_t display_flags = 7;                                    // 70
  bool clipping = true;                                         // 280
  bool clip_mode = false;                                       // 290
  uint8_t brightness = 50;                                      // 281
  uint8_t contrast = 50;                                        // 282
  uint8_t fade = 0;                                             // 283

  BoundingBox box() const {
    BoundingBox b = BoundingBox::at(insertion);
    b.include(insertion + width * u_vector);
    b.include(insertion + height * v_vector);
    b.include(insertion + width * u_vector + height * v_vector);
    return b;
  }
  // U and V keep carrying the pixel size: no translation, no normalising.
  void transform(const Matrix4& m) {
    insertion = m.transform_point(insertion);
    u_vector = m.transform_vector(u_vector);
    v_vector = m.transform_vector(v_vector);
  }
};

struct RasterImage final : EntityBase {
  ImageFrame frame;
  std::string file_name;

  BoundingBox bounding_box() const override { return frame.box(); }
  void translate(const Vec3& v) override { frame.insertion += v; }
  std::string_view type_name() const override { return "IMAGE"; }
  void transform(const Matrix4& m) override { frame.transform(m); }
};

struct Wipeout final : EntityBase {
  ImageFrame frame;

  static Wipeout make() { return {}; }

  BoundingBox bounding_box() const override { return frame.box(); }
  void translate(const Vec3& v) override { frame.insertion += v; }
  std::string_view type_name() const override { return "WIPEOUT"; }
  void transform(const Matrix4& m) override { frame.transform(m); }
};

// OLE2FRAME: an embedded OLE object between two world corners.
struct Ole2Frame final : EntityBase {
  std::string description;    // 3
  std::vector<uint8_t> data;  // the compound-file payload
  Vec3 first_corner;          // 10, 20, 30 (upper left)
  Vec3 second_corner;         // 11, 21, 31 (lower right)
  int32_t version = 0;        // 70
  int32_t object_type = 0;    // 71
  int32_t tile_mode = 0;      // 72

  BoundingBox bounding_box() const override {
    return {nan_min(first_corner, second_corner), nan_max(first_corner, second_corner)};
  }
  void translate(const Vec3& v) override {
    first_corner += v;
    second_corner += v;
  }
  std::string_view type_name() const override { return "OLE2FRAME"; }
  // The corners are not re-sorted after a mirror.
  void transform(const Matrix4& m) override {
    first_corner = m.transform_point(first_corner);
    second_corner = m.transform_point(second_corner);
  }
};

}  // namespace velkarin
