#pragma once
// Which style of a named plot style table an entity is drawn with.

#include <optional>

#include "doc/entity_props.hpp"

namespace tessary::io {

struct DrawState;
struct SceneBuilder;

// None without a named table; else the entity's own style, the block's for
// ByBlock, the layer's for ByLayer, falling back to "Normal".
std::optional<std::size_t> entity_plot_style_index(SceneBuilder& builder, const DrawState& state,
                                                   const doc::EntityProps& props);

}  // namespace tessary::io
