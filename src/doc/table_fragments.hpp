#pragma once
// The layout of a broken table: its rows distributed over fragments of
// limited height placed side by side or one below the other, with the box,
// the cell under a point and the grips that follow from it.

#include "doc/entity_table.hpp"
#include "geom/extents.hpp"
#include "geom/vec.hpp"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace tessary::doc {

struct TableFragment {
  std::vector<std::size_t> rows;  // row indices from the top of the fragment
  geom::Vec2 origin;              // top-left corner
  bool operator==(const TableFragment&) const = default;
};

// Never empty. At most 10000 rows take part and at most 1000 fragments are
// made, whatever the record holds.
std::vector<TableFragment> fragments(const Table& table);

// The box of all fragments; the empty box when nothing is finite.
geom::Extents extents(const Table& table);

// (row, column) of the cell that holds the point; none outside the table.
std::optional<std::pair<std::size_t, std::size_t>> cell_at(const Table& table, double x, double y);

// The insertion point, then the origin of every later fragment when the
// table is broken.
std::vector<geom::Vec2> grip_points(const Table& table);

}  // namespace tessary::doc
