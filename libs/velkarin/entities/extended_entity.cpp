#include "velkarin/entities/extended_entity.hpp"

namespace velkarin {

std::string_view ExtendedEntity::dxf_class_name() const {
  static constexpr std::string_view parameter_names[] = {
      "ALIGNMENTPARAMETERENTITY", "BASEPOINTPARAMETERENTITY", "FLIPPARAMETERENTITY",
      "LINEARPARAMETERENTITY", "POINTPARAMETERENTITY", "ROTATIONPARAMETERENTITY",
      "VISIBILITYPARAMETERENTITY", "XYPARAMETERENTITY", "BLOCKANGULARCONSTRAINTPARAMETERENTITY",
      "FLIPGRIPENTITY", "LINEARGRIPENTITY", "POLARGRIPENTITY", "ROTATIONGRIPENTITY",
      "VISIBILITYGRIPENTITY", "XYGRIPENTITY"};
  static constexpr std::string_view legacy[] = {"REPEAT", "ENDREP", "LOAD", "JUMP"};
  switch (kind_code) {
    case 73: return "CAMERA";
    case 74: return "SECTIONOBJECT";
    case 75: return "ARCALIGNEDTEXT";
    case 76: return "RTEXT";
    case 77: return "POSITIONMARKER";
    case 78: return "COORDINATION_MODEL";
    case 79: return "ACDBPOINTCLOUD";
    case 80: return "ACDBPOINTCLOUDEX";
    case 81: return "ACAD_PROXY_ENTITY";
    case 82: return "OLEFRAME";
    case 83: return "LAYOUTPRINTCONFIG";
    case 84: return "Format";
    case 85: return sub_kind < 4 ? legacy[sub_kind] : "DYNAMICBLOCKENTITY";
    case 87: return class_name;
    default: break;
  }
  if (kind_code >= 56 && kind_code <= 70) return parameter_names[kind_code - 56];
  return "DYNAMICBLOCKENTITY";
}

BoundingBox ExtendedEntity::bounding_box() const {
  return std::visit(
      [&](const auto& g) -> BoundingBox {
        using G = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<G, SectionObjectPoints>) {
          if (kind_code != 74) return {};
          BoxFolder fold;
          for (const auto& p : g.vertices) fold.add(p);
          for (const auto& p : g.back_vertices) fold.add(p);
          return fold.box();
        } else if constexpr (std::is_same_v<G, SinglePoint>) {
          if (kind_code < 75 || kind_code > 77) return {};
          return BoundingBox::at(g.point);
        } else if constexpr (std::is_same_v<G, PointCloudPoints>) {
          if (kind_code != 79) return {};
          BoundingBox b = BoundingBox::at(g.extents_min);
          b.include(g.extents_max);
          return b;
        } else if constexpr (std::is_same_v<G, PointCloudExPoints>) {
          if (kind_code != 80) return {};
          BoxFolder fold;
          for (int i = 0; i < 8; ++i) {
            const double a = (i & 1) ? g.extent_max.x : g.extent_min.x;
            const double b = (i & 2) ? g.extent_max.y : g.extent_min.y;
            const double c = (i & 4) ? g.extent_max.z : g.extent_min.z;
            fold.add(g.origin + a * g.axes[0] + b * g.axes[1] + c * g.axes[2]);
          }
          return fold.box();
        } else {
          return {};
        }
      },
      geometry);
}

void ExtendedEntity::translate(const Vec3& v) {
  std::visit(
      [&](auto& g) {
        using G = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<G, SectionObjectPoints>) {
          if (kind_code != 74) return;
          for (auto& p : g.vertices) p += v;
          for (auto& p : g.back_vertices) p += v;
        } else if constexpr (std::is_same_v<G, SinglePoint>) {
          if (kind_code >= 75 && kind_code <= 77) g.point += v;
        } else if constexpr (std::is_same_v<G, PointCloudPoints>) {
          if (kind_code != 79) return;
          g.location += v;
          g.extents_min += v;
          g.extents_max += v;
          g.ucs_origin += v;
        } else if constexpr (std::is_same_v<G, PointCloudExPoints>) {
          if (kind_code == 80) g.origin += v;
        }
      },
      geometry);
}

}  // namespace velkarin
