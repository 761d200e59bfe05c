#pragma once
// A linetype: a named, repeating pattern of dashes, gaps, dots and embedded
// texts, as the drawing stores it and the linetype file reader builds it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessary::doc {

struct LinetypeElement {
  std::optional<std::string> text;   // embedded text; none on a plain dash
  std::optional<std::string> style;  // text style of the embedded text
  double length = 0.0;               // > 0 draws, < 0 leaves a gap, 0 is a dot
  double scale = 1.0;
  double rotation = 0.0;  // radians
  double x_offset = 0.0;
  double y_offset = 0.0;
  std::optional<uint16_t> shape;  // shape number of a shape element
  bool absolute_rotation = false;

  static LinetypeElement dash(double length) {
    LinetypeElement e;
    e.length = length;
    return e;
  }

  bool operator==(const LinetypeElement&) const = default;
};

struct Linetype {
  std::string name;
  std::string description;
  std::vector<LinetypeElement> elements;

  bool operator==(const Linetype&) const = default;
};

}  // namespace tessary::doc
