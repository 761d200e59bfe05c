#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

using PointPair = std::pair<Vec3, Vec3>;  // a break: start (12) and end (13)

struct LeaderLine {
  std::optional<uint64_t> line_type_override;  // 340
  std::optional<uint64_t> arrowhead_override;  // 341
  std::vector<Vec3> points;                    // 10
  std::vector<PointPair> breaks;
  double arrowhead_size = 0.18;  // 40
  LineWeight line_weight;        // 171
  int32_t color = 0;             // 92
  int32_t line_index = 0;        // 91
  int32_t override_flags = 0;    // 93
  int32_t line_type_kind = 1;    // 170
};

struct LeaderRoot {
  std::vector<PointPair> breaks;
  std::vector<LeaderLine> lines;
  Vec3 connection_point;             // 10
  Vec3 dogleg_direction{1, 0, 0};    // 11
  double dogleg_length = 0.36;       // 40
  int32_t branch_index = 0;          // 90
  int32_t attachment_direction = 0;  // 271
  bool connection_point_set = true;  // 290
  bool dogleg_direction_set = true;  // 291
};

// The content data of a multileader (the "CONTEXT_DATA{" section).
struct MultiLeaderContext {
  std::vector<LeaderRoot> roots;
  double content_scale = 1.0;                                                              // 40
  Vec3 content_base_point;                                                                 // 10
  double text_height = 0.18;                                                               // 41
  double arrowhead_size = 0.18;                                                            // 140
  double landing_gap = 0.09;                                                               // 145
  std::optional<uint64_t> text_style;                                                      // 340
  std::string default_text;                                                                // 304
  Vec3 text_normal{0, 0, 1};                                                               // 11
  Vec3 text_location;                                                                      // 12
  Vec3 text_direction{1, 0, 0};                                                            // 13
  double text_rotation = 0.0;                                                              // 42
  double text_width = 0.0;                                                                 // 43
  double text_defined_height = 0.0;                                                        // 44
  double line_spacing_factor = 1.0;                                                        // 45
  int16_t line_spacing_style = 1;                                                          // 170
  Color text_color = Color::by_block();                                                    // 90
  int16_t text_attachment = 2;                                                             // 171
  int16_t flow_direction = 1;                                                              // 172
  Color background_color = Color::by_block();                                              // 91
  double background_scale = 1.5;                                                           // 141
  int32_t background_transparency = 0;                                                     // 92
  bool background_fill = false;                                                            // 291
  bool background_mask = false;                                                            // 292
  int16_t column_kind = 0;                                                                 // 173
  bool text_height_auto = false;                                                           // 293
  double column_width = 0.0;                                                               // 142
  double column_gutter = 0.0;                                                              // 143
  bool column_flow_reversed = false;                                                       // 294
  std::vector<double> column_sizes;                                                        // 144
  bool word_break = true;                                                                  // 295
  bool has_block = false;                                                                  // 296
  std::optional<uint64_t> block_content;                                                   // 341
  Vec3 block_normal{0, 0, 1};                                                              // 14
  Vec3 block_position;                                                                     // 15
  Vec3 block_scale{1, 1, 1};                                                               // 16
  double block_rotation = 0.0;                                                             // 46
  Color block_color = Color::by_block();                                                   // 93
  std::array<double, 16> block_transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // 47
  bool has_text = false;                                                                   // 290
  Vec3 plane_origin;                                                                       // 110
  Vec3 plane_x_direction{1, 0, 0};                                                         // 111
  Vec3 plane_y_direction{0, 1, 0};                                                         // 112
  bool plane_normal_reversed = false;                                                      // 297
  int16_t text_left_attachment = 2;                                                        // 174
  int16_t text_right_attachment = 2;                                                       // 175
  int16_t text_alignment = 0;                                                              // 176
  int16_t block_connection = 0;                                                            // 177
  int16_t text_top_attachment = 9;                                                         // 272
  int16_t text_bottom_attachment = 9;                                                      // 273
};

struct BlockAttributeValue {
  uint64_t definition = 0;  // 330
  int16_t index = 0;        // 177
  double width = 0.0;       // 44
  std::string text;         // 302
};

// MULTILEADER: leader lines under roots, with text or block content.
struct MultiLeader final : EntityBase {
  MultiLeaderContext context;
  std::optional<uint64_t> style;                // 340
  std::optional<uint64_t> leader_line_type;     // 341
  std::optional<uint64_t> arrowhead;            // 342
  std::optional<uint64_t> text_style;           // 343
  std::optional<uint64_t> block_content;        // 344
  int32_t property_override_flags = 0;          // 90
  int16_t leader_type = 1;                      // 170
  LineWeight leader_line_weight;                // 171
  int16_t content_kind = 2;                     // 172
  int16_t text_left_attachment = 2;             // 173
  int16_t text_angle_kind = 1;                  // 174
  int16_t text_alignment = 0;                   // 175
  int16_t block_connection = 0;                 // 178
  int16_t text_attachment_direction = 2;        // 179 (kept as read)
  Color leader_line_color = Color::by_block();  // 91
  int32_t text_color_flags = 2;                 // 95
  int32_t version = 2;                          // 270
  int16_t text_top_attachment = 9;              // 272
  int16_t text_bottom_attachment = 9;           // 273
  bool landing_enabled = true;                  // 290
  bool dogleg_enabled = true;                   // 291
  bool text_frame = false;                      // 292
  bool block_scale_override = false;            // 293
  bool text_direction_negative = false;         // 294
  bool extend_to_text = false;                  // 295
  double dogleg_length = 0.36;                  // 41
  double arrowhead_size = 0.18;                 // 42
  double third_override_length = 0.18;          // 44
  double text_override_length = 0.0;            // 43
  double scale_factor = 1.0;                    // 45
  std::vector<BlockAttributeValue> block_attributes;

  static MultiLeader make() { return {}; }

  // From the content base point and every leader line point; connection
  // points, breaks and the text are not measured.
  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return "MULTILEADER"; }
  void transform(const Matrix4& m) override;
};

void transform_multileader(MultiLeader& leader, const Matrix4& m);

}  // namespace velkarin
