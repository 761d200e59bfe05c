#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doc/entity_attrib.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// A block reference, optionally a rectangular array of the block.
struct Insert {
  std::string block;
  geom::Point3 insert;
  geom::Point3 scale{1.0, 1.0, 1.0};
  double rotation = 0.0;  // radians
  std::vector<Attrib> attribs;
  uint32_t cols = 1;
  uint32_t rows = 1;
  double colSpacing = 0.0;
  double rowSpacing = 0.0;
  bool operator==(const Insert&) const = default;
};

}  // namespace tessary::doc
