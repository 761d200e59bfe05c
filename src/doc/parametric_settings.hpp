#pragma once
// The drawing-wide settings of the constraint machinery.

#include <cstdint>
#include <string>
#include <vector>

namespace tessary::doc {

// A value-initialised record holds every default; each one owns a fresh
// auto-constrain list.
struct ParametricSettings {
  bool infer = false;
  double distanceTolerance = 0.05;
  double angleTolerance = 1.0;
  std::vector<std::string> autoTypes = default_auto_types();
  bool barsVisible = true;
  std::vector<uint64_t> barExceptions;
  bool dimsVisible = true;
  std::vector<uint64_t> dimExceptions;
  uint8_t barTransparency = 50;

  // The nine constraint kinds that auto-constraining applies, in order.
  static std::vector<std::string> default_auto_types() {
    return {"Coincident", "Collinear", "Parallel",   "Perpendicular", "Horizontal",
            "Vertical",   "Tangent",   "Concentric", "Equal"};
  }

  bool operator==(const ParametricSettings&) const = default;
};

}  // namespace tessary::doc
