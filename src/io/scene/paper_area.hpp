#pragma once
// A layout's paper and printable area in the drawing's paper units.

#include <optional>
#include <string_view>

#include "doc/document.hpp"
#include "io/scene/scene.hpp"

namespace tessary::io {

// 1 when MEASUREMENT reads as the integer 1 (millimetres), else 25.4.
double drawing_mm_per_unit(const doc::Document& drawing);

// The layout found by exact name, then ignoring ASCII case; none when there
// is no such layout.
std::optional<PaperArea> layout_paper_area(const doc::Document& drawing, std::string_view layout);

}  // namespace tessary::io
