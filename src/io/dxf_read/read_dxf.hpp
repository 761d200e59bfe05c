#pragma once
// A DXF file, ASCII or binary, in any supported code page, into a new
// drawing: the only way a drawing enters the system from DXF (a DWG file
// comes the same way, as binary DXF made in memory).

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "dxf/group_stream.hpp"
#include "io/imported_drawing.hpp"

namespace tessary::io {

// The new drawing with its reader warnings, or one line of error text: the
// group stream's error, or "no sections found". `group_limit` bounds the
// groups a file may hold.
std::expected<ImportedDrawing, std::string> read_dxf(std::string_view bytes,
                                                     uint64_t group_limit = dxf::MAX_DXF_GROUPS);

}  // namespace tessary::io
