#include "io/scene/entity_style.hpp"

#include "color/unicode_text.hpp"
#include "io/scene/draw_state.hpp"
#include "io/scene/scene_builder.hpp"

namespace tessary::io {

ColourWord index_colour_word(std::uint8_t index) {
  return ColourWord{index == 7, color::index_palette()[index], index};
}

std::string_view effective_layer_name(const DrawState& state, std::string_view layer) {
  if (layer == "0" && state.inherited_layer) return *state.inherited_layer;
  return layer;
}

std::optional<color::Color> layer_colour(SceneBuilder& builder, const DrawState& state,
                                         std::string_view layer) {
  for (const auto& o : state.layer_colour_overrides) {
    if (color::ascii_iequals(o.layer, layer)) return o.color;
  }
  if (const doc::Layer* record = builder.layer(*state.document, layer)) return record->color;
  return std::nullopt;
}

float default_lineweight_mm(const doc::Document& drawing) {
  const doc::HeaderValue* value = drawing.header.get("LWDEFAULT");
  const auto v = value != nullptr ? value->as_int() : std::nullopt;
  if (v && *v >= 0 && *v <= 211) return static_cast<float>(*v) / 100.0f;
  return 0.25f;
}

EntityStyle resolve_entity_style(SceneBuilder& builder, const DrawState& state,
                                 const doc::EntityProps& props) {
  const doc::Document& drawing = *state.document;
  const DrawingSettings& settings = builder.settings(drawing);
  EntityStyle style;
  const std::string_view layer_name = effective_layer_name(state, props.layer);
  const doc::Layer* layer = builder.layer(drawing, layer_name);

  style.visible = props.visible;
  if (style.visible && layer != nullptr) {
    style.visible = layer->on && !layer->frozen && !(builder.keep_layers && !layer->plot);
  }
  if (style.visible) {
    for (const auto& frozen : state.frozen_layers) {
      if (color::ascii_iequals(frozen, layer_name)) style.visible = false;
    }
  }

  const color::Color by_layer =
      layer_colour(builder, state, layer_name).value_or(color::Color::index(7));
  style.colour.rgb = props.color.to_rgb(by_layer, state.inherited_colour);
  auto word_of = [](const color::Color& c) -> std::pair<std::uint8_t, bool> {
    switch (c.kind()) {
      case color::Color::Kind::Index: {
        const std::uint8_t n = *c.index_value();
        return {n, n == 7};
      }
      case color::Color::Kind::Rgb:
        return {0, false};
      default:
        return {7, true};  // inherits again: the colour that stands out
    }
  };
  const auto [index, contrast] = props.color.is_by_layer()   ? word_of(by_layer)
                                 : props.color.is_by_block() ? word_of(state.inherited_colour)
                                                             : word_of(props.color);
  style.colour.index = index;
  style.colour.contrast = contrast;

  std::optional<std::uint16_t> weight;
  switch (props.lineweight.kind()) {
    case doc::Lineweight::Kind::ByLayer:
      if (layer != nullptr && layer->lineweight.kind() == doc::Lineweight::Kind::Mm100) {
        weight = std::get<doc::Lineweight::Mm100>(layer->lineweight.value).value;
      }
      break;
    case doc::Lineweight::Kind::ByBlock:
      if (state.inherited_lineweight.kind() == doc::Lineweight::Kind::Mm100) {
        weight = std::get<doc::Lineweight::Mm100>(state.inherited_lineweight.value).value;
      }
      break;
    case doc::Lineweight::Kind::Mm100:
      weight = std::get<doc::Lineweight::Mm100>(props.lineweight.value).value;
      break;
    case doc::Lineweight::Kind::Default:
      break;
  }
  style.lineweight_mm = weight ? static_cast<float>(*weight) / 100.0f : settings.lwdefault_mm;

  std::string_view linetype = props.linetype;
  if (color::ascii_iequals(linetype, "bylayer")) {
    linetype = layer != nullptr ? std::string_view(layer->linetype) : "Continuous";
  } else if (color::ascii_iequals(linetype, "byblock")) {
    linetype = state.inherited_linetype;
  }
  style.linetype = builder.linetype(drawing, linetype);
  style.linetype_scale = settings.ltscale * props.ltscale * state.linetype_factor;
  style.layer_transparency = layer != nullptr ? layer->transparency : 0;
  return style;
}

}  // namespace tessary::io
