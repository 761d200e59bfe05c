#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "color/color.hpp"
#include "doc/handle.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

struct ViewportLayerColor {
  std::string layer;
  color::Color color;
  bool operator==(const ViewportLayerColor&) const = default;
};

// A paper-space viewport; its outline is the rectangle of `width` by
// `height` around `center`.
struct Viewport {
  geom::Point3 center;
  double width = 0.0;
  double height = 0.0;
  geom::Vec2 viewCenter;  // model-space point shown at the centre
  double viewHeight = 0.0;
  uint32_t id = 0;
  bool locked = false;
  std::vector<std::string> frozenLayers;
  std::vector<ViewportLayerColor> layerColors;
  std::optional<Handle> clip;  // entity whose outline clips the viewport
  bool on = true;
  bool operator==(const Viewport&) const = default;
};

}  // namespace tessary::doc
