#include "velkarin/objects/table_style.hpp"

namespace velkarin {

TableStyle TableStyle::make(std::string description) {
  TableStyle s;
  s.description = std::move(description);
  s.header_cell.text_height = 0.25;
  s.header_cell.alignment = 2;
  s.title_cell.text_height = 0.25;
  s.title_cell.alignment = 2;
  return s;
}

void TableStyle::set_text_style(const std::string& name, bool present, uint64_t handle) {
  for (TableCellStyle* cell : {&data_cell, &header_cell, &title_cell}) {
    cell->text_style_name = name;
    cell->text_style = present ? std::optional<uint64_t>(handle) : std::nullopt;
  }
}

}  // namespace velkarin
