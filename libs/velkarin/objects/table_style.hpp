#pragma once
// TABLESTYLE and its cell styles, at the defaults a new drawing and the
// readers start from.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/entities/style_values.hpp"

namespace velkarin {

struct TableCellBorder {
  double double_line_spacing = 0.0;
  LineWeight line_weight = LineWeight::by_block();
  Color color = Color::by_block();
  uint32_t override_flags = 0;
  uint16_t border_type = 1;
  uint8_t flag = 0;  // stored inverted: writers write 1 minus it
  bool operator==(const TableCellBorder&) const = default;
};

struct TableCellStyle {
  std::optional<uint64_t> text_style;
  std::string text_style_name = "Standard";
  std::string format;
  std::array<TableCellBorder, 6> borders{};
  double text_height = 0.18;
  Color text_color = Color::by_block();
  Color fill_color = Color::index(7);
  uint32_t data_type = 512;
  uint32_t unit_type = 0;
  uint16_t alignment = 5;
  bool fill_enabled = false;

  static TableCellStyle make() { return {}; }
  bool operator==(const TableCellStyle&) const = default;
};

// The later (R2010 and later) form of a cell style, carried as read.
struct TableCellStyleRecord {
  std::vector<uint8_t> data;
  bool operator==(const TableCellStyleRecord&) const = default;
};

struct TableStyle {
  TableCellStyle data_cell;
  TableCellStyle header_cell;
  TableCellStyle title_cell;
  std::string description;
  std::string second_text;
  std::vector<TableCellStyle> additional_cell_styles;
  std::optional<TableCellStyleRecord> later_cell_style1;
  std::optional<TableCellStyleRecord> later_cell_style2;
  uint64_t handle = 0;
  uint64_t owner = 0;
  double horizontal_margin = 0.06;
  double vertical_margin = 0.06;
  uint64_t template_reference = 0;
  uint32_t value1 = 8;
  uint32_t value2 = 101;
  uint32_t flow_direction = 0;
  uint16_t flags = 0;
  bool title_suppressed = false;
  bool header_suppressed = false;
  uint8_t byte1 = 0;
  uint8_t byte2 = 0;

  static TableStyle make(std::string description);
  // Points the text style of the data, header and title cells at one record.
  void set_text_style(const std::string& name, bool present, uint64_t handle);
  bool operator==(const TableStyle&) const = default;
};

}  // namespace velkarin
