#pragma once
// IMAGEDEF: the image file an IMAGE entity shows and its size.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkarin {

struct ImageDefinition {
  std::string file_path;                       // 1
  uint64_t handle = 0;                         // 5
  uint64_t owner = 0;                          // 330
  std::array<uint32_t, 2> image_size{0, 0};    // 10, 20 (pixels)
  std::array<double, 2> pixel_size{0.0, 0.0};  // 11, 21
  int32_t class_version = 0;                   // 90
  bool loaded = false;                         // 280
  uint8_t resolution_units = 0;                // 281: 0 none, 2 cm, 5 inch

  static ImageDefinition make(std::string_view file_path) {
    ImageDefinition d;
    d.file_path = std::string(file_path);
    return d;
  }

  friend bool operator==(const ImageDefinition&, const ImageDefinition&) = default;
};

}  // namespace velkarin
