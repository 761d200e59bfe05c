#pragma once
// MLINESTYLE: the elements (offset, colour, line type) of a multiline.

#include <cstdint>
#include <string>
#include <vector>

#include "velkarin/entities/style_values.hpp"

namespace velkarin {

struct MLineStyleElement {
  double offset = 0.0;
  Color color = Color::by_layer();
  std::string line_type = "BYLAYER";
  bool operator==(const MLineStyleElement&) const = default;
};

struct MLineStyle {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::string name;
  std::string description;
  int16_t flags = 0;
  Color fill_color = Color::by_layer();
  double start_angle = 1.5707963267948966;
  double end_angle = 1.5707963267948966;
  std::vector<MLineStyleElement> elements;

  // "Standard": two elements at offsets 0.5 and -0.5.
  static MLineStyle standard() {
    MLineStyle s;
    s.name = "Standard";
    s.elements = {MLineStyleElement{0.5}, MLineStyleElement{-0.5}};
    return s;
  }
  bool operator==(const MLineStyle&) const = default;
};

}  // namespace velkarin
