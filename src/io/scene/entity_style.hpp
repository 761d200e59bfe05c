#pragma once
// An entity's common properties turned into drawing values: whether it
// shows, its colour (with the index a colour-dependent plot style looks up
// and the flag for the colour that must stand out from the background), its
// lineweight, linetype and linetype scale.

#include <cstdint>
#include <optional>
#include <string_view>

#include "color/color.hpp"
#include "doc/entity_props.hpp"
#include "doc/linetype.hpp"

namespace tessary::doc {
struct Document;
}

namespace tessary::io {

struct DrawState;
struct SceneBuilder;

struct ColourWord {
  bool contrast = false;  // index colour 7
  color::Rgb rgb;
  std::uint8_t index = 0;  // 1..255; 0 for a true colour

  bool operator==(const ColourWord&) const = default;
};

struct EntityStyle {
  const doc::Linetype* linetype = nullptr;  // null: continuous
  double linetype_scale = 1.0;
  float lineweight_mm = 0.25f;
  ColourWord colour;
  bool visible = true;
  std::uint8_t layer_transparency = 0;
};

// The colour word of an index colour 1..255 as the palette draws it.
ColourWord index_colour_word(std::uint8_t index);

// The entity's layer name after the layer-0 rule: inside a block, layer "0"
// stands for the layer the block reference passes down.
std::string_view effective_layer_name(const DrawState& state, std::string_view layer);

// The colour of a layer: a viewport's override first, then the drawing's
// layer, ASCII case ignored; none when neither exists.
std::optional<color::Color> layer_colour(SceneBuilder& builder, const DrawState& state,
                                         std::string_view layer);

EntityStyle resolve_entity_style(SceneBuilder& builder, const DrawState& state,
                                 const doc::EntityProps& props);

// LWDEFAULT in millimetres: the integer divided by 100 when it lies in
// 0..211, else 0.25.
float default_lineweight_mm(const doc::Document& drawing);

}  // namespace tessary::io
