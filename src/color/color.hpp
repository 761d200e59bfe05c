#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessary::color {

// A true colour: red, green, blue.
struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// The payloads of the four colour kinds, in tag order.
struct ByLayer {
  bool operator==(const ByLayer&) const = default;
};
struct ByBlock {
  bool operator==(const ByBlock&) const = default;
};
struct Index {
  uint8_t value = 7;  // 1 to 255; entry 0 of the palette is not a colour
  bool operator==(const Index&) const = default;
};

// The colour of an entity, layer or style. A small value, copied freely.
struct Color {
  enum class Kind : uint8_t { ByLayer = 0, ByBlock = 1, Index = 2, Rgb = 3 };

  std::variant<color::ByLayer, color::ByBlock, color::Index, color::Rgb> value{color::ByLayer{}};

  static Color by_layer() { return Color{color::ByLayer{}}; }
  static Color by_block() { return Color{color::ByBlock{}}; }
  static Color index(uint8_t n) { return Color{color::Index{n}}; }
  static Color rgb(color::Rgb c) { return Color{c}; }
  static Color rgb(uint8_t r, uint8_t g, uint8_t b) { return Color{color::Rgb{r, g, b}}; }

  Kind kind() const { return static_cast<Kind>(value.index()); }
  bool is_by_layer() const { return kind() == Kind::ByLayer; }
  bool is_by_block() const { return kind() == Kind::ByBlock; }
  // The palette index of an `Index` colour; none for the other kinds.
  std::optional<uint8_t> index_value() const;
  // The true colour of an `Rgb` colour; none for the other kinds.
  std::optional<color::Rgb> rgb_value() const;

  // "ByLayer", "ByBlock", "Red" … "White", "Color n", or "r,g,b".
  std::string to_text() const;
  // A colour typed by a user or read from a stored text; none when the text
  // is no colour (the callers word their own messages).
  static std::optional<Color> parse(std::string_view text);
  // The palette entry 1 to 255 nearest in squared RGB distance; ties go to
  // the lowest index.
  static uint8_t nearest_index(color::Rgb c);
  // The colour number of DXF group 62: ByLayer 256, ByBlock 0, an index as
  // itself, a true colour as its nearest index.
  uint16_t index_number() const;
  // The colour to draw with; ByLayer and ByBlock resolve through the given
  // colours, and to white when those inherit again.
  color::Rgb to_rgb(const Color& layer_color, const Color& block_color) const;

  bool operator==(const Color&) const = default;
};

// "#rrggbb" (any number of leading "#", or none): the true colour, or none.
std::optional<Rgb> parse_rgb_triple(std::string_view text);

// The 256 entries of the index palette, built once on first use.
const std::array<Rgb, 256>& index_palette();

}  // namespace tessary::color
