#include "io/scene/scene_builder.hpp"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "color/unicode_text.hpp"
#include "io/scene/entity_primitives.hpp"
#include "io/scene/paper_area.hpp"
#include "io/scene/plot_style_index.hpp"

namespace tessary::io {
namespace {

constexpr std::uint32_t kNoLayer = 0xFFFFFFFFu;

void draw_top_level(SceneBuilder& builder, const doc::Document& drawing,
                    const doc::Entity& entity) {
  build_entity_graphics(builder, DrawState::top_level(drawing, entity.handle.value), entity);
}

// A viewport of a layout: its frame; its model-space content (which `on`
// governs) is not drawn yet.
void draw_viewport(SceneBuilder& builder, const doc::Document& drawing, const doc::Entity& entity,
                   const doc::Viewport& viewport) {
  if (viewport.id == 1 || !entity.props.visible || drawing.is_hidden_object(entity.handle)) return;
  if (const doc::Layer* layer = builder.layer(drawing, entity.props.layer);
      layer != nullptr && layer->frozen) {
    return;
  }
  draw_top_level(builder, drawing, entity);
}

}  // namespace

DrawingSettings DrawingSettings::of(const doc::Document& drawing) {
  DrawingSettings s;
  s.ltscale = header_real(drawing, "LTSCALE").value_or(1.0);
  const doc::HeaderValue* lw = drawing.header.get("LWDEFAULT");
  if (const auto v = lw != nullptr ? lw->as_int() : std::nullopt; v && *v >= 0 && *v <= 211) {
    s.lwdefault_mm = static_cast<float>(*v) / 100.0f;
  }
  s.fillmode = drawing.header.get_int_or("FILLMODE", 1) != 0;
  if (const doc::HeaderValue* w = drawing.header.get("WIPEOUTFRAME")) s.wipeoutframe = w->as_int();
  const doc::HeaderValue* textfill = drawing.header.get("TEXTFILL");
  s.textfill = textfill == nullptr || textfill->as_int() != 0;
  const doc::HeaderValue* anno = drawing.header.get("ANNOALLVISIBLE");
  s.annoallvisible_off = anno != nullptr && anno->as_int() == 0;
  return s;
}

const DrawingSettings& SceneBuilder::settings(const doc::Document& drawing) {
  if (!settings_) settings_ = DrawingSettings::of(drawing);
  return *settings_;
}

const doc::Layer* SceneBuilder::layer(const doc::Document& drawing, std::string_view name) {
  if (auto it = layer_cache.find(name); it != layer_cache.end()) return it->second;
  const doc::Layer* found = drawing.layer_by_name(name);
  layer_cache.emplace(std::string(name), found);
  return found;
}

const doc::Linetype* SceneBuilder::linetype(const doc::Document& drawing, std::string_view name) {
  if (auto it = linetype_cache.find(name); it != linetype_cache.end()) return it->second;
  const doc::Linetype* found = nullptr;
  for (const doc::Linetype& t : drawing.linetypes) {
    if (!t.elements.empty() && color::ascii_iequals(t.name, name)) {
      found = &t;
      break;
    }
  }
  linetype_cache.emplace(std::string(name), found);
  return found;
}

std::uint32_t SceneBuilder::layer_index(const doc::Document& drawing, std::string_view name) {
  if (auto it = layer_index_cache.find(name); it != layer_index_cache.end()) return it->second;
  std::uint32_t index = kNoLayer;
  for (std::size_t i = 0; i < drawing.layers.size() && i < kNoLayer; ++i) {
    if (color::ascii_iequals(drawing.layers[i].name, name)) {
      index = static_cast<std::uint32_t>(i);
      break;
    }
  }
  layer_index_cache.emplace(std::string(name), index);
  return index;
}

void build_entity_graphics(SceneBuilder& builder, const DrawState& state,
                           const doc::Entity& entity) {
  const doc::Document& drawing = *state.document;
  if (drawing.is_hidden_object(entity.handle)) return;
  if (builder.context->cancelled()) return;
  const auto saved_style = builder.plot_style_index;
  const auto saved_transparency = builder.transparency;
  builder.plot_style_index = builder.plot_styles != nullptr
                                 ? entity_plot_style_index(builder, state, entity.props)
                                 : std::nullopt;
  build_entity_primitives(builder, state, entity);
  builder.plot_style_index = saved_style;
  builder.transparency = saved_transparency;

  Scene& scene = builder.scene;
  if (builder.keep_layers && scene.primitive_layers.size() < scene.primitives.size()) {
    std::string_view layer = entity.props.layer;
    if (layer == "0" && state.inherited_layer) layer = *state.inherited_layer;
    const std::uint32_t index = builder.layer_index(drawing, layer);
    for (std::size_t i = scene.primitive_layers.size(); i < scene.primitives.size(); ++i) {
      scene.primitive_layers.push_back(index);
      if (state.id == 0) scene.primitives[i].id = index;
    }
  }
}

Scene build_entity_scene(const doc::Document& drawing, const doc::Entity& entity,
                         const SceneContext& context) {
  SceneBuilder builder;
  builder.context = &context;
  draw_top_level(builder, drawing, entity);
  return std::move(builder.scene);
}

Scene build_plot_scene(const doc::Document& drawing, const std::optional<std::string>& layout,
                       const SceneOptions& options, bool keep_layers) {
  const doc::SpaceRef space = layout ? doc::SpaceRef::paper(*layout) : doc::SpaceRef::model();
  const SceneContext context = SceneContext::make(options, drawing, space);
  const auto table = scene_plot_style_table(drawing, layout, options.plot_styles, keep_layers);
  std::optional<ResolvedPlotStyles> resolved;
  if (table) resolved = resolve_plot_styles(drawing, table);

  SceneBuilder builder;
  builder.context = &context;
  builder.plot_styles = resolved ? &*resolved : nullptr;
  builder.keep_layers = keep_layers;

  const doc::EntitySpace* entities = &drawing.model_space;
  if (layout) {
    builder.scene.paper = layout_paper_area(drawing, *layout);
    const doc::DrawingLayout* found = nullptr;
    for (const auto& l : drawing.layouts) {
      if (l.name == *layout) {
        found = &l;
        break;
      }
    }
    if (found == nullptr) return std::move(builder.scene);
    entities = &found->space;
  }

  if (!keep_layers && !layout && !resolved && entities->count() >= PARALLEL_BUILD_THRESHOLD) {
    std::vector<const doc::Entity*> list;
    list.reserve(entities->count());
    for (const doc::SharedEntity& e : *entities) list.push_back(e.get());
    const std::size_t chunks = (list.size() + BUILD_CHUNK_SIZE - 1) / BUILD_CHUNK_SIZE;
    std::vector<Scene> parts(chunks);
    std::atomic<std::uint64_t> expanded{0};
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, chunks, 1),
                      [&](const tbb::blocked_range<std::size_t>& range) {
                        for (std::size_t c = range.begin(); c != range.end(); ++c) {
                          SceneBuilder chunk;
                          chunk.context = &context;
                          chunk.expanded_limit = &expanded;
                          const std::size_t end = std::min(list.size(), (c + 1) * BUILD_CHUNK_SIZE);
                          for (std::size_t i = c * BUILD_CHUNK_SIZE; i < end; ++i) {
                            draw_top_level(chunk, drawing, *list[i]);
                          }
                          parts[c] = std::move(chunk.scene);
                        }
                      });
    Scene& scene = builder.scene;
    std::size_t primitives = 0, strokes = 0, fills = 0;
    for (const Scene& part : parts) {
      primitives += part.primitives.size();
      strokes += part.stroke_points.size();
      fills += part.fill_points.size();
    }
    scene.primitives.reserve(primitives);
    scene.stroke_points.reserve(strokes);
    scene.fill_points.reserve(fills);
    for (Scene& part : parts) scene.append(std::move(part));
    return std::move(builder.scene);
  }

  std::size_t viewports = 0;
  for (const doc::SharedEntity& shared : *entities) {
    const doc::Entity& entity = *shared;
    const auto* viewport = layout ? doc::get_if<doc::Viewport>(&entity.kind) : nullptr;
    if (viewport == nullptr) {
      draw_top_level(builder, drawing, entity);
      continue;
    }
    if (viewports >= LAYOUT_VIEWPORT_LIMIT) continue;
    ++viewports;
    draw_viewport(builder, drawing, entity, *viewport);
  }
  // Plot-style line ends, joins and fill patterns are applied here once
  // they are drawn as geometry.
  return std::move(builder.scene);
}

}  // namespace tessary::io
