#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doc/table_break.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

struct TableCell {
  std::string text;
  // Rows and columns spanned by the merged block whose top-left cell this
  // is; a zero count or 1 by 1 is no merge.
  std::optional<std::pair<uint32_t, uint32_t>> merged;
  std::string style;  // "" takes the title, header or data style by row
  std::optional<std::string> formula;
  std::optional<double> textHeight;
  bool operator==(const TableCell&) const = default;
};

struct Table {
  geom::Point3 insert;
  std::vector<double> colWidths;
  std::vector<double> rowHeights;
  std::vector<std::vector<TableCell>> cells;  // rows of cells
  std::string style = "Standard";
  double textHeight = 0.0;
  bool title = false;
  bool header = false;
  std::vector<std::string> rowStyles;
  std::optional<TableBreak> breaks;
  std::optional<DataLink> dataLink;
  bool operator==(const Table&) const = default;
};

}  // namespace tessary::doc
