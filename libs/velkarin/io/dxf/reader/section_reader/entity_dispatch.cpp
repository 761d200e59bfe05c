#include "velkarin/io/dxf/reader/section_reader/entity_dispatch.hpp"

#include <array>
#include <unordered_map>

#include "velkarin/document/document.hpp"
#include "velkarin/io/dxf/reader/entity_frame.hpp"
#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

namespace {

EntityRecordResult solid_row(DxfPairReader& reader, const EntityRecordContext&) {
  auto solid = read_dxf_solid(reader);
  if (!solid) return std::unexpected(std::move(solid.error()));
  return EntityType(std::move(*solid));
}

EntityRecordResult trace_row(DxfPairReader& reader, const EntityRecordContext&) {
  auto solid = read_dxf_solid(reader);
  if (!solid) return std::unexpected(std::move(solid.error()));
  solid->trace = true;
  return EntityType(std::move(*solid));
}

// Name to reader. Rows without a reader are kinds whose readers come later.
constexpr EntityReaderRow kRows[] = {
    {"LINE"},
    {"3DLINE"},
    {"POINT"},
    {"CIRCLE"},
    {"ARC"},
    {"ELLIPSE"},
    {"POLYLINE"},
    {"LWPOLYLINE"},
    {"TEXT"},
    {"MTEXT"},
    {"SPLINE"},
    {"HELIX"},
    {"DIMENSION"},
    {"ARC_DIMENSION"},
    {"LARGE_RADIAL_DIMENSION"},
    {"HATCH"},
    {"MPOLYGON"},
    {"SOLID", solid_row},
    {"TRACE", trace_row},
    {"3DFACE"},
    {"INSERT"},
    {"ACIDBLOCKREFERENCE"},
    {"ACDBVIEWREPBLOCKREFERENCE"},
    {"RAY"},
    {"XLINE"},
    {"VIEWPORT"},
    {"ATTDEF"},
    {"ATTRIB"},
    {"LEADER"},
    {"MULTILEADER"},
    {"MLEADER"},
    {"MLINE"},
    {"MESH"},
    {"IMAGE"},
    {"WIPEOUT"},
    {"3DSOLID"},
    {"REGION"},
    {"BODY"},
    {"SURFACE"},
    {"PLANESURFACE"},
    {"SWEPTSURFACE"},
    {"NURBSURFACE"},
    {"LOFTEDSURFACE"},
    {"EXTRUDEDSURFACE"},
    {"REVOLVEDSURFACE"},
    {"ACAD_TABLE"},
    {"TABLE"},
    {"TOLERANCE"},
    {"SHAPE"},
    {"PDFUNDERLAY"},
    {"DWFUNDERLAY"},
    {"DGNUNDERLAY"},
    {"OLE2FRAME"},
    {"LIGHT"},
    {"SECTIONLINE"},
    {"DRAWINGVIEW"},
    // Kinds of other applications, read into EXTENDED_ENTITY records.
    {"LOAD"},
    {"JUMP"},
    {"RTEXT"},
    {"CAMERA"},
    {"FORMAT"},
    {"Format"},
    {"REPEAT"},
    {"ENDREP"},
    {"OLEFRAME"},
    {"POINTCLOUD"},
    {"POINTCLOUDEX"},
    {"ACDBPOINTCLOUD"},
    {"ACDBPOINTCLOUDEX"},
    {"XYGRIPENTITY"},
    {"FLIPGRIPENTITY"},
    {"POLARGRIPENTITY"},
    {"LINEARGRIPENTITY"},
    {"ROTATIONGRIPENTITY"},
    {"VISIBILITYGRIPENTITY"},
    {"SECTIONOBJECT"},
    {"ARCALIGNEDTEXT"},
    {"POSITIONMARKER"},
    {"GEOPOSITIONMARKER"},
    {"NAVISWORKSMODEL"},
    {"COORDINATION_MODEL"},
    {"ACAD_PROXY_ENTITY"},
    {"LAYOUTPRINTCONFIG"},
    {"XYPARAMETERENTITY"},
    {"FLIPPARAMETERENTITY"},
    {"POINTPARAMETERENTITY"},
    {"LINEARPARAMETERENTITY"},
    {"ROTATIONPARAMETERENTITY"},
    {"ALIGNMENTPARAMETERENTITY"},
    {"BASEPOINTPARAMETERENTITY"},
    {"VISIBILITYPARAMETERENTITY"},
    {"BLOCKANGULARCONSTRAINTPARAMETERENTITY"},
};

constexpr std::pair<std::string_view, std::string_view> kGenericClasses[] = {
    {"WALL", "PtDbWall"},
    {"MCSDBOBJECT", "mcsDbObject"},
    {"NOTEPOSITION", "mcsDbObjectNotePosition"},
    {"SPDSLEVELMARK", "mcsDbObjectLevelMark"},
    {"SPDSRELATIONMARK", "mcsDbObjectRelationMark"},
    {"ACAD_PROXY_ENTITY_WRAPPER", "AcDbProxyEntityWrapper"},
};

std::expected<void, Error> skip_record(DxfPairReader& reader) {
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) return {};
    if ((*next)->code == 0) {
      reader.push_back(std::move(**next));
      return {};
    }
  }
}

