#pragma once
// DBCOLOR: a named colour of a colour book, kept once per drawing.

#include <cstdint>
#include <string>

#include "velkarin/entities/style_values.hpp"

namespace velkarin {

struct DbColor {
  std::string color_name;
  std::string book_name;
  uint64_t handle = 0;
  uint64_t owner = 0;
  Color color;
  bool operator==(const DbColor&) const = default;
};

}  // namespace velkarin
