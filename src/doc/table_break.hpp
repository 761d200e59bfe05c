#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geom/vec.hpp"

namespace tessary::doc {

enum class TableBreakDirection : uint8_t { Right = 0, Left = 1, Down = 2 };

// How a table is broken into parts.
struct TableBreak {
  bool enabled = false;
  TableBreakDirection direction = TableBreakDirection::Right;
  bool repeatTop = false;
  bool repeatBottom = false;
  double height = 0.0;              // height of a part
  std::vector<double> heights;      // heights of the first parts
  double spacing = 0.0;             // gap between parts
  std::vector<geom::Vec2> offsets;  // displacements of the parts
  bool operator==(const TableBreak&) const = default;
};

// The file a table's cells are filled from.
struct DataLink {
  std::string path;
  uint32_t startRow = 0;
  bool operator==(const DataLink&) const = default;
};

}  // namespace tessary::doc
