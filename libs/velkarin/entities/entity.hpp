#pragma once
// The interface every entity kind of the library implements: the common
// properties, a world-space box, the DXF type name, and the geometric
// operations (translation, matrix transform, and the rotation, scalings and
// mirrors built on it).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velkarin/entities/style_values.hpp"
#include "velkarin/geometry.hpp"
#include "velkarin/xdata/extended_data.hpp"

namespace velkarin {

// An entity's record as read from a DWG file, kept so the DWG object writer
// may copy it unchanged (defined with the DWG records).
struct RawRecord;

// The data that begins every entity kind.
struct EntityCommon {
  uint64_t handle = 0;                           // group 5; 0 until the document assigns one
  uint64_t owner = 0;                            // group 330
  std::string layer = "0";                       // group 8
  std::string linetype;                          // group 6; empty when not given
  Color color;                                   // groups 62 and 420
  std::optional<std::string> color_name;         // group 430
  std::optional<uint64_t> book_color;            // the DBCOLOR a named colour comes from
  LineWeight line_weight;                        // group 370
  double linetype_scale = 1.0;                   // group 48
  Transparency transparency;                     // group 440
  bool invisible = false;                        // group 60
  std::optional<uint8_t> space_marker;           // 1 paper space, 2 model space, 0 other owner
  std::optional<uint64_t> extension_dictionary;  // "{ACAD_XDICTIONARY"
  std::vector<uint64_t> reactors;                // "{ACAD_REACTORS"
  ExtendedData xdata;                            // groups from 1001 on
  std::array<std::optional<uint64_t>, 3> further_references;  // group 348, first free slot
  std::shared_ptr<const RawRecord> raw_record;                // the DWG record as read, if any
};

class Entity {
 public:
  virtual ~Entity() = default;

  virtual EntityCommon& entity_common() = 0;
  virtual const EntityCommon& entity_common() const = 0;

  // The twelve property operations, the same in every kind.
  uint64_t handle() const { return entity_common().handle; }
  void set_handle(uint64_t h) { entity_common().handle = h; }
  const std::string& layer() const { return entity_common().layer; }
  void set_layer(std::string name) { entity_common().layer = std::move(name); }
  Color color() const { return entity_common().color; }
  void set_color(Color c) { entity_common().color = c; }
  LineWeight line_weight() const { return entity_common().line_weight; }
  void set_line_weight(LineWeight w) { entity_common().line_weight = w; }
  Transparency transparency() const { return entity_common().transparency; }
  void set_transparency(Transparency t) { entity_common().transparency = t; }
  bool is_invisible() const { return entity_common().invisible; }
  void set_invisible(bool v) { entity_common().invisible = v; }

  virtual BoundingBox bounding_box() const = 0;
  virtual void translate(const Vec3& v) = 0;
  virtual std::string_view type_name() const = 0;
  virtual void transform(const Matrix4& m) = 0;

  // The derived operations build one matrix each and hand it to transform
  // (rotation and scalings) or to mirror_by_matrix (the mirrors).
  virtual void rotate_about_axis(const Vec3& axis, double angle);
  virtual void scale_uniform(double s);
  virtual void scale_non_uniform(const Vec3& f);
  virtual void scale_about_point(const Vec3& factors, const Vec3& centre);
  virtual void mirror_by_matrix(const Matrix4& m) { transform(m); }
  virtual void mirror_x();
  virtual void mirror_y();
  virtual void mirror_z();
  virtual void mirror_about_line(const Vec3& p1, const Vec3& p2);
  virtual void mirror_about_plane(const Vec3& point, const Vec3& normal);

  // The matrices the derived operations build. The mirror builders give
  // nothing when the mirror plane is undefined (equal points, a vertical
  // line, a zero normal): such a mirror leaves the entity as it is.
  static Matrix4 rotation_matrix(const Vec3& axis, double angle);
  static Matrix4 scale_about_point_matrix(const Vec3& factors, const Vec3& centre);
  static std::optional<Matrix4> line_mirror_matrix(const Vec3& p1, const Vec3& p2);
  static std::optional<Matrix4> plane_mirror_matrix(const Vec3& point, const Vec3& normal);

 protected:
  Entity() = default;
  Entity(const Entity&) = default;
  Entity(Entity&&) = default;
  Entity& operator=(const Entity&) = default;
  Entity& operator=(Entity&&) = default;
};

// The base of the kinds whose record begins with the common data itself.
struct EntityBase : Entity {
  EntityCommon common;

  EntityCommon& entity_common() override { return common; }
  const EntityCommon& entity_common() const override { return common; }
};

}  // namespace velkarin
