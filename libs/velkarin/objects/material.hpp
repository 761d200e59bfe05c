#pragma once
// MATERIAL objects, as far as the library reads and writes their fields.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velkarin {

struct ProceduralTextureColor {
  uint8_t present = 0;
  uint32_t value = 0;
  double factor = 1.0;
  uint8_t method = 0;
  bool operator==(const ProceduralTextureColor&) const = default;
};

struct ProceduralTexture {
  uint16_t texture_type = 0;
  ProceduralTextureColor color1;
  ProceduralTextureColor color2;
  uint8_t generic_kind = 255;  // 255: no generic value
  std::string generic_text;
  uint8_t trailing = 0;
  bool operator==(const ProceduralTexture&) const = default;
};

struct MaterialMap {
  std::string file_name;
  uint8_t source = 1;  // 1 image file, 2 procedural texture
  std::optional<ProceduralTexture> procedural;
  bool operator==(const MaterialMap&) const = default;
};

// The channels in their order: diffuse, specular, reflection, opacity, bump,
// refraction, normal.
inline constexpr std::array<const char*, 7> kMaterialChannels = {
    "DIFFUSE", "SPECULAR", "REFLECTION", "OPACITY", "BUMP", "REFRACTION", "NORMAL"};

struct Material {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  std::string name;
  std::string description;
  bool advanced_values = false;
  double color_bleed_scale = 0.0;    // 460
  double indirect_bump_scale = 0.0;  // 461
  double reflectance_scale = 0.0;    // 462
  double transmittance_scale = 0.0;  // 463
  double luminance = 0.0;            // 464
  int16_t luminance_mode = 0;        // 270
  int16_t global_illumination = 0;   // 272
  int16_t final_gather = 0;          // 273
  bool two_sided = false;            // 290
  bool anonymous = false;            // 293
  std::array<MaterialMap, 7> maps{};
  bool operator==(const Material&) const = default;
};

}  // namespace velkarin