EntityRecordResult as_record(std::expected<EntityType, Error> entity) {
  if (!entity) return std::unexpected(std::move(entity.error()));
  return std::optional<EntityType>(std::move(*entity));
}

}  // namespace

const EntityReaderRow* find_entity_reader(std::string_view name) {
  static const std::unordered_map<std::string_view, const EntityReaderRow*> index = [] {
    std::unordered_map<std::string_view, const EntityReaderRow*> m;
    for (const EntityReaderRow& row : kRows) m.emplace(row.name, &row);
    return m;
  }();
  const auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

std::optional<std::string_view> generic_entity_class(std::string_view name) {
  const std::string upper = unicode_upper(name);
  for (const auto& [generic, class_name] : kGenericClasses)
    if (upper == generic) return class_name;
  return std::nullopt;
}

EntityRecordResult read_dxf_generic_entity(DxfPairReader& reader, std::string_view name,
                                           std::string_view class_name) {
  ExtendedEntity entity;
  CustomClassEntity generic;
  generic.dxf_name = std::string(name);
  generic.class_name = std::string(class_name);
  std::optional<std::string> marker;
  while (true) {
    auto next = read_record_pair(reader);
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    switch (pair.code) {
      case 8:
        entity.common.layer = std::string(pair.text());
        continue;
      case 62: {
        const auto v = pair.value.fit_i16();
        entity.common.color = v ? Color::from_index(*v) : Color::by_layer();
        continue;
      }
      case 370:
        if (const auto v = pair.value.fit_i16()) {
          entity.common.line_weight = *v == -1   ? LineWeight::by_layer()
                                      : *v == -2 ? LineWeight::by_block()
                                      : *v == -3 ? LineWeight::default_weight()
                                                 : LineWeight::width(*v);
        }
        continue;
      case 100:
        marker = std::string(pair.text());
        continue;
      default:
        break;
    }
    if (!marker || *marker == "AcDbEntity") {
      auto taken = read_entity_common_code(reader, pair, entity.common);
      if (!taken) return std::unexpected(std::move(taken.error()));
      if (*taken) continue;
    }
    generic.groups.push_back(make_typed_group(marker.value_or(std::string()), pair));
  }
  entity.kind.value = std::move(generic);
  return std::optional<EntityType>(EntityType(std::move(entity)));
}

EntityRecordResult read_entity_record(DxfPairReader& reader, std::string_view name,
                                      Document& document) {
  if (const EntityReaderRow* row = find_entity_reader(name)) {
    if (row->read != nullptr) return row->read(reader, {name, document.version});
    return as_record(read_dxf_unsupported_entity(reader, name));
  }
  if (const auto class_name = generic_entity_class(name))
    return read_dxf_generic_entity(reader, name, *class_name);
  if (name == "SEQEND") {
    if (auto skipped = skip_record(reader); !skipped)
      return std::unexpected(std::move(skipped.error()));
    return std::optional<EntityType>();
  }
  push_warning(document.warnings, WarningKind::Info,
               "Entity not supported, read as UnknownEntity: " + std::string(name));
  return as_record(read_dxf_unsupported_entity(reader, name));
}

}  // namespace velkarin
