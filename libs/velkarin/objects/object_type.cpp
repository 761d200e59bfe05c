#include "velkarin/objects/object_type.hpp"

namespace velkarin {

namespace {

std::string_view history_node_dxf_name(uint8_t kind) {
  static constexpr std::string_view kNames[] = {
      "ACSH_HISTORY_NODE",   "ACSH_BOX_CLASS",       "ACSH_WEDGE_CLASS",   "ACSH_SPHERE_CLASS",
      "ACSH_CYLINDER_CLASS", "ACSH_CONE_CLASS",      "ACSH_PYRAMID_CLASS", "ACSH_TORUS_CLASS",
      "ACSH_BOOLEAN_CLASS",  "ACSH_BREP_CLASS",      "ACSH_FILLET_CLASS",  "ACSH_CHAMFER_CLASS",
      "ACSH_SWEEP_CLASS",    "ACSH_EXTRUSION_CLASS", "ACSH_LOFT_CLASS",    "ACSH_REVOLVE_CLASS"};
  return kind < std::size(kNames) ? kNames[kind] : kNames[0];
}

template <typename T>
concept HasPlot = requires(T t) {
  t.plot;
};
template <typename T>
concept HasDictionary = requires(T t) {
  t.dictionary;
};
template <typename T>
concept HasOwner = requires(T t) {
  t.owner;
};
template <typename T>
concept HasXdict = requires(T t) {
  t.extension_dictionary;
};

}  // namespace

uint64_t object_handle(const ObjectType& object) {
  return std::visit(
      [](const auto& o) -> uint64_t {
        using T = std::decay_t<decltype(o)>;
        if constexpr (HasPlot<T>)
          return o.plot.handle;
        else if constexpr (HasDictionary<T>)
          return o.dictionary.handle;
        else
          return o.handle;
      },
      object);
}

void set_object_handle(ObjectType& object, uint64_t handle) {
  std::visit(
      [handle](auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (HasPlot<T>)
          o.plot.handle = handle;
        else if constexpr (HasDictionary<T>)
          o.dictionary.handle = handle;
        else
          o.handle = handle;
      },
      object);
}

std::optional<uint64_t> object_owner(const ObjectType& object) {
  return std::visit(
      [](const auto& o) -> std::optional<uint64_t> {
        using T = std::decay_t<decltype(o)>;
        if constexpr (HasPlot<T>)
          return o.plot.owner;
        else if constexpr (HasDictionary<T>)
          return o.dictionary.owner;
        else if constexpr (HasOwner<T>)
          return o.owner;
        else
          return std::nullopt;
      },
      object);
}

const std::optional<uint64_t>* object_extension_dictionary_field(const ObjectType& object) {
  return std::visit(
      [](const auto& o) -> const std::optional<uint64_t>* {
        using T = std::decay_t<decltype(o)>;
        if constexpr (HasPlot<T>)
          return &o.plot.extension_dictionary;
        else if constexpr (HasDictionary<T>)
          return &o.dictionary.extension_dictionary;
        else if constexpr (HasXdict<T>)
          return &o.extension_dictionary;
        else
          return nullptr;
      },
      object);
}

std::string_view object_dxf_name(const ObjectType& object) {
  return std::visit(
      [](const auto& o) -> std::string_view {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, Dictionary>)
          return "DICTIONARY";
        else if constexpr (std::is_same_v<T, DictionaryWithDefault>)
          return "ACDBDICTIONARYWDFLT";
        else if constexpr (std::is_same_v<T, XRecord>)
          return "XRECORD";
        else if constexpr (std::is_same_v<T, Layout>)
          return "LAYOUT";
        else if constexpr (std::is_same_v<T, PlotSettings>)
          return "PLOTSETTINGS";
        else if constexpr (std::is_same_v<T, MLineStyle>)
          return "MLINESTYLE";
        else if constexpr (std::is_same_v<T, MultiLeaderStyle>)
          return "MLEADERSTYLE";
        else if constexpr (std::is_same_v<T, TableStyle>)
          return "TABLESTYLE";
        else if constexpr (std::is_same_v<T, PlaceHolder>)
          return "ACDBPLACEHOLDER";
        else if constexpr (std::is_same_v<T, DictionaryVar>)
          return "DICTIONARYVAR";
        else if constexpr (std::is_same_v<T, Group>)
          return "GROUP";
        else if constexpr (std::is_same_v<T, DbColor>)
          return "DBCOLOR";
        else if constexpr (std::is_same_v<T, SortEntitiesTable>)
          return "SORTENTSTABLE";
        else if constexpr (std::is_same_v<T, ImageDefinition>)
          return "IMAGEDEF";
        else if constexpr (std::is_same_v<T, Material>)
          return "MATERIAL";
        else if constexpr (std::is_same_v<T, SolidHistory>)
          return "ACSH_HISTORY_CLASS";
        else if constexpr (std::is_same_v<T, EvalGraph>)
          return "ACAD_EVALUATION_GRAPH";
        else if constexpr (std::is_same_v<T, HistoryNode>)
          return history_node_dxf_name(o.kind);
        else if constexpr (std::is_same_v<T, DynamicBlockObject>)
          return o.record_name;
        else if constexpr (std::is_same_v<T, FieldObject>)
          return "FIELD";
        else if constexpr (std::is_same_v<T, FieldList>)
          return "FIELDLIST";
        else
          return o.dxf_name;  // UnderlayDefinition, GenericObject, UnknownObject
      },
      object);
}

const Dictionary* as_dictionary(const ObjectType& object) {
  if (const auto* d = std::get_if<Dictionary>(&object)) return d;
  if (const auto* d = std::get_if<DictionaryWithDefault>(&object)) return &d->dictionary;
  return nullptr;
}

Dictionary* as_dictionary(ObjectType& object) {
  if (auto* d = std::get_if<Dictionary>(&object)) return d;
  if (auto* d = std::get_if<DictionaryWithDefault>(&object)) return &d->dictionary;
  return nullptr;
}

}  // namespace velkarin
