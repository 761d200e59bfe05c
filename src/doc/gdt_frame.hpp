#pragma once
// A geometric tolerance frame: its text parsed into rows and cells.

#include "doc/frame_text.hpp"

#include <string_view>
#include <vector>

namespace tessary::doc {

struct GdtFrame {
    // Parses a frame text into rows of cells. Empty cells and rows are kept;
    // the layout drops them. Never fails: unknown codes become text.
    static std::vector<FrameRow> parse_text(std::string_view text);
};

}  // namespace tessary::doc
