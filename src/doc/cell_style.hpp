#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "color/color.hpp"
#include "doc/entity_props.hpp"

namespace tessary::doc {

struct CellBorder {
  bool visible = true;
  color::Color color = color::Color::by_block();
  Lineweight lineweight = Lineweight::by_block();
  bool operator==(const CellBorder&) const = default;
};

// The data format of a cell style.
enum class CellFormat : uint8_t { General = 0, Decimal = 1, Percent = 2, Text = 3 };

// A table cell style. The six borders are, in order: top, insideH, bottom,
// left, insideV, right.
struct CellStyle {
  std::string name;
  std::string textStyle = "Standard";
  double textHeight = 0.18;
  color::Color textColor = color::Color::by_block();
  std::optional<color::Color> fill;
  uint8_t align = 4;  // 1 to 9: TL, TC, TR, ML, MC, MR, BL, BC, BR
  double marginH = 0.06;
  double marginV = 0.06;
  std::array<CellBorder, 6> borders{};
  CellFormat format = CellFormat::General;
  uint8_t precision = 2;
  bool merge = false;

  bool operator==(const CellStyle&) const = default;
};

}  // namespace tessary::doc
