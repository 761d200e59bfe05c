#pragma once

#include <string>

namespace tessary::doc {

struct MLeaderStyle {
  std::string name;
  double arrowSize = 0.18;
  double textHeight = 0.18;
  double landingGap = 0.09;
  double dogleg = 0.36;
  std::string textStyle = "Standard";
  bool annotative = false;

  static MLeaderStyle standard() {
    MLeaderStyle s;
    s.name = "Standard";
    return s;
  }

  bool operator==(const MLeaderStyle&) const = default;
};

}  // namespace tessary::doc
