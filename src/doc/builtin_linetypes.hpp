#pragma once
// The library of 19 named linetypes the program carries besides the three
// every drawing holds. The patterns are in inches; a metric drawing uses
// them scaled by 25.4.

#include <vector>

#include "doc/document.hpp"
#include "doc/linetype.hpp"

namespace tessary::doc {

// The library in its fixed order, BORDER first and ZIGZAG last.
std::vector<Linetype> builtin_linetypes();
// The library for a drawing: lengths and offsets (and the scale of text
// elements) times 25.4 when MEASUREMENT reads as the integer 1.
std::vector<Linetype> builtin_linetypes_for(const Document& drawing);

}  // namespace tessary::doc
