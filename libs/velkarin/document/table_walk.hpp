#pragma once
// Visits the ten tables of a document in the table walk order: layers, line
// types, text styles, dimension styles, applications, views, viewports, UCSs,
// VX records, block records. The visitor gets the member name and the table.

#include <string_view>

#include "velkarin/document/document.hpp"

namespace velkarin {

template <typename Doc, typename F>
void for_each_table(Doc& doc, F&& f) {
  f(std::string_view("layers"), doc.layers);
  f(std::string_view("line_types"), doc.line_types);
  f(std::string_view("text_styles"), doc.text_styles);
  f(std::string_view("dim_styles"), doc.dim_styles);
  f(std::string_view("app_ids"), doc.app_ids);
  f(std::string_view("views"), doc.views);
  f(std::string_view("vports"), doc.vports);
  f(std::string_view("ucss"), doc.ucss);
  f(std::string_view("vx_table"), doc.vx_table);
  f(std::string_view("block_records"), doc.block_records);
}

}  // namespace velkarin
