#pragma once
// The colour, lineweight and transparency values of a library entity.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velkarin {

// One kind byte and three data bytes: an index colour keeps its index in the
// first byte, a true colour its red, green and blue.
struct Color {
  enum class Kind : uint8_t { ByLayer = 0, ByEntity = 1, ByBlock = 2, Index = 3, True = 4 };
  Kind kind = Kind::ByLayer;
  std::array<uint8_t, 3> data{0, 0, 0};

  static constexpr Color by_layer() { return {}; }
  static constexpr Color by_entity() { return {Kind::ByEntity, {0, 0, 0}}; }
  static constexpr Color by_block() { return {Kind::ByBlock, {0, 0, 0}}; }
  static constexpr Color index(uint8_t i) { return {Kind::Index, {i, 0, 0}}; }
  static constexpr Color true_color(uint8_t r, uint8_t g, uint8_t b) {
    return {Kind::True, {r, g, b}};
  }
  // From a DWG colour index or a DXF colour number: 0 by block, 256 by
  // layer, 257 by entity, 1 to 255 that index, other positive values index 7,
  // a negative value (a layer switched off) the index min(-v, 255).
  static constexpr Color from_index(int16_t v) {
    if (v == 0) return by_block();
    if (v == 256) return by_layer();
    if (v == 257) return by_entity();
    if (v > 0) return index(v <= 255 ? static_cast<uint8_t>(v) : 7);
    const int magnitude = -static_cast<int>(v);
    return index(static_cast<uint8_t>(magnitude > 255 ? 255 : magnitude));
  }

  // The DXF colour number: 256 by layer, 257 by entity, 0 by block, the index
  // of an index colour; a true colour has none and answers 256.
  constexpr int dxf_number() const {
    switch (kind) {
      case Kind::ByLayer:
        return 256;
      case Kind::ByEntity:
        return 257;
      case Kind::ByBlock:
        return 0;
      case Kind::Index:
        return data[0];
      case Kind::True:
        return 256;
    }
    return 256;
  }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// A colour with the names that may follow it in a file; a name the file
// does not give is absent, not empty.
struct CmcColor {
  Color color = Color::by_block();
  std::optional<std::string> name;
  std::optional<std::string> book;
  bool operator==(const CmcColor&) const = default;
};

// A kind and a value; an explicit width keeps its DXF lineweight number.
struct LineWeight {
  enum class Kind : uint16_t { ByLayer = 0, ByBlock = 1, Default = 2, Explicit = 3 };
  Kind kind = Kind::ByLayer;
  int16_t value = 0;

  static constexpr LineWeight by_layer() { return {}; }
  static constexpr LineWeight by_block() { return {Kind::ByBlock, 0}; }
  static constexpr LineWeight default_weight() { return {Kind::Default, 0}; }
  static constexpr LineWeight width(int16_t v) { return {Kind::Explicit, v}; }

  // The DXF lineweight number: -1 by layer, -2 by block, -3 default.
  constexpr int dxf_number() const {
    switch (kind) {
      case Kind::ByLayer:
        return -1;
      case Kind::ByBlock:
        return -2;
      case Kind::Default:
        return -3;
      case Kind::Explicit:
        return value;
    }
    return -1;
  }

  friend constexpr bool operator==(const LineWeight&, const LineWeight&) = default;
};

// A kind and the transparency amount (255 minus the alpha byte; 0 is opaque).
struct Transparency {
  enum class Kind : uint8_t { ByLayer = 0, ByBlock = 1, Explicit = 2 };
  Kind kind = Kind::ByLayer;
  uint8_t value = 0;

  static constexpr Transparency by_layer() { return {}; }
  static constexpr Transparency by_block() { return {Kind::ByBlock, 0}; }
  static constexpr Transparency amount(uint8_t a) { return {Kind::Explicit, a}; }

  // From the DXF transparency word: top byte 0x02 or 0x03 an explicit alpha
  // in the low byte, 0x01 by block, anything else by layer; the two inherited
  // kinds keep the low byte as read.
  static constexpr Transparency from_dxf_word(uint32_t word) {
    const uint32_t top = word >> 24;
    const auto low = static_cast<uint8_t>(word & 0xFF);
    if (top == 0x02 || top == 0x03) return amount(static_cast<uint8_t>(255 - low));
    if (top == 0x01) return {Kind::ByBlock, low};
    return {Kind::ByLayer, low};
  }

  friend constexpr bool operator==(const Transparency&, const Transparency&) = default;
};

}  // namespace velkarin
