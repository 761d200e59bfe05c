#pragma once

#include <string>

namespace tessary::doc {

struct TextStyle {
  std::string name;
  std::string font;
  std::string bigFont;
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;  // radians
  bool backwards = false;
  bool upsideDown = false;
  bool vertical = false;
  bool annotative = false;

  // "Standard" in the built-in single-stroke font.
  static TextStyle standard() {
    TextStyle s;
    s.name = "Standard";
    s.font = "Tessary Stroke";
    return s;
  }

  bool operator==(const TextStyle&) const = default;
};

}  // namespace tessary::doc
