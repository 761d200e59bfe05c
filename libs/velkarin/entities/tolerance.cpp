#include "velkarin/entities/tolerance.hpp"

namespace velkarin {

BoundingBox Tolerance::bounding_box() const {
  size_t lines = 1;
  for (size_t pos = text.find("^J"); pos != std::string::npos; pos = text.find("^J", pos + 2)) {
    ++lines;
  }
  const double h = text_height;
  const double w = static_cast<double>(text.size()) * h * 0.6;
  const double half = static_cast<double>(lines) * h / 2.0;
  return {{insertion.x - 0.1 * w, insertion.y - half, insertion.z},
          {insertion.x + w, insertion.y + half, insertion.z}};
}

}  // namespace velkarin
