#pragma once
// The records of the ten symbol tables. Each has a name and a handle (0 until
// the document gives it one); the rest are the fields the library's document
// operations and writers use, at the values a new record starts from.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/entities/style_values.hpp"
#include "velkarin/geometry.hpp"

namespace velkarin {

struct Layer {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  Color color = Color::index(7);
  std::optional<std::string> color_name;
  std::optional<uint64_t> book_color;
  std::string line_type = "Continuous";
  LineWeight line_weight = LineWeight::default_weight();
  bool plottable = true;
  std::optional<Transparency> transparency;
  uint64_t material = 0;
  uint64_t plot_style = 0;

  static Layer make(std::string name) {
    Layer layer;
    layer.name = std::move(name);
    return layer;
  }
};

// The embedded text or shape of a complex line-type element.
struct LineTypeEmbedded {
  std::optional<std::string> text;
  uint8_t flags = 0;  // DXF group 74
  bool absolute_rotation = false;
  int16_t shape_number = 0;
  uint64_t style = 0;
  double scale = 1.0;
  double rotation = 0.0;
  Vec3 offset{};
};

struct LineTypeElement {
  double length = 0.0;
  LineTypeEmbedded embedded;

  // The group-74 value (low byte): bit 0 is absolute rotation; bit 2 (a shape)
  // drops any text; bit 1 (a text) gives an element without one an empty text.
  void set_flags(int32_t value);
};

struct LineType {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  std::string description;
  std::vector<LineTypeElement> elements;
  double pattern_length = 0.0;
  uint8_t alignment = 65;  // 'A'
};

struct TextStyle {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  std::string font_file = "txt";
  std::string big_font_file;
  std::string font_family;
  double fixed_height = 0.0;
  double width_factor = 1.0;
  double oblique_angle = 0.0;
  double last_height = 2.5;
  int32_t font_flags = 34;
  uint8_t generation_flags = 0;
};

struct BlockRecord {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  std::vector<uint64_t> entities;  // owned entities in order
  uint64_t block_begin = 0;
  uint64_t block_end = 0;
  uint64_t layout = 0;
  bool explodable = true;
  bool scale_uniformly = false;
  int16_t insertion_units = 0;
};

struct DimStyle {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  std::optional<uint64_t> text_style;  // DIMTXSTY reference
};

struct AppId {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
};

struct View {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  std::optional<uint64_t> background;
  std::optional<uint64_t> live_section;
  std::optional<uint64_t> visual_style;
  std::optional<uint64_t> sun;
};

struct VPort {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  std::optional<uint64_t> background;
  std::optional<uint64_t> visual_style;
  std::optional<uint64_t> sun;
};

struct Ucs {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  Vec3 origin{};
  Vec3 x_axis{1.0, 0.0, 0.0};
  Vec3 y_axis{0.0, 1.0, 0.0};
};

// Viewport-entity header (R13 to R2000 files).
struct VxRecord {
  std::string name;
  uint64_t handle = 0;
  int16_t flags = 0;
  uint64_t viewport = 0;
};

}  // namespace velkarin
