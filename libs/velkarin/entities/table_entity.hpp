#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"

namespace velkarin {

struct TableCell {
  std::string text;
  int32_t flags = 0;
};

struct TableRow {
  double height = 0.0;  // 141
  std::vector<TableCell> cells;
};

struct TableColumn {
  double width = 0.0;  // 142
};

// ACAD_TABLE: a grid of rows and columns placed at an insertion point; the
// columns run along the horizontal direction, the rows along h × n.
struct TableEntity final : EntityBase {
  std::optional<uint64_t> table_style;   // 342
  std::optional<uint64_t> owning_block;  // 343
  std::string block_name;                // 2
  std::vector<TableRow> rows;            // 91
  std::vector<TableColumn> columns;      // 92
  Vec3 insertion;                        // 10
  Vec3 horizontal_direction{1, 0, 0};    // 11
  Vec3 normal{0, 0, 1};                  // 210
  int32_t value_flag = 0;                // 90
  int32_t version = 0;                   // 280

  BoundingBox bounding_box() const override;
  void translate(const Vec3& v) override { insertion += v; }
  std::string_view type_name() const override { return "ACAD_TABLE"; }
  void transform(const Matrix4& m) override;
};

void transform_table_entity(TableEntity& table, const Matrix4& m);

}  // namespace velkarin
