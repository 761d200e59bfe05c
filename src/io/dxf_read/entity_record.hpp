#pragma once
// One DXF entity record turned into an entity kind with its common
// properties. The kinds this reader does not model yet are kept as Proxy
// entities with all their groups, so that nothing of the file is lost.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "doc/entity.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::io {

// Names met while reading, each kept once: the entities of one import on the
// same layer share one text.
class SharedNames {
 public:
  doc::SharedString get(std::string_view text);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, doc::SharedString, Hash, std::equal_to<>> names_;
};

struct ConvertedRecord {
  doc::EntityProps props;
  doc::EntityKind kind;
};

// The record as an entity; none for a record that is to be dropped (the
// viewport that stands for a layout's own paper view). `type_name` is the
// record's type in ASCII upper case.
std::optional<ConvertedRecord> convert_entity_record(std::string_view type_name, Groups groups,
                                                     SharedNames* names = nullptr);

// The properties every entity shares: layer, linetype, colour, lineweight,
// linetype scale, visibility, transparency, thickness and extrusion.
doc::EntityProps read_entity_properties(Groups groups, SharedNames* names = nullptr);

// The text part of TEXT, ATTDEF and ATTRIB records, upright in world
// coordinates when the record's extrusion points down.
doc::Text read_text_properties(Groups groups);

// Verify (70 bit 4), preset (70 bit 8) and lock position (a non-zero 280
// after the tag that follows the "AcDbAttribute" marker) of ATTRIB and
// ATTDEF records.
doc::AttribModes read_attribute_extra_flags(Groups groups);

}  // namespace tessary::io
