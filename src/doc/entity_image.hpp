#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geom/vec.hpp"

namespace tessary::doc {

// A raster image placed by its insertion corner and the vectors of one pixel.
struct Image {
  geom::Point3 insert;
  geom::Point3 u;
  geom::Point3 v;
  geom::Vec2 size;  // pixels
  std::string path;
  std::optional<std::string> name;  // image definition name
  std::vector<geom::Vec2> clip;
  bool clipping = false;
  uint16_t display = 0;  // display property bits of the DXF image entity
  uint8_t brightness = 50;
  uint8_t contrast = 50;
  uint8_t fade = 0;
  geom::Vec2 pixelSize;
  uint8_t resolutionUnits = 0;
  bool operator==(const Image&) const = default;
};

}  // namespace tessary::doc
