#include "io/scene/draw_state.hpp"

#include <cmath>

#include "io/scene/scene_options.hpp"

namespace tessary::io {

DrawState DrawState::top_level(const doc::Document& drawing, std::uint64_t id) {
  DrawState state;
  state.document = &drawing;
  state.id = id;
  return state;
}

DrawState DrawState::for_viewport(const doc::Document& drawing, const geom::Affine2& transform,
                                  double linetype_factor, std::span<const std::string> frozen,
                                  std::span<const doc::ViewportLayerColor> colours) {
  DrawState state;
  state.document = &drawing;
  state.transform = transform;
  state.linetype_factor = linetype_factor;
  state.frozen_layers = frozen;
  state.layer_colour_overrides = colours;
  return state;
}

double DrawState::scale() const {
  const double s = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
  return s > 1e-12 ? s : 1e-12;
}

double DrawState::chord_tolerance(const SceneContext& context) const {
  return context.tolerance / scale();
}

double DrawState::dash_threshold(const SceneContext& context) const {
  return context.pixel_size / scale();
}

}  // namespace tessary::io
