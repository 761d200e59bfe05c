#pragma once
// LAYOUT objects as the drawing's paper-space layouts with their plot
// settings, and the lookups that place paper-space entities.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "doc/layout.hpp"
#include "io/dxf_read/import_context.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::doc {
struct Document;
}

namespace tessary::io {

struct LayoutItem {
  std::string name;
  std::string block_record;  // the last 330, upper-case
  int32_t tab_order = 0;
  doc::PageSetup page_setup;
};

LayoutItem read_layout_item(Groups groups);

// Where paper-space entities go: upper-case block name -> layout name, and
// the name of the first layout.
struct PaperSpaceMap {
  std::unordered_map<std::string, std::string> by_block;
  std::string first_layout;
};

// The layouts of the items, sorted stably by tab order, the model layout
// left out; "Layout1" when none is left.
PaperSpaceMap create_layouts(doc::Document& drawing, std::vector<LayoutItem> items,
                             const DxfImportContext& context);

}  // namespace tessary::io
