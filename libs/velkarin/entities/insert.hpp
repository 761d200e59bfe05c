#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velkarin/entities/attribute.hpp"
#include "velkarin/entities/entity.hpp"

namespace velkarin {

// INSERT and MINSERT: a block reference at an OCS insertion point, with its
// attributes.
struct Insert final : EntityBase {
  std::string block_name;     // 2
  uint64_t block_record = 0;  // the referenced block record's handle
  Vec3 insertion;             // 10, 20, 30 (OCS)
  Vec3 scale{1, 1, 1};        // 41, 42, 43
  double rotation = 0.0;      // 50, radians
  Vec3 normal{0, 0, 1};       // 210
  std::vector<Attribute> attributes;
  uint16_t column_count = 1;    // 70
  uint16_t row_count = 1;       // 71
  double column_spacing = 0.0;  // 44
  double row_spacing = 0.0;     // 45

  bool is_multiple() const { return column_count > 1 || row_count > 1; }

  // The insertion point alone, mapped to world (the block's contents are not
  // known to the entity).
  BoundingBox bounding_box() const override {
    return BoundingBox::at(OcsFrame::of(normal).to_world(insertion));
  }
  void translate(const Vec3& v) override;
  std::string_view type_name() const override { return is_multiple() ? "MINSERT" : "INSERT"; }
  void transform(const Matrix4& m) override;
};

}  // namespace velkarin
