#include "doc/document.hpp"
#include "doc/gdt_frame.hpp"

#include <cmath>

namespace tessary::doc {

namespace {
bool is_positive_finite(double v) { return std::isfinite(v) && v > 0.0; }
}  // namespace

GdtFrameMetrics GdtFrame::text_metrics(std::string_view dim_style, const Document& drawing) {
  const DimStyle* found = drawing.dim_style_by_name(dim_style);
  const DimStyle style = found ? *found : DimStyle::standard();
  const double dimscale = drawing.header.get_real_or("DIMSCALE", 1.0);
  double scale = 1.0;
  if (is_positive_finite(style.scale)) {
    scale = style.scale;
  } else if (is_positive_finite(dimscale)) {
    scale = dimscale;
  }
  // A text style with a fixed height wins, unscaled.
  const TextStyle* text_style = drawing.text_style_by_name(style.textStyle);
  double height = (text_style && is_positive_finite(text_style->height)) ? text_style->height
                                                                         : style.textHeight * scale;
  if (!is_positive_finite(height)) height = 0.18;
  return {height, style.textGap * scale};
}

}  // namespace tessary::doc
