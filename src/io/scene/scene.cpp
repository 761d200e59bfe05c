#include "io/scene/scene.hpp"

#include <algorithm>
#include <limits>

namespace tessary::io {

void Scene::append(Scene&& other) {
  if (!other.plot_effects.empty() && plot_effects.size() < primitives.size()) {
    plot_effects.resize(primitives.size());
  }
  const auto stroke_base = static_cast<std::uint32_t>(stroke_points.size());
  const auto fill_base = static_cast<std::uint32_t>(fill_points.size());
  const auto primitive_base = static_cast<std::uint32_t>(primitives.size());
  for (ScenePrimitive p : other.primitives) {
    p.first += uses_fill_points(p.kind) ? fill_base : stroke_base;  // 32-bit arithmetic
    primitives.push_back(p);
  }
  stroke_points.insert(stroke_points.end(), other.stroke_points.begin(), other.stroke_points.end());
  fill_points.insert(fill_points.end(), other.fill_points.begin(), other.fill_points.end());
  primitive_layers.insert(primitive_layers.end(), other.primitive_layers.begin(),
                          other.primitive_layers.end());
  for (SceneGlyph& g : other.glyphs) {
    if (g.fill_primitive < GLYPH_NO_MATCHING_FILL) g.fill_primitive += primitive_base;
    glyphs.push_back(std::move(g));
  }
  plot_effects.insert(plot_effects.end(), other.plot_effects.begin(), other.plot_effects.end());
  const bool mine_empty = bounds_empty(bounds);
  const bool theirs_empty = bounds_empty(other.bounds);
  if (mine_empty && !theirs_empty) {
    bounds = other.bounds;
  } else if (!mine_empty && !theirs_empty) {
    bounds = {std::min(bounds[0], other.bounds[0]), std::min(bounds[1], other.bounds[1]),
              std::max(bounds[2], other.bounds[2]), std::max(bounds[3], other.bounds[3])};
  }
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  expanded_count =
      other.expanded_count > max - expanded_count ? max : expanded_count + other.expanded_count;
  other = Scene{};
}

std::span<const geom::Vec2> Scene::points_of(const ScenePrimitive& primitive) const {
  const auto& list = uses_fill_points(primitive.kind) ? fill_points : stroke_points;
  const std::uint64_t end = std::uint64_t{primitive.first} + primitive.count;
  if (end > list.size()) return {};
  return {list.data() + primitive.first, primitive.count};
}

std::uint8_t transparency_alpha(std::uint8_t transparency) {
  const unsigned t = std::min<unsigned>(transparency, 90);
  return static_cast<std::uint8_t>(((100 - t) * 255 + 50) / 100);
}

bool is_dark_background(color::Rgb background) {
  return (0.2126 * background.r + 0.7152 * background.g + 0.0722 * background.b) / 255.0 < 0.5;
}

color::Rgb contrast_color(color::Rgb background) {
  return is_dark_background(background) ? color::Rgb{255, 255, 255} : color::Rgb{0, 0, 0};
}

}  // namespace tessary::io
