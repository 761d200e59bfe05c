#pragma once

#include <string>
#include <vector>

#include "doc/cell_style.hpp"

namespace tessary::doc {

struct TableStyle {
  std::string name;
  double textHeight = 0.18;
  double margin = 0.06;  // cell margin
  bool title = true;     // tables of this style start with a title row
  bool header = true;    // and then a header row
  std::vector<CellStyle> cellStyles;

  static TableStyle standard() {
    TableStyle s;
    s.name = "Standard";
    return s;
  }

  bool operator==(const TableStyle&) const = default;
};

}  // namespace tessary::doc
