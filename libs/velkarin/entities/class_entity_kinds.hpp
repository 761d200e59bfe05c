#pragma once
// The class-defined entity kinds that EXTENDED_ENTITY holds, with the data of
// each. The records carry here the fields the geometric operations use; the
// readers and writers of the kinds carry the rest alongside.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "velkarin/dxf_group.hpp"
#include "velkarin/geometry.hpp"

namespace velkarin {

struct CameraEntity {
  uint64_t view = 0;
};

struct SectionObject {
  std::string name;                      // 1
  std::vector<Vec3> vertices;            // 11
  std::vector<Vec3> back_line_vertices;  // 12
  Vec3 vertical_direction{0, 0, 1};      // 10
  double top_height = 0.0;               // 40
  double bottom_height = 0.0;            // 41
};

struct ArcAlignedText {
  std::string text;          // 1
  Vec3 centre;               // 10
  double radius = 0.0;       // 40
  double start_angle = 0.0;  // 50
  double end_angle = 0.0;    // 51
  Vec3 normal{0, 0, 1};      // 210
};

struct RText {
  std::string style;        // 7
  std::string contents;     // 1
  Vec3 insertion;           // 10
  Vec3 extrusion{0, 0, 1};  // 210
  double rotation = 0.0;    // 50, as read
  double height = 0.0;      // 40
  uint16_t flags = 0;       // 70
};

struct GeoPositionMarker {
  std::string text;  // 1
  Vec3 position;     // 10
};

struct CoordinationModel {};

struct PointCloud {
  Vec3 point10;  // location
  Vec3 point11;  // extents corner
  Vec3 point12;  // extents corner
  Vec3 point13;
  Vec3 x_axis{1, 0, 0};  // 210
  Vec3 y_axis{0, 1, 0};  // 211
};

struct PointCloudEx {
  Vec3 extents_min;      // 10, along the axes
  Vec3 extents_max;      // 11
  Vec3 location;         // 12
  Vec3 x_axis{1, 0, 0};  // 210
  Vec3 y_axis{0, 1, 0};  // 211
  Vec3 z_axis{0, 0, 1};  // 212
};

struct ProxyEntity {
  uint32_t class_id = 0;
  std::vector<uint8_t> data;
};

struct OleFrame {
  std::vector<uint8_t> data;
};

struct LayoutPrintConfig {
  int16_t value93 = 0;
};

struct FormatEntity {
  std::vector<std::pair<int32_t, std::string>> groups;
};

struct CommandRecord {
  uint16_t sub_kind = 0;  // 0 REPEAT, 1 ENDREP, 2 LOAD, 3 JUMP
};

// The element kinds of dynamic-block entities; the fifteen parameter and
// grip entity kinds that name themselves stand together first.
enum class DynamicBlockEntityKind : uint8_t {
  AlignmentParameter,
  BasepointParameter,
  FlipParameter,
  LinearParameter,
  PointParameter,
  RotationParameter,
  VisibilityParameter,
  XyParameter,
  AngularConstraintParameter,
  FlipGrip,
  LinearGrip,
  PolarGrip,
  RotationGrip,
  VisibilityGrip,
  XyGrip,
  Other,
};

struct DynamicBlockEntity {
  DynamicBlockEntityKind element = DynamicBlockEntityKind::Other;
  std::string record_name;
};

// An entity of a class the library does not model. Read from DXF it keeps
// its record name and every group that is not common entity data.
struct CustomClassEntity {
  std::string class_name;
  std::vector<uint8_t> data;
  std::vector<uint64_t> references;
  std::string dxf_name;
  std::vector<TypedGroup> groups;
};

struct EntityKind {
  using Value = std::variant<CameraEntity, SectionObject, ArcAlignedText, RText, GeoPositionMarker,
                             CoordinationModel, PointCloud, PointCloudEx, ProxyEntity, OleFrame,
                             LayoutPrintConfig, FormatEntity, CommandRecord, DynamicBlockEntity,
                             CustomClassEntity>;
  Value value;

  // The kind code: 73 to 85 for the fixed classes in order, 56 to 70 for
  // the self-naming dynamic-block kinds, 86 for other dynamic-block kinds,
  // 87 for a class the library does not model.
  uint32_t code() const;
  // The DXF class name ("Format" in mixed case; a custom class its own).
  std::string_view class_name() const;
};

}  // namespace velkarin
