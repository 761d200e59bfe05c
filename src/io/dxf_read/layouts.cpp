#include "io/dxf_read/layouts.hpp"

#include <algorithm>
#include <cmath>

#include "color/white_space.hpp"
#include "doc/document.hpp"
#include "doc/unicode_text.hpp"
#include "io/dxf_read/handle_text.hpp"

namespace tessary::io {
namespace {

// The position of the "AcDbLayout" marker, or none.
std::optional<size_t> layout_marker(Groups g) {
  for (size_t i = 0; i < g.size(); ++i)
    if (g[i].code == 100 && g[i].value.text_view() == "AcDbLayout") return i;
  return std::nullopt;
}

doc::PageSetup read_plot_settings(Groups g) {
  doc::PageSetup page;
  const auto accepted = [](const dxf::DxfGroup* v) {
    if (!v) return std::optional<double>();
    const double x = v->value.as_real();
    if (!std::isfinite(x) || x < 0.0 || x > 100000.0) return std::optional<double>();
    return std::optional<double>(x);
  };
  const auto w = accepted(first_group(g, 44));
  const auto h = accepted(first_group(g, 45));
  const bool size_taken = w && h && *w > 0.0 && *h > 0.0;
  if (size_taken) {
    page.widthMm = std::min(*w, *h);
    page.heightMm = std::max(*w, *h);
  }
  for (int i = 0; i < 4; ++i)
    if (const auto m = accepted(first_group(g, 40 + i))) page.marginsMm[size_t(i)] = *m;
  if (const auto* r = first_group(g, 73)) {
    const int64_t rot = r->value.as_int();
    const bool turned = rot == 1 || rot == 3;
    page.landscape = size_taken ? (turned != (*h < *w)) : turned;
  }
  if (const auto* paper = first_group(g, 4)) {
    page.paper = paper->value.to_text();
    std::replace(page.paper.begin(), page.paper.end(), '_', ' ');
  }
  if (const auto* device = first_group(g, 2)) {
    const std::string d(color::trim_white_space(device->value.to_text()));
    page.device = d.empty() || doc::ascii_iequals(d, "none_device") ? "None" : d;
  }
  if (const auto* flags = first_group(g, 70)) {
    const int64_t f = flags->value.as_int();
    page.showPlotStyles = f & 2;
    page.center = f & 4;
    page.lineweights = f & 128;
    const auto* type = first_group(g, 75);
    page.scaleToFit = (f & 16) && type && type->value.as_int() == 0;
  }
  const double num = group_real(g, 142), den = group_real(g, 143);
  const double ratio = den != 0.0 ? num / den : 0.0;
  if (num > 0.0 && den > 0.0 && std::isfinite(ratio) && ratio > 0.0) {
    page.scale = ratio;
  } else if (const double s = group_real(g, 147); s > 0.0 && std::isfinite(s)) {
    page.scale = s;
  }
  switch (group_int(g, 74, 3)) {
    case 0:
      page.plotArea = "display";
      break;
    case 1:
      page.plotArea = "extents";
      break;
    case 2:
      page.plotArea = "limits";
      break;
    case 4:
      page.plotArea = "window";
      break;
    default:
      page.plotArea = "layout";
      break;
  }
  page.plotStyleTable = group_text(g, 7);
  return page;
}

}  // namespace

LayoutItem read_layout_item(Groups groups) {
  LayoutItem item;
  const auto marker = layout_marker(groups);
  const Groups own = marker ? groups.subspan(*marker) : groups;
  item.name = group_text(own, 1);
  for (const auto& g : groups)
    if (g.code == 330) item.block_record = ascii_upper(g.value.to_text());
  item.tab_order = static_cast<int32_t>(static_cast<uint32_t>(group_int(own, 71) & 0xFFFFFFFF));
  if (marker) item.page_setup = read_plot_settings(groups.first(*marker));
  return item;
}

PaperSpaceMap create_layouts(doc::Document& drawing, std::vector<LayoutItem> items,
                             const DxfImportContext& context) {
  std::stable_sort(items.begin(), items.end(), [](const LayoutItem& a, const LayoutItem& b) {
    return a.tab_order < b.tab_order;
  });
  PaperSpaceMap map;
  for (auto& item : items) {
    if (doc::ascii_iequals(item.name, "Model")) continue;
    doc::DrawingLayout layout = doc::DrawingLayout::make(item.name, item.tab_order);
    layout.page_setup = std::move(item.page_setup);
    if (const std::string* block =
            DxfImportContext::find(context.block_record_names, item.block_record))
      map.by_block[ascii_upper(*block)] = layout.name;
    drawing.layouts.push_back(std::move(layout));
  }
  if (drawing.layouts.empty()) {
    drawing.layouts.push_back(doc::DrawingLayout::make("Layout1", 1));
    map.by_block["*PAPER_SPACE"] = "Layout1";
  }
  map.first_layout = drawing.layouts.front().name;
  return map;
}

}  // namespace tessary::io
