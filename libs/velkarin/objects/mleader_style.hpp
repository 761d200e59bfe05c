#pragma once
// MLEADERSTYLE with the defaults the readers start from.

#include <cstdint>
#include <optional>
#include <string>

#include "velkarin/entities/style_values.hpp"

namespace velkarin {

struct MultiLeaderStyle {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::optional<uint64_t> leader_line_type;  // 340
  std::optional<uint64_t> arrow_head;        // 341
  std::optional<uint64_t> text_style;        // 342
  std::optional<uint64_t> block_content;     // 343
  std::string name;                          // 3
  std::string description;
  std::string default_text;                                // 300
  double dogleg_length = 0.36;                             // 43
  double landing_gap = 0.09;                               // 42
  double arrow_head_size = 0.18;                           // 44
  double text_height = 0.18;                               // 45
  double block_content_rotation = 0.0;                     // 141
  double block_content_scale_x = 1.0;                      // 47
  double block_content_scale_y = 1.0;                      // 49
  double block_content_scale_z = 1.0;                      // 140
  double overall_scale = 1.0;                              // 142
  double align_space = 0.0;                                // 46
  double break_gap_size = 0.125;                           // 143
  double first_segment_angle = 0.0;                        // 40
  double second_segment_angle = 0.0;                       // 41
  LineWeight leader_line_weight = LineWeight::by_block();  // 92
  Color leader_line_color = Color::by_block();             // 91
  Color text_color = Color::by_block();                    // 93
  Color block_content_color = Color::by_block();           // 94
  int32_t max_leader_points = 2;                           // 90
  int16_t text_attachment_direction = 0;
  int16_t block_content_connection = 0;  // 177
  int16_t draw_leader_order = 0;         // 172
  int16_t draw_mleader_order = 0;        // 171
  int16_t leader_line_kind = 1;          // 173
  int16_t text_angle_kind = 1;           // 175
  int16_t text_alignment = 0;            // 176
  int16_t content_kind = 2;              // 170
  int16_t text_left_attachment = 1;      // 174
  int16_t text_right_attachment = 1;     // 178
  int16_t text_bottom_attachment = 0;
  int16_t text_top_attachment = 4;
  bool landing_enabled = true;                  // 290
  bool dogleg_enabled = true;                   // 291
  bool frame_text = false;                      // 292
  bool text_direction_negative = false;         // 297
  bool block_content_scale_enabled = false;     // 293
  bool block_content_rotation_enabled = false;  // 294
  bool annotative = false;                      // 296
  bool property_overridden = false;             // 295
  bool further_switch = false;

  static MultiLeaderStyle make(std::string name) {
    MultiLeaderStyle s;
    s.name = std::move(name);
    return s;
  }
  bool operator==(const MultiLeaderStyle&) const = default;
};

}  // namespace velkarin
