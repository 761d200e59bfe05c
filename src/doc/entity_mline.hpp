#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doc/mline_style.hpp"

namespace tessary::doc {

enum class MLineJustification : uint8_t { Top = 0, Zero = 1, Bottom = 2 };

// A multiline. It carries a full copy of its style so that it keeps its look
// when the named style changes or goes away.
struct MLine {
  std::string style = "STANDARD";
  MLineStyle def = MLineStyle::standard();
  double scale = 1.0;
  MLineJustification justification = MLineJustification::Top;
  bool closed = false;
  bool noStartCaps = false;
  bool noEndCaps = false;
  std::vector<MLineVertex> vertices;
  bool operator==(const MLine&) const = default;
};

}  // namespace tessary::doc
