#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

// VIEWPORT: a paper-space window onto model space.
struct Viewport final : EntityBase {
  Vec3 centre;                            // 10, 20, 30 (paper space)
  double width = 0.0;                     // 40
  double height = 0.0;                    // 41
  int16_t status = 0;                     // 68
  int16_t id = 0;                         // 69
  Vec3 view_centre;                       // 12, 22 (display coordinates)
  Vec3 snap_base;                         // 13, 23
  Vec3 snap_spacing;                      // 14, 24
  Vec3 grid_spacing;                      // 15, 25
  Vec3 view_direction{0, 0, 1};           // 16, 26, 36
  Vec3 view_target;                       // 17, 27, 37
  double lens_length = 0.0;               // 42
  double front_clip = 0.0;                // 43
  double back_clip = 0.0;                 // 44
  double view_height = 0.0;               // 45
  double snap_angle = 0.0;                // 50
  double twist_angle = 0.0;               // 51
  int16_t circle_zoom = 0;                // 72
  std::vector<uint64_t> frozen_layers;    // 331
  int32_t flags = 0;                      // 90
  std::optional<uint64_t> clip_boundary;  // 340
  std::string sheet_name;                 // 1
  uint8_t render_mode = 0;                // 281
  bool ucs_per_viewport = false;          // 71
  Vec3 ucs_origin;                        // 110
  Vec3 ucs_x_axis{1, 0, 0};               // 111
  Vec3 ucs_y_axis{0, 1, 0};               // 112
  int16_t ucs_ortho_type = 0;             // 79
  double elevation = 0.0;                 // 146
  int16_t shade_plot_mode = 0;            // 170
  std::optional<uint64_t> visual_style;   // 348

  // The paper-space rectangle around the centre.
  BoundingBox bounding_box() const override {
    return {{centre.x - width / 2, centre.y - height / 2, centre.z},
            {centre.x + width / 2, centre.y + height / 2, centre.z}};
  }
  void translate(const Vec3& v) override { centre += v; }
  std::string_view type_name() const override { return "VIEWPORT"; }
  // The window moves and scales on the sheet by the image of the unit x
  // vector; its view and UCS turn with the matrix. View height, twist, lens
  // and the display-coordinate fields stay.
  void transform(const Matrix4& m) override {
    centre = m.transform_point(centre);
    const double k = m.x_axis_scale();
    width *= k;
    height *= k;
    view_direction = m.transform_direction(view_direction);
    view_target = m.transform_point(view_target);
    ucs_origin = m.transform_point(ucs_origin);
    ucs_x_axis = m.transform_direction(ucs_x_axis);
    ucs_y_axis = m.transform_direction(ucs_y_axis);
  }
};

}  // namespace velkarin
