#pragma once
// Shared rules of table cell styles: the standard style names, the default
// "Data" style, the clean-up of a style read from a file or a JSON form, and
// the display text of a number under a style's data format.

#include "doc/cell_style.hpp"

#include <string>
#include <string_view>

namespace tessary::doc {

// "data", "title" or "header" in any ASCII case; no trimming.
bool cell_style_is_standard_name(std::string_view name);

// The "Data" style a table falls back to.
CellStyle cell_style_data_default();

// Heights, margins, alignment and precision brought into range; the name
// trimmed and cut to 255 characters; a blank text style becomes "Standard".
CellStyle normalize(CellStyle style);

// "#NUM" for a value that is not finite; otherwise by the style's format:
// fixed decimals, a percentage, or (general and text) decimals with
// trailing zeros dropped.
std::string format_number(const CellStyle& style, double value);

}  // namespace tessary::doc
