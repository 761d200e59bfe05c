#pragma once
// LAYOUT and PLOTSETTINGS objects: a layout is plot settings plus the tab,
// limits, extents and UCS of one model or paper space.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/dxf_group.hpp"
#include "velkarin/geometry.hpp"

namespace velkarin {

struct PlotSettings {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  std::string page_setup_name;
  std::string plot_device;
  std::string paper_size;
  std::string plot_view_name;
  std::string plot_style_table;
  double margin_left = 0.0, margin_bottom = 0.0, margin_right = 0.0, margin_top = 0.0;
  double paper_width = 0.0, paper_height = 0.0;
  double plot_origin_x = 0.0, plot_origin_y = 0.0;
  double window_min_x = 0.0, window_min_y = 0.0, window_max_x = 0.0, window_max_y = 0.0;
  double print_scale_numerator = 1.0, print_scale_denominator = 1.0;
  double scale_factor = 1.0;
  double paper_image_origin_x = 0.0, paper_image_origin_y = 0.0;
  // The sixteen bits of group 70: 1 viewport borders, 2 show plot styles,
  // 4 centred, 8 hidden, 16 standard scale, 32 plot styles, 64 scale
  // lineweights, 128 print lineweights, 512 viewports first, 1024 model type,
  // 2048 update paper, 4096 zoom to paper, 8192 initialising, 16384 previous
  // plot initialising; 256 and 32768 kept as read.
  int32_t flags = 0;
  int16_t paper_units = 0;
  int16_t plot_rotation = 0;
  int16_t plot_type = 5;
  int16_t standard_scale_type = 0;
  int16_t shade_plot_mode = 0;
  int16_t shade_plot_resolution = 0;
  int16_t shade_plot_custom_dpi = 300;
  uint64_t plot_settings_reference = 0;  // stored before the shade plot
  uint64_t shade_plot = 0;               // DXF group 333
  bool operator==(const PlotSettings&) const = default;
};

struct Layout {
  PlotSettings plot;  // handle, owner, reactors and extension dictionary live here
  std::string name;
  int16_t layout_flags = 0;
  int32_t tab_order = 0;
  std::array<double, 2> limits_min{0.0, 0.0};
  std::array<double, 2> limits_max{0.0, 0.0};
  Vec3 insertion_base{};
  Vec3 extents_min{};
  Vec3 extents_max{12.0, 9.0, 0.0};
  double elevation = 0.0;
  Vec3 ucs_origin{};
  Vec3 ucs_x_axis{1.0, 0.0, 0.0};
  Vec3 ucs_y_axis{0.0, 1.0, 0.0};
  int16_t ucs_ortho_type = 0;
  uint64_t block_record = 0;          // DXF group 330 of AcDbLayout
  uint64_t last_active_viewport = 0;  // 331
  uint64_t base_ucs = 0;              // 346
  uint64_t named_ucs = 0;             // 345
  std::vector<uint64_t> viewports;
  std::vector<RawGroup> raw_groups;  // kept for round trip

  // The model layout of a new drawing (named "Model", tab 0, flags 1).
  static Layout model(uint64_t handle, uint64_t owner, uint64_t block_record);
  bool operator==(const Layout&) const = default;
};

}  // namespace velkarin
