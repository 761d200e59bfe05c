#include "velkarin/entities/extended_entity.hpp"

namespace velkarin {

uint32_t EntityKind::code() const {
  if (const auto* d = std::get_if<DynamicBlockEntity>(&value)) {
    return d->element == DynamicBlockEntityKind::Other ? 86
                                                       : 56 + static_cast<uint32_t>(d->element);
  }
  if (std::holds_alternative<CustomClassEntity>(value)) return 87;
  return 73 + static_cast<uint32_t>(value.index());
}

std::string_view EntityKind::class_name() const {
  static constexpr std::string_view fixed[] = {
      "CAMERA",         "SECTIONOBJECT",     "ARCALIGNEDTEXT",
      "RTEXT",          "POSITIONMARKER",    "COORDINATION_MODEL",
      "ACDBPOINTCLOUD", "ACDBPOINTCLOUDEX",  "ACAD_PROXY_ENTITY",
      "OLEFRAME",       "LAYOUTPRINTCONFIG", "Format"};
  static constexpr std::string_view commands[] = {"REPEAT", "ENDREP", "LOAD", "JUMP"};
  static constexpr std::string_view dynamic[] = {"ALIGNMENTPARAMETERENTITY",
                                                 "BASEPOINTPARAMETERENTITY",
                                                 "FLIPPARAMETERENTITY",
                                                 "LINEARPARAMETERENTITY",
                                                 "POINTPARAMETERENTITY",
                                                 "ROTATIONPARAMETERENTITY",
                                                 "VISIBILITYPARAMETERENTITY",
                                                 "XYPARAMETERENTITY",
                                                 "BLOCKANGULARCONSTRAINTPARAMETERENTITY",
                                                 "FLIPGRIPENTITY",
                                                 "LINEARGRIPENTITY",
                                                 "POLARGRIPENTITY",
                                                 "ROTATIONGRIPENTITY",
                                                 "VISIBILITYGRIPENTITY",
                                                 "XYGRIPENTITY"};
  if (const auto* c = std::get_if<CommandRecord>(&value)) {
    return c->sub_kind < 4 ? commands[c->sub_kind] : "DYNAMICBLOCKENTITY";
  }
  if (const auto* d = std::get_if<DynamicBlockEntity>(&value)) {
    const auto i = static_cast<size_t>(d->element);
    return i < std::size(dynamic) ? dynamic[i] : "DYNAMICBLOCKENTITY";
  }
  if (const auto* c = std::get_if<CustomClassEntity>(&value)) return c->class_name;
  return fixed[value.index()];
}

BoundingBox ExtendedEntity::bounding_box() const {
  return std::visit(
      [](const auto& k) -> BoundingBox {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, SectionObject>) {
          BoxFolder fold;
          for (const auto& p : k.vertices) fold.add(p);
          for (const auto& p : k.back_line_vertices) fold.add(p);
          return fold.box();
        } else if constexpr (std::is_same_v<K, ArcAlignedText>) {
          return BoundingBox::at(k.centre);
        } else if constexpr (std::is_same_v<K, RText>) {
          return BoundingBox::at(k.insertion);
        } else if constexpr (std::is_same_v<K, GeoPositionMarker>) {
          return BoundingBox::at(k.position);
        } else if constexpr (std::is_same_v<K, PointCloud>) {
          BoundingBox b = BoundingBox::at(k.point11);
          b.include(k.point12);
          return b;
        } else if constexpr (std::is_same_v<K, PointCloudEx>) {
          BoxFolder fold;
          for (int i = 0; i < 8; ++i) {
            const double a = (i & 1) ? k.extents_max.x : k.extents_min.x;
            const double b = (i & 2) ? k.extents_max.y : k.extents_min.y;
            const double c = (i & 4) ? k.extents_max.z : k.extents_min.z;
            fold.add(k.location + a * k.x_axis + b * k.y_axis + c * k.z_axis);
          }
          return fold.box();
        } else {
          return {};
        }
      },
      kind.value);
}

void ExtendedEntity::translate(const Vec3& v) {
  std::visit(
      [&](auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, SectionObject>) {
          for (auto& p : k.vertices) p += v;
          for (auto& p : k.back_line_vertices) p += v;
        } else if constexpr (std::is_same_v<K, ArcAlignedText>) {
          k.centre += v;
        } else if constexpr (std::is_same_v<K, RText>) {
          k.insertion += v;
        } else if constexpr (std::is_same_v<K, GeoPositionMarker>) {
          k.position += v;
        } else if constexpr (std::is_same_v<K, PointCloud>) {
          k.point10 += v;
          k.point11 += v;
          k.point12 += v;
          k.point13 += v;
        } else if constexpr (std::is_same_v<K, PointCloudEx>) {
          k.location += v;
        }
      },
      kind.value);
}

}  // namespace velkarin
