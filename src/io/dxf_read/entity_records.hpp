#pragma once
// A run of DXF entity records (an ENTITIES section, or the records of one
// block definition) turned into entities: the groups every entity shares,
// records that belong together (an INSERT with its ATTRIBs, a POLYLINE with
// its VERTEX records), handles, and the lookups later import steps need.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/entity.hpp"
#include "io/dxf_read/entity_record.hpp"
#include "io/dxf_read/import_context.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::doc {
struct Document;
}

namespace tessary::io {

// The entities of the records in record order. Records that cannot become
// entities are dropped; stray VERTEX and ATTRIB records, failed HATCHes and
// meshes without faces add one to `skipped` each. Every entity keeps the
// handle the file gives it unless the import has already placed one under
// that handle: that one, like an entity without a readable handle, takes the
// drawing's next handle (with a warning in the context).
std::vector<ConvertedEntity> convert_entity_records(const std::vector<DxfRecord>& records,
                                                    doc::Document& drawing,
                                                    DxfImportContext& context, uint64_t& skipped);

// The entity a LISP program builds from a type name (any case) and groups.
std::optional<ConvertedRecord> entity_from_dxf_groups(std::string_view type_name, Groups groups);

}  // namespace tessary::io
