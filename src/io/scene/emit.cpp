#include "io/scene/emit.hpp"

#include <algorithm>
#include <cmath>

#include "io/scene/dashes.hpp"
#include "io/scene/draw_state.hpp"
#include "io/scene/scene_builder.hpp"
#include "io/scene/text_graphics.hpp"

namespace tessary::io {
namespace {

std::uint8_t round_channel(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0, 255.0));
}

void record_effect(SceneBuilder& builder, const doc::PlotStyle* style) {
  if (style == nullptr) return;
  const PlotEffect effect{static_cast<std::uint8_t>(style->end),
                          static_cast<std::uint8_t>(style->join),
                          static_cast<std::uint8_t>(style->fill)};
  if (effect.is_none()) return;
  Scene& scene = builder.scene;
  scene.plot_effects.resize(scene.primitives.size());
  scene.plot_effects.push_back(effect);
}

ScenePrimitive primitive_of(const SceneBuilder& builder, std::uint64_t id, const ColourWord& colour,
                            PrimitiveKind kind, std::size_t first, std::size_t count, float width) {
  ScenePrimitive p;
  p.id = id;
  p.width = width;
  p.first = static_cast<std::uint32_t>(first);
  p.count = static_cast<std::uint32_t>(count);
  p.color = colour.rgb;
  p.transparency = builder.transparency;
  p.kind = kind;
  p.contrast = colour.contrast;
  return p;
}

}  // namespace

const doc::PlotStyle* plot_style_of(const ResolvedPlotStyles* table, const ColourWord& colour,
                                    std::optional<std::size_t> named_style,
                                    std::optional<std::size_t>* index) {
  if (table == nullptr || !table->table) return nullptr;
  const auto& styles = table->table->styles;
  std::size_t at = 0;
  if (table->table->kind == doc::PlotStyleKind::named) {
    if (!named_style || *named_style >= styles.size()) return nullptr;
    at = *named_style;
  } else {
    const std::uint8_t n =
        colour.index != 0 ? colour.index : color::Color::nearest_index(colour.rgb);
    if (n == 0 || static_cast<std::size_t>(n) > styles.size()) return nullptr;
    at = n - 1u;
  }
  if (index != nullptr) *index = at;
  return &styles[at];
}

std::pair<ColourWord, float> apply_plot_style(const ResolvedPlotStyles* table, ColourWord colour,
                                              std::optional<std::size_t> named_style,
                                              bool lineweights, float width) {
  const doc::PlotStyle* style = plot_style_of(table, colour, named_style);
  if (style == nullptr) return {colour, width};
  if (lineweights && style->lineweight) {
    width = static_cast<float>(std::min<std::uint16_t>(*style->lineweight, 211)) / 100.0f;
  }
  if (!style->color && !style->grayscale && style->screening >= 100) return {colour, width};
  color::Rgb rgb = style->color      ? *style->color
                   : colour.contrast ? color::Rgb{0, 0, 0}
                                     : colour.rgb;
  if (style->grayscale) {
    const double y = std::min((0.2126 * rgb.r + 0.7152 * rgb.g + 0.0722 * rgb.b) / 255.0, 1.0);
    const std::uint8_t g = round_channel(y * 255.0);
    rgb = {g, g, g};
  }
  const unsigned s = std::min<unsigned>(style->screening, 100);
  auto screen = [s](std::uint8_t c) {
    return static_cast<std::uint8_t>(255 - ((255 - c) * s / 100));
  };
  rgb = {screen(rgb.r), screen(rgb.g), screen(rgb.b)};
  colour.rgb = rgb;
  colour.contrast = false;
  return {colour, width};
}

const StyleLinetype* plot_style_linetype(const ResolvedPlotStyles* table, const ColourWord& colour,
                                         std::optional<std::size_t> named_style) {
  std::optional<std::size_t> index;
  if (plot_style_of(table, colour, named_style, &index) == nullptr || !index ||
      *index >= table->linetypes.size()) {
    return nullptr;
  }
  return &table->linetypes[*index];
}

