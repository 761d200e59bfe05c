#pragma once
// Multi-line text as MTEXT records and the embedded MTEXT of multi-line
// attributes carry it.

#include <optional>
#include <string>
#include <string_view>

#include "doc/entity_text.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::io {

// The column data of an MTEXT record with the column width that its
// reference width may fall back on.
struct MTextColumnData {
  doc::MTextColumns columns;
  double width = 0.0;
};

// "^I" as a tab, "^J" as a line feed, "^ " as a caret; other carets stay.
std::string decode_caret_escapes(std::string_view text);
// The columns of the groups before the first 101; none unless a group 75
// reads 1 (static) or 2 (dynamic).
std::optional<MTextColumnData> read_mtext_columns(Groups groups);

// The multi-line text of a record's groups; `extrusion_z` below zero means
// the text is seen from below.
doc::MText read_mtext_record(Groups groups, double extrusion_z);

}  // namespace tessary::io
