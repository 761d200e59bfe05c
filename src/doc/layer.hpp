#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "color/color.hpp"
#include "doc/entity_props.hpp"

namespace tessary::doc {

// A layer record; the same record holds the saved layer properties of a
// layer state.
struct Layer {
  std::string name;
  color::Color color = color::Color::index(7);
  std::string linetype = "Continuous";
  Lineweight lineweight = Lineweight::default_width();
  bool on = true;
  bool frozen = false;
  bool locked = false;
  bool plot = true;
  uint8_t transparency = 0;  // percent, kept as read
  std::string description;
  std::string plotStyle = "Normal";
  bool vpFreezeNew = false;

  // A layer of this name with the defaults of a new layer.
  static Layer make(std::string_view name) {
    Layer l;
    l.name = std::string(name);
    return l;
  }
  // The layer "0".
  static Layer standard() { return make("0"); }

  bool operator==(const Layer&) const = default;
};

}  // namespace tessary::doc
