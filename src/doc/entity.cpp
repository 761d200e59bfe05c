#include "doc/entity.hpp"

namespace tessary::doc {
namespace {

struct KindNames {
  std::string_view display;
  std::string_view json;
};

constexpr std::array<KindNames, ENTITY_KIND_COUNT> kKindNames{{
    {"Line", "line"},
    {"Point", "point"},
    {"Circle", "circle"},
    {"Arc", "arc"},
    {"Ellipse", "ellipse"},
    {"Polyline", "lwPolyline"},
    {"3D Polyline", "polyline3d"},
    {"Spline", "spline"},
    {"Helix", "helix"},
    {"Ray", "ray"},
    {"Xline", "xLine"},
    {"Text", "text"},
    {"MText", "mText"},
    {"Attribute Definition", "attDef"},
    {"Block Reference", "insert"},
    {"Dimension", "dimension"},
    {"MLine", "mLine"},
    {"Leader", "leader"},
    {"Multileader", "mLeader"},
    {"Hatch", "hatch"},
    {"2D Solid", "solid"},
    {"Trace", "trace"},
    {"3D Face", "face3d"},
    {"Region", "region"},
    {"Viewport", "viewport"},
    {"Raster Image", "image"},
    {"Wipeout", "wipeout"},
    {"Table", "table"},
    {"Tolerance", "tolerance"},
    {"Proxy", "unknown"},
}};

}  // namespace

std::string_view kind_display_name(EntityKindId kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kKindNames.size() ? kKindNames[i].display : std::string_view{};
}

std::string_view kind_json_type(EntityKindId kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kKindNames.size() ? kKindNames[i].json : std::string_view{};
}

std::vector<Entity> Entity::deep_clone(const std::vector<Entity>& entities) {
  // Records are plain values: a copy owns fresh storage for every vector,
  // text and nested record, and vectors of plain values copy as one block.
  std::vector<Entity> out;
  out.reserve(entities.size());
  for (const Entity& e : entities) out.push_back(e);
  return out;
}

}  // namespace tessary::doc
