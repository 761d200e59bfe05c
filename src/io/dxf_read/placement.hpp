#pragma once
// Where every converted entity goes: model space, a layout's paper space or
// a block definition; which block definitions the drawing receives; and the
// draw orders of SORTENTSTABLE objects.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "doc/entity_space.hpp"
#include "io/dxf_read/import_context.hpp"
#include "io/dxf_read/layouts.hpp"
#include "io/dxf_read/object_collection.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::doc {
struct Document;
}

namespace tessary::io {

inline constexpr std::array<std::string_view, 20> BUILTIN_ARROWHEAD_BLOCKS{
    "_ClosedFilled", "_ClosedBlank", "_Closed",     "_Dot",      "_DotSmall",
    "_DotBlank",     "_Oblique",     "_ArchTick",   "_Open",     "_Open90",
    "_Open30",       "_Origin",      "_Origin2",    "_Small",    "_BoxFilled",
    "_BoxBlank",     "_DatumFilled", "_DatumBlank", "_Integral", "_None"};

struct BlockItem {
  std::string name;
  std::string description;
  geom::Point3 base;
  std::vector<ConvertedEntity> entities;
  uint8_t xref_flags = 0;  // 4 external reference, 8 overlay
};

// The BLOCK ... ENDBLK ranges of one BLOCKS section with their entities
// converted; returns the number of records skipped.
uint64_t collect_blocks(Groups section, doc::Document& drawing, DxfImportContext& context,
                        std::vector<BlockItem>& blocks);

// Model-space and paper-space blocks go to their spaces; the others become
// the drawing's block definitions.
void place_blocks(std::vector<BlockItem> blocks, doc::Document& drawing, DxfImportContext& context,
                  const PaperSpaceMap& paper);

// The entities of the ENTITIES sections into model space or a paper space.
void place_entities(std::vector<ConvertedEntity> entities, doc::Document& drawing,
                    const DxfImportContext& context, const PaperSpaceMap& paper);

// Reorders each space that a sort table names.
void apply_draw_orders(const std::vector<SortTable>& tables, doc::Document& drawing,
                       const DxfImportContext& context, const PaperSpaceMap& paper);

// Reorders a space by sort key (the sort handle the map gives an entity,
// else its own handle), equal keys keeping their order.
void apply_sort_handles(doc::EntitySpace& space,
                        const std::unordered_map<uint64_t, uint64_t>& sort_handles);

}  // namespace tessary::io
