#include "doc/mline_style.hpp"

#include <algorithm>
#include <cmath>

namespace tessary::doc {

MLineStyle MLineStyle::standard() {
  MLineStyle s;
  s.name = "STANDARD";
  s.elements = {MLineElement{0.5, color::Color::by_layer(), "ByLayer"},
                MLineElement{-0.5, color::Color::by_layer(), "ByLayer"}};
  return s;
}

namespace {

constexpr double kMaxOffset = 1e12;
constexpr size_t kMaxElements = 16;
constexpr double kRightAngle = 1.5707963267948966;
constexpr double kMinCapAngle = 0.17453292519943295;  // 10 degrees
constexpr double kMaxCapAngle = 2.9670597283903604;   // 170 degrees

double clean_cap_angle(double a) {
  if (!std::isfinite(a)) return kRightAngle;
  return std::clamp(a, kMinCapAngle, kMaxCapAngle);
}

}  // namespace

MLineStyle MLineStyle::sanitized(MLineStyle style) {
  std::vector<MLineElement> kept;
  for (auto& e : style.elements) {
    if (kept.size() == kMaxElements) break;
    if (std::isfinite(e.offset) && std::fabs(e.offset) < kMaxOffset) kept.push_back(std::move(e));
  }
  if (kept.empty()) kept.push_back(MLineElement{0.0, color::Color::by_layer(), "ByLayer"});
  std::stable_sort(kept.begin(), kept.end(), [](const MLineElement& a, const MLineElement& b) {
    return a.offset > b.offset;
  });
  style.elements = std::move(kept);
  style.startCaps.angle = clean_cap_angle(style.startCaps.angle);
  style.endCaps.angle = clean_cap_angle(style.endCaps.angle);
  return style;
}

}  // namespace tessary::doc
