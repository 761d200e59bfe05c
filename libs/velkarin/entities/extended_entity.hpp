#pragma once
// EXTENDED_ENTITY: class-defined entities the library carries without
// modelling them. They are only ever moved: every matrix operation
// translates them by the image of the origin.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// The points of the kinds that have any.
struct SectionObjectPoints {  // 74
  std::vector<Vec3> vertices;
  std::vector<Vec3> back_vertices;
};
struct SinglePoint {  // 75, 76, 77
  Vec3 point;
};
struct PointCloudPoints {  // 79: location, the two extents corners, UCS origin
  Vec3 location;
  Vec3 extents_min;
  Vec3 extents_max;
  Vec3 ucs_origin;
};
struct PointCloudExPoints {  // 80
  Vec3 origin;
  std::array<Vec3, 3> axes{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  Vec3 extent_min;  // along each axis
  Vec3 extent_max;
};

using ExtendedEntityGeometry = std::variant<std::monostate, SectionObjectPoints, SinglePoint,
                                            PointCloudPoints, PointCloudExPoints>;

struct ExtendedEntity final : EntityBase {
  uint32_t kind_code = 0;
  uint16_t sub_kind = 0;       // REPEAT, ENDREP, LOAD, JUMP for kind 85
  std::string class_name;      // for kind 87
  ExtendedEntityGeometry geometry;
  std::vector<uint8_t> data;   // the kind's own record, as the readers keep it

  // The DXF class name of the kind.
  std::string_view dxf_class_name() const;

  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "EXTENDED_ENTITY"; }
  void transform(const Matrix4& m) override { translate(m.map_point({0, 0, 0})); }
  void mirror_x() override { translate({0, 0, 0}); }
  void mirror_y() override { translate({0, 0, 0}); }
  void mirror_z() override { translate({0, 0, 0}); }
};

}  // namespace velkarin
