#pragma once
// Block brackets and the end markers of block and vertex lists.

#include <optional>
#include <string>

#include "velkarin/dwg_version.hpp"
#include "velkarin/dxf_group.hpp"
#include "velkarin/entities/entity.hpp"

namespace velkarin {

// BLOCK: opens a block's entity list; a single point for the operations.
struct Block final : EntityBase {
  std::string name;        // 2
  std::string name_again;  // 3
  std::string xref_path;   // 1
  Vec3 base_point;         // 10, 20, 30

  BoundingBox bounding_box() const override { return BoundingBox::at(base_point); }
  void translate(const Vec3& v) override { base_point += v; }
  std::string_view type_name() const override { return "BLOCK"; }
  void transform(const Matrix4& m) override { base_point = m.transform_point(base_point); }
};

// The common data alone; every geometric operation does nothing.
struct EndMarker : EntityBase {
  BoundingBox bounding_box() const override { return {}; }
  void translate(const Vec3&) override {}
  void transform(const Matrix4&) override {}
  void rotate_about_axis(const Vec3&, double) override {}
  void scale_uniform(double) override {}
  void scale_non_uniform(const Vec3&) override {}
  void scale_about_point(const Vec3&, const Vec3&) override {}
  void mirror_by_matrix(const Matrix4&) override {}
  void mirror_x() override {}
  void mirror_y() override {}
  void mirror_z() override {}
  void mirror_about_line(const Vec3&, const Vec3&) override {}
  void mirror_about_plane(const Vec3&, const Vec3&) override {}
};

struct EndBlk final : EndMarker {
  std::string_view type_name() const override { return "ENDBLK"; }
};

struct Seqend final : EndMarker {
  std::string_view type_name() const override { return "SEQEND"; }
};

// An entity kind the library does not model; kept for writing back.
struct UnknownEntity final : EndMarker {
  std::string dxf_name;
  std::vector<uint8_t> data;
  // The copy of the record's main data a DWG read makes, and the version of
  // the file it came from: a writer can carry the record only into that version.
  std::optional<std::vector<uint8_t>> main_data;
  std::optional<DwgVersion> source_version;
  // The groups of a DXF record other than the common ones, in file order;
  // none when the record held nothing else.
  std::optional<std::vector<RawGroup>> groups;
  std::string_view type_name() const override { return "UNKNOWN"; }
};

}  // namespace velkarin