void push_stroke(SceneBuilder& builder, const DrawState& state, ColourWord colour, Points points,
                 float width) {
  if (points.size() < 2) return;
  if (builder.plot_styles != nullptr) {
    record_effect(builder, plot_style_of(builder.plot_styles, colour, builder.plot_style_index));
    std::tie(colour, width) = apply_plot_style(
        builder.plot_styles, colour, builder.plot_style_index, builder.context->lineweights, width);
  }
  Scene& scene = builder.scene;
  const std::size_t first = scene.stroke_points.size();
  for (const geom::Vec2 p : points) {
    const geom::Vec2 q = state.transform.apply(p);
    scene.stroke_points.push_back(q);
    scene.extend_bounds(q);
  }
  scene.primitives.push_back(
      primitive_of(builder, state.id, colour, PrimitiveKind::Stroke, first, points.size(), width));
}

void push_dot(SceneBuilder& builder, const DrawState& state, ColourWord colour, geom::Vec2 point) {
  if (builder.plot_styles != nullptr) {
    colour =
        apply_plot_style(builder.plot_styles, colour, builder.plot_style_index, false, 0).first;
  }
  Scene& scene = builder.scene;
  const geom::Vec2 q = state.transform.apply(point);
  scene.stroke_points.push_back(q);
  scene.extend_bounds(q);
  scene.primitives.push_back(primitive_of(builder, state.id, colour, PrimitiveKind::Dot,
                                          scene.stroke_points.size() - 1, 1, 0.0f));
}

void push_fill(SceneBuilder& builder, std::uint64_t id, ColourWord colour, Points points,
               const geom::Affine2& transform) {
  if (points.size() < 3) return;
  if (builder.plot_styles != nullptr) {
    record_effect(builder, plot_style_of(builder.plot_styles, colour, builder.plot_style_index));
    colour =
        apply_plot_style(builder.plot_styles, colour, builder.plot_style_index, false, 0).first;
  }
  Scene& scene = builder.scene;
  const std::size_t first = scene.fill_points.size();
  for (const geom::Vec2 p : points) {
    const geom::Vec2 q = transform.apply(p);
    scene.fill_points.push_back(q);
    scene.extend_bounds(q);
  }
  scene.primitives.push_back(
      primitive_of(builder, id, colour, PrimitiveKind::Fill, first, points.size(), 0.0f));
}

void append_primitive(Scene& scene, const ScenePrimitive& templ, PrimitiveKind kind,
                      Points points) {
  const std::size_t needed = kind == PrimitiveKind::Stroke ? 2 : uses_fill_points(kind) ? 3 : 1;
  if (points.size() < needed) return;
  auto& list = uses_fill_points(kind) ? scene.fill_points : scene.stroke_points;
  ScenePrimitive p = templ;
  p.kind = kind;
  p.first = static_cast<std::uint32_t>(list.size());
  p.count = static_cast<std::uint32_t>(points.size());
  list.insert(list.end(), points.begin(), points.end());
  scene.primitives.push_back(p);
}

void stroke_pieces(SceneBuilder& builder, const DrawState& state, const doc::Linetype* linetype,
                   double linetype_scale, double threshold, ColourWord colour, float width,
                   Points points) {
  if (linetype == nullptr) {
    push_stroke(builder, state, colour, points, width);
    return;
  }
  for (const auto& piece : dash_polyline(points, linetype->elements, linetype_scale, threshold)) {
    if (piece.size() == 1) {
      push_dot(builder, state, colour, piece.front());
    } else {
      push_stroke(builder, state, colour, piece, width);
    }
  }
}

void stroke_with_linetype(SceneBuilder& builder, const DrawState& state,
                          const doc::Linetype* linetype, double linetype_scale, ColourWord colour,
                          float width, Points points) {
  const double threshold = builder.context->pixel_size / state.scale();
  stroke_pieces(builder, state, linetype, linetype_scale, threshold, colour, width, points);
  if (linetype == nullptr || !builder.context->text_elements) return;
  for (const auto& set :
       linetype_text_elements(*state.document, points, *linetype, linetype_scale, threshold)) {
    draw_glyph_set(builder, state, colour, set, width);
  }
}

}  // namespace tessary::io
