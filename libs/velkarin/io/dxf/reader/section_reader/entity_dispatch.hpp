#pragma once
// The one dispatch table of entity records, shared by the ENTITIES and BLOCKS
// sections: record name (exact, case kept) to reader. A row without a reader
// names a kind whose reader has not arrived: its records are kept as read
// (an UNKNOWN entity holding every group), without the note that an
// unsupported name gets. Adding a kind is one row in entity_dispatch.cpp.

#include <expected>
#include <optional>
#include <string_view>

#include "velkarin/io/dxf/reader/section_reader/entity_readers.hpp"

namespace velkarin {

struct Document;

using EntityRecordReader = EntityRecordResult (*)(DxfPairReader&, const EntityRecordContext&);

struct EntityReaderRow {
  std::string_view name;
  EntityRecordReader read = nullptr;
};

// The row of an exact record name, or null.
const EntityReaderRow* find_entity_reader(std::string_view name);

// The class name of the six names read as generic entities ("WALL",
// "MCSDBOBJECT", "NOTEPOSITION", "SPDSLEVELMARK", "SPDSRELATIONMARK",
// "ACAD_PROXY_ENTITY_WRAPPER", compared upper-cased), or none.
std::optional<std::string_view> generic_entity_class(std::string_view name);

// Reads one entity record whose group 0 (the name) has been consumed: by its
// row; else as a generic entity; a stray "SEQEND" is skipped (none); any
// other name becomes an UNKNOWN entity with the document note "Entity not
// supported, read as UnknownEntity: {name}".
EntityRecordResult read_entity_record(DxfPairReader& reader, std::string_view name,
                                      Document& document);

// A generic entity: common data while no subclass or "AcDbEntity" is
// current; layer, colour and lineweight under any subclass; every other group
// kept typed with its subclass marker.
EntityRecordResult read_dxf_generic_entity(DxfPairReader& reader, std::string_view name,
                                           std::string_view class_name);

}  // namespace velkarin
