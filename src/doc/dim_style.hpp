#pragma once
// A dimension style: how a dimension is drawn. Every field but the name and
// the annotative flag stands for one of the drawing's DIM* variables.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "color/color.hpp"
#include "doc/json/errors.hpp"

namespace tessary::doc {

struct DimStyle {
  std::string name = "Standard";
  double scale = 1.0;
  double arrowSize = 0.18;
  double extOffset = 0.0625;
  double extExtend = 0.18;
  double textHeight = 0.18;
  double textGap = 0.09;
  uint8_t decimals = 4;
  uint8_t angularDecimals = 0;
  double linearFactor = 1.0;
  uint8_t textAbove = 0;
  bool textInsideHorizontal = true;
  bool textOutsideHorizontal = true;
  std::string arrowBlock;
  double tickSize = 0.0;
  color::Color dimLineColor = color::Color::by_block();
  color::Color extLineColor = color::Color::by_block();
  color::Color textColor = color::Color::by_block();
  std::string textStyle = "Standard";
  std::string post;
  double centerMark = 0.09;
  uint8_t zeroSuppression = 0;
  uint8_t linearUnit = 2;
  bool tolerance = false;
  double tolPlus = 0.0;
  double tolMinus = 0.0;
  double baselineSpacing = 0.38;
  bool annotative = false;
  std::string arrowBlock1;
  std::string arrowBlock2;
  double dimLineExtend = 0.0;
  uint8_t textJust = 0;
  double round = 0.0;
  std::string decimalSeparator = ".";
  uint8_t fractionFormat = 0;
  bool limits = false;
  uint8_t tolDecimals = 4;
  double tolScale = 1.0;
  uint8_t tolZeroSuppression = 0;
  bool alt = false;
  double altFactor = 25.4;
  uint8_t altDecimals = 2;
  std::string altPost;
  double altRound = 0.0;
  uint8_t altUnit = 2;
  uint8_t altZeroSuppression = 0;
  uint8_t angularUnit = 0;
  bool suppressExt1 = false;
  bool suppressExt2 = false;
  bool suppressDim1 = false;
  bool suppressDim2 = false;
  uint8_t fit = 3;
  bool textInside = false;
  bool suppressOutsideArrows = false;
  bool forceLineInside = false;
  uint8_t textMove = 0;
  double textVerticalPos = 0.0;
  uint8_t tolJust = 1;
  uint8_t angularZeroSuppression = 0;
  uint8_t arcSymbol = 0;
  std::string leaderArrowBlock;
  std::string dimLinetype;
  std::string extLinetype1;
  std::string extLinetype2;
  int16_t dimLineweight = -2;  // hundredths of a mm; -1 by layer, -2 by block, -3 default
  int16_t extLineweight = -2;
  bool fixedExt = false;
  double fixedExtLength = 1.0;
  double jogAngle = 45.0;  // degrees

  // The built-in "Standard" style: the defaults above.
  static DimStyle standard() { return DimStyle{}; }
  // "ISO-25": the standard style sized for millimetre drawings.
  static DimStyle iso25();

  // The canonical field key that a dimension variable name or a field key
  // names, in any ASCII case ("DIMASZ", "arrowsize" → "arrowSize"); "name"
  // and "annotative" too; none otherwise.
  static std::optional<std::string_view> field_from_name(std::string_view key);

  // All 69 keys, in ascending byte order.
  nlohmann::json to_json_value() const;
  // An object (exact keys, others skipped, missing ones from the standard
  // style) or an array of the values in declared order; the reader's error
  // text otherwise, with nothing half-filled.
  static std::expected<DimStyle, json::Error> from_json_value(const nlohmann::json& value);

  bool operator==(const DimStyle&) const = default;
};

// A dimension variable and the key of the style field it stands for.
struct DimVarField {
  std::string_view variable;
  std::string_view key;
};

// The 67 variables with a style field, in their fixed order.
extern const std::array<DimVarField, 67> DIM_VAR_FIELDS;

}  // namespace tessary::doc
