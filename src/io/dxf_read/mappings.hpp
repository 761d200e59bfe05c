#pragma once
// List-to-list mappings of the DXF reader and the export code: groups kept
// as code and text, leader vertices, table rows, one record's geometry as
// several entities, and the point and reference lists of SVG and PDF.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doc/entity_unknown.hpp"
#include "geom/vec.hpp"
#include "io/dxf_read/import_context.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::doc {
struct Document;
}

namespace tessary::io {

// Every group as (code, text), at most `limit`.
std::vector<doc::RawTag> groups_as_text(Groups groups,
                                        std::optional<uint64_t> limit = std::nullopt);
std::vector<geom::Point3> leader_vertices(const std::vector<geom::Vec2>& points);
// Consecutive runs of `columns` cells; the caller brings the cells to rows
// times columns first.
template <class Cell>
std::vector<std::vector<Cell>> table_rows(const std::vector<Cell>& cells, size_t columns) {
  std::vector<std::vector<Cell>> rows;
  if (columns == 0) return rows;
  for (size_t i = 0; i + columns <= cells.size(); i += columns)
    rows.emplace_back(cells.begin() + long(i), cells.begin() + long(i + columns));
  return rows;
}
// One entity per geometry, each with a copy of the properties and a new
// handle from the drawing's counter, so their handles are consecutive.
std::vector<ConvertedEntity> entities_from_geometry(std::vector<doc::EntityKind> geometries,
                                                    const doc::EntityProps& props,
                                                    const std::optional<std::string>& owner,
                                                    bool paper_space, doc::Document& drawing);

// An SVG transform (a, b, c, d, e, f): (x, y) -> (ax + cy + e, bx + dy + f).
using SvgTransform = std::array<double, 6>;
// The points through the transform on top of the stack (none: unchanged).
std::vector<geom::Vec2> svg_transform_points(const std::vector<geom::Vec2>& points,
                                             const std::vector<SvgTransform>& stack);
// ((p - origin) * scale + offset) * factor, for x and y alike.
std::vector<geom::Vec2> page_points(const std::vector<geom::Vec2>& points, geom::Vec2 origin,
                                    geom::Vec2 offset, double scale, double factor);
// "3 0 R 7 0 R 12 0 R".
std::string pdf_reference_list(const std::vector<uint64_t>& numbers);

// The drawing's next handle, then the counter moves on (it stays at the
// largest 64-bit value instead of wrapping).
doc::Handle take_document_handle(doc::Document& drawing);

}  // namespace tessary::io
