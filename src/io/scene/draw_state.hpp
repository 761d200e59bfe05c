#pragma once
// Everything that depends on where an entity is drawn: the transform into
// scene coordinates, the block nesting depth, the identity written into its
// primitives, and what "ByBlock" and layer "0" stand for inside a block
// reference or a viewport.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "doc/document.hpp"
#include "geom/affine.hpp"

namespace tessary::io {

struct SceneContext;
struct SceneBuilder;

struct DrawState {
  std::optional<std::size_t> inherited_plot_style;
  std::string inherited_linetype = "Continuous";
  std::optional<std::string> inherited_layer;
  const doc::Document* document = nullptr;
  std::span<const std::string> frozen_layers;                       // borrowed
  std::span<const doc::ViewportLayerColor> layer_colour_overrides;  // borrowed
  geom::Affine2 transform;
  std::uint64_t depth = 0;
  std::uint64_t id = 0;
  double linetype_factor = 1.0;
  doc::Lineweight inherited_lineweight = doc::Lineweight::default_width();
  color::Color inherited_colour = color::Color::index(7);
  std::uint8_t inherited_transparency = 0;

  // The draw state of a top-level entity with this handle.
  static DrawState top_level(const doc::Document& drawing, std::uint64_t id);
  // The draw state of a viewport's content.
  static DrawState for_viewport(const doc::Document& drawing, const geom::Affine2& transform,
                                double linetype_factor, std::span<const std::string> frozen,
                                std::span<const doc::ViewportLayerColor> colours);

  // The draw state of the members of a block reference or dimension block:
  // the reference's layer, colour, lineweight and linetype stand for layer
  // "0" and ByBlock; `block_transform` (block to reference coordinates)
  // applies first.
  static DrawState for_block(SceneBuilder& builder, const DrawState& parent,
                             const doc::EntityProps& reference,
                             const geom::Affine2& block_transform);

  // sqrt|ad - bc| of the transform, at least 1e-12.
  double scale() const;
  double chord_tolerance(const SceneContext& context) const;
  double dash_threshold(const SceneContext& context) const;
};

}  // namespace tessary::io
