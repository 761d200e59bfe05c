#pragma once
// The plot-settings record the DWG builder starts a PLOTSETTINGS object from.

#include <string_view>

#include "velkarin/objects/layout.hpp"

namespace velkarin {

// The named page setup: window plot type (4), custom scale 1:1, shade plot
// resolution level 2 at 300 dots per inch, every margin and corner 0.
inline PlotSettings make_plot_settings(std::string_view page_setup_name) {
  PlotSettings s;
  s.page_setup_name = std::string(page_setup_name);
  s.print_scale_numerator = 1.0;
  s.print_scale_denominator = 1.0;
  s.scale_factor = 1.0;
  s.plot_type = 4;
  s.shade_plot_resolution = 2;
  s.shade_plot_custom_dpi = 300;
  return s;
}

}  // namespace velkarin
