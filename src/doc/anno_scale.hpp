#pragma once

#include <string>

namespace tessary::doc {

// An annotation scale: paper units map onto drawing units ("1:50" has paper
// units 1 and drawing units 50); its factor is drawingUnits / paperUnits.
struct AnnoScale {
  std::string name;
  double paperUnits = 1.0;
  double drawingUnits = 1.0;

  bool operator==(const AnnoScale&) const = default;
};

}  // namespace tessary::doc
