#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geom/vec.hpp"

namespace tessary::doc {

enum class HAlign : uint8_t { Left = 0, Center = 1, Right = 2, Aligned = 3, Middle = 4, Fit = 5 };
enum class VAlign : uint8_t { Baseline = 0, Bottom = 1, Middle = 2, Top = 3 };

// Single-line text.
struct Text {
  geom::Point3 insert;                  // first alignment point
  std::optional<geom::Point3> alignPt;  // second alignment point, where used
  double height = 0.0;
  std::string value;
  double rotation = 0.0;  // radians
  double widthFactor = 1.0;
  double oblique = 0.0;  // radians
  std::string style = "Standard";
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Baseline;
  bool operator==(const Text&) const = default;
};

enum class MTextColumnType : uint8_t { Static = 0, Dynamic = 1 };

struct MTextColumns {
  MTextColumnType type = MTextColumnType::Static;
  uint16_t count = 0;
  double gutter = 0.0;
  double height = 0.0;
  bool autoHeight = false;
  std::vector<double> heights;  // per column, when they differ
  bool flowReversed = false;
  bool operator==(const MTextColumns&) const = default;
};

// Multi-line text; `contents` carries the formatting codes ("\P" breaks a
// paragraph).
struct MText {
  geom::Point3 insert;
  double height = 0.0;
  double width = 0.0;
  uint8_t attach = 1;  // 1 to 9: top left … bottom right, as DXF numbers them
  double rotation = 0.0;
  std::string style = "Standard";
  std::string contents;
  double lineSpacing = 1.0;
  bool lineSpacingExact = false;
  std::optional<MTextColumns> columns;
  bool operator==(const MText&) const = default;
};

}  // namespace tessary::doc
