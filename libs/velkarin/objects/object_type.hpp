#pragma once
// The non-graphical objects of a library document, one alternative per kind
// the document's own operations look into; every other kind is kept as a
// GenericObject with its record name and references.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "velkarin/objects/db_color.hpp"
#include "velkarin/objects/dictionary.hpp"
#include "velkarin/objects/dynamic_block.hpp"
#include "velkarin/objects/field.hpp"
#include "velkarin/objects/image_definition.hpp"
#include "velkarin/objects/layout.hpp"
#include "velkarin/objects/material.hpp"
#include "velkarin/objects/mleader_style.hpp"
#include "velkarin/objects/mline_style.hpp"
#include "velkarin/objects/solid_history.hpp"
#include "velkarin/objects/sort_entities_table.hpp"
#include "velkarin/objects/table_style.hpp"
#include "velkarin/objects/xrecord.hpp"

namespace velkarin {

// "ACDBPLACEHOLDER": nothing but a handle and an owner.
struct PlaceHolder {
  uint64_t handle = 0;
  uint64_t owner = 0;
  bool operator==(const PlaceHolder&) const = default;
};

struct DictionaryVar {
  uint64_t handle = 0;
  uint64_t owner = 0;
  int16_t schema = 0;
  std::string value;
  bool operator==(const DictionaryVar&) const = default;
};

struct Group {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  std::string description;
  bool unnamed = false;
  bool selectable = true;
  std::vector<uint64_t> entities;
  bool operator==(const Group&) const = default;
};

// "PDFDEFINITION", "DWFDEFINITION", "DGNDEFINITION": carries no owner the
// owner walk could step through.
struct UnderlayDefinition {
  std::string dxf_name;
  uint64_t handle = 0;
  std::string file_name;
  std::string sheet_name;
  bool operator==(const UnderlayDefinition&) const = default;
};

// Any object kind the document does not model on its own.
struct GenericObject {
  std::string dxf_name;
  std::string class_name;
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  std::vector<uint64_t> references;
  bool operator==(const GenericObject&) const = default;
};

// An object record of a kind no reader models, kept with its groups as they
// came so that it is written back unchanged (its extended data stays among
// the groups).
struct UnknownObject {
  std::string dxf_name;                         // as it stood in the group 0
  std::optional<std::vector<RawGroup>> groups;  // none when the record held none
  uint64_t handle = 0;
  uint64_t owner = 0;
  bool operator==(const UnknownObject&) const = default;
};

using ObjectType =
    std::variant<Dictionary, DictionaryWithDefault, XRecord, Layout, PlotSettings, MLineStyle,
                 MultiLeaderStyle, TableStyle, PlaceHolder, DictionaryVar, Group, DbColor,
                 SortEntitiesTable, UnderlayDefinition, ImageDefinition, Material, SolidHistory,
                 EvalGraph, HistoryNode, DynamicBlockObject, FieldObject, FieldList, GenericObject,
                 UnknownObject>;

// The object's own handle.
uint64_t object_handle(const ObjectType& object);
void set_object_handle(ObjectType& object, uint64_t handle);

// The owner handle; none for underlay definitions, which carry no owner.
std::optional<uint64_t> object_owner(const ObjectType& object);

// The extension dictionary of kinds that record one in their own field: the
// field's pointer, or null for kinds without such a field.
const std::optional<uint64_t>* object_extension_dictionary_field(const ObjectType& object);

// The DXF record name of the object ("DICTIONARY", "LAYOUT", ...).
std::string_view object_dxf_name(const ObjectType& object);

// The plain dictionary inside a DICTIONARY or ACDBDICTIONARYWDFLT object.
const Dictionary* as_dictionary(const ObjectType& object);
Dictionary* as_dictionary(ObjectType& object);

}  // namespace velkarin
