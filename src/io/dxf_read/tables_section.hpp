#pragma once
// The TABLES section of a DXF file into the drawing's named records: layers,
// linetypes, text styles, views, coordinate systems, viewport
// configurations and dimension styles; and the handle-to-name maps through
// which later sections resolve the handles they refer by.

#include "io/dxf_read/import_context.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::doc {
struct Document;
}

namespace tessary::io {

void read_tables_section(Groups groups, doc::Document& drawing, DxfImportContext& context);

// One VPORT record as a tile of the viewport configuration of its name.
void store_vport_record(doc::Document& drawing, Groups groups);

}  // namespace tessary::io
