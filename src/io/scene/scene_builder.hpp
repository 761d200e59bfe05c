#pragma once
// The one entry that turns a drawing into a Scene: model space, or the paper
// space of a layout. Large model spaces are built in chunks on the
// data-parallel pool and joined in order, so the result never depends on
// scheduling.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "doc/document.hpp"
#include "io/scene/draw_state.hpp"
#include "io/scene/scene.hpp"
#include "io/scene/scene_options.hpp"

namespace tessary::io {

inline constexpr std::size_t PARALLEL_BUILD_THRESHOLD = 512;
inline constexpr std::size_t BUILD_CHUNK_SIZE = 256;
inline constexpr std::uint64_t EXPANDED_MEMBER_LIMIT = 2000000;
inline constexpr std::size_t LAYOUT_VIEWPORT_LIMIT = 256;

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

// Header variables that govern drawing, read once per builder.
struct DrawingSettings {
  double ltscale = 1.0;
  float lwdefault_mm = 0.25f;
  bool fillmode = true;
  std::optional<std::int64_t> wipeoutframe;
  bool textfill = true;
  bool annoallvisible_off = false;  // ANNOALLVISIBLE reads as the integer 0

  static DrawingSettings of(const doc::Document& drawing);
};

// The scene under construction and what entity builders need besides the
// draw state; one per build, chunk or viewport.
struct SceneBuilder {
  Scene scene;
  std::optional<std::size_t> plot_style_index;
  const SceneContext* context = nullptr;
  const ResolvedPlotStyles* plot_styles = nullptr;  // null: no table applies
  std::atomic<std::uint64_t>* expanded_limit = nullptr;
  bool keep_layers = false;
  std::uint8_t transparency = 0;

  // Look-ups by name repeat for almost every entity; they are remembered
  // per builder by the exact name the entity gives.
  std::unordered_map<std::string, const doc::Layer*, NameHash, std::equal_to<>> layer_cache;
  std::unordered_map<std::string, const doc::Linetype*, NameHash, std::equal_to<>> linetype_cache;
  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> layer_index_cache;

  // The first layer, linetype, and layer-table position of a name, ASCII
  // case ignored (all ones for a layer that is not in the table).
  const doc::Layer* layer(const doc::Document& drawing, std::string_view name);
  // The first linetype of the name with a pattern; null for "Continuous".
  const doc::Linetype* linetype(const doc::Document& drawing, std::string_view name);
  std::uint32_t layer_index(const doc::Document& drawing, std::string_view name);
  const DrawingSettings& settings(const doc::Document& drawing);

 private:
  std::optional<DrawingSettings> settings_;
};

// The scene of model space (no layout) or of a layout. `keep_layers` asks
// for per-primitive layers and glyphs (plotting and PDF output).
Scene build_plot_scene(const doc::Document& drawing, const std::optional<std::string>& layout,
                       const SceneOptions& options, bool keep_layers);

// One top-level entity as the builds above draw it, for callers that test or
// measure single entities; its block members count against the build limit.
Scene build_entity_scene(const doc::Document& drawing, const doc::Entity& entity,
                         const SceneContext& context);

// Draws one entity and everything it contains into the builder's scene.
void build_entity_graphics(SceneBuilder& builder, const DrawState& state,
                           const doc::Entity& entity);

}  // namespace tessary::io
