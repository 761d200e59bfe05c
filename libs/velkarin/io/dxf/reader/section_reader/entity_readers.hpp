#pragma once
// The per-kind entity readers that the ENTITIES and BLOCKS sections share.
// Each takes the stream right after the record's group 0, reads the record's
// groups up to the next group 0 (given back with push_back) or the end of the
// input, and gives the entity, no entity (a record that yields none), or the
// stream's error. They are reached through the dispatch table of
// entity_dispatch.hpp; a new reader is declared here and gets its row there.

#include <expected>
#include <optional>
#include <string_view>

#include "velkarin/dwg_version.hpp"
#include "velkarin/entities/entity_type.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dxf/reader/pair_reader.hpp"

namespace velkarin {

// What a reader may need beyond the stream.
struct EntityRecordContext {
  std::string_view name;                    // the record name as it stood
  DwgVersion version = DwgVersion::AC1032;  // the document's file version
};

using EntityRecordResult = std::expected<std::optional<EntityType>, Error>;

// SOLID and TRACE: four corners (10-13), thickness (39), normal (210). A
// fourth corner the record leaves out is a copy of the third. The trace flag
// stays off; the TRACE row of the dispatch sets it.
std::expected<Solid, Error> read_dxf_solid(DxfPairReader& reader);

}  // namespace velkarin
