#include "io/scene/plot_style_index.hpp"

#include "color/unicode_text.hpp"
#include "color/white_space.hpp"
#include "io/scene/draw_state.hpp"
#include "io/scene/entity_style.hpp"
#include "io/scene/scene_builder.hpp"

namespace tessary::io {

std::optional<std::size_t> entity_plot_style_index(SceneBuilder& builder, const DrawState& state,
                                                   const doc::EntityProps& props) {
  if (builder.plot_styles == nullptr || !builder.plot_styles->table ||
      builder.plot_styles->table->kind != doc::PlotStyleKind::named) {
    return std::nullopt;
  }
  const auto& styles = builder.plot_styles->table->styles;
  auto find = [&](std::string_view name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < styles.size(); ++i) {
      if (color::ascii_iequals(styles[i].name, name)) return i;
    }
    return std::nullopt;
  };
  const std::string_view name = color::trim_white_space(props.plotStyle);
  if (color::ascii_iequals(name, "ByBlock")) {
    if (state.depth > 0 && state.inherited_plot_style) return state.inherited_plot_style;
    return find("Normal");
  }
  if (name.empty() || color::ascii_iequals(name, "ByLayer")) {
    const std::string_view layer_name =
        effective_layer_name(state, color::trim_white_space(props.layer));
    if (const doc::Layer* layer = builder.layer(*state.document, layer_name)) {
      if (auto index = find(layer->plotStyle)) return index;
    }
    return find("Normal");
  }
  if (auto index = find(name)) return index;
  return find("Normal");
}

}  // namespace tessary::io
