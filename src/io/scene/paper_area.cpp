#include "io/scene/paper_area.hpp"

#include <algorithm>
#include <cmath>

#include "color/unicode_text.hpp"

namespace tessary::io {

double drawing_mm_per_unit(const doc::Document& drawing) {
  const doc::HeaderValue* m = drawing.header.get("MEASUREMENT");
  return m != nullptr && m->as_int() == 1 ? 1.0 : 25.4;
}

std::optional<PaperArea> layout_paper_area(const doc::Document& drawing, std::string_view name) {
  const doc::DrawingLayout* layout = nullptr;
  for (const auto& l : drawing.layouts) {
    if (l.name == name) {
      layout = &l;
      break;
    }
  }
  if (layout == nullptr) {
    for (const auto& l : drawing.layouts) {
      if (color::ascii_iequals(l.name, name)) {
        layout = &l;
        break;
      }
    }
  }
  if (layout == nullptr) return std::nullopt;
  const doc::PageSetup& page = layout->page_setup;
  const double unit = drawing_mm_per_unit(drawing);
  auto side = [](double v, double fallback) {
    return std::isfinite(v) && v > 0 ? std::min(v, 100000.0) : fallback;
  };
  const double a = side(page.widthMm, 215.9);
  const double b = side(page.heightMm, 279.4);
  double width = page.landscape ? std::max(a, b) : std::min(a, b);
  double height = page.landscape ? std::min(a, b) : std::max(a, b);
  auto margin = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
  double left = margin(page.marginsMm[0]) / unit;
  double bottom = margin(page.marginsMm[1]) / unit;
  double right = margin(page.marginsMm[2]) / unit;
  double top = margin(page.marginsMm[3]) / unit;
  width /= unit;
  height /= unit;
  PaperArea area;
  area.size = {width, height};
  area.mm_per_unit = unit;
  if (left + right >= width || bottom + top >= height) {
    area.printable_min = {0, 0};
    area.printable_max = {width, height};
  } else {
    area.printable_min = {left, bottom};
    area.printable_max = {width - right, height - top};
  }
  return area;
}

}  // namespace tessary::io
