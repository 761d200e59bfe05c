#pragma once
// The few operations through which every entity builder adds to the scene:
// they apply the draw transform, keep the bounds, map colour and lineweight
// through the plot style table in force, record plot effects and cut
// linetyped strokes into dashes.

#include <span>
#include <utility>
#include <variant>

#include "doc/plotstyle/plot_style_table.hpp"
#include "geom/affine.hpp"
#include "io/scene/entity_style.hpp"
#include "io/scene/scene.hpp"
#include "io/scene/scene_options.hpp"

namespace tessary::io {

struct DrawState;
struct SceneBuilder;

using Points = std::span<const geom::Vec2>;

void push_stroke(SceneBuilder& builder, const DrawState& state, ColourWord colour, Points points,
                 float width);
void push_dot(SceneBuilder& builder, const DrawState& state, ColourWord colour, geom::Vec2 point);
// Triangles three points at a time, through the given transform.
void push_fill(SceneBuilder& builder, std::uint64_t id, ColourWord colour, Points points,
               const geom::Affine2& transform);
// Points already in scene coordinates, with the template's id, width,
// colour, transparency and contrast.
void append_primitive(Scene& scene, const ScenePrimitive& templ, PrimitiveKind kind, Points points);

// The style a primitive takes from the table: by the entity's named style,
// or by the colour's index (the nearest index for a true colour).
const doc::PlotStyle* plot_style_of(const ResolvedPlotStyles* table, const ColourWord& colour,
                                    std::optional<std::size_t> named_style,
                                    std::optional<std::size_t>* index = nullptr);
std::pair<ColourWord, float> apply_plot_style(const ResolvedPlotStyles* table, ColourWord colour,
                                              std::optional<std::size_t> named_style,
                                              bool lineweights, float width);
// The style's linetype in the resolved table; null (or "object") keeps the
// entity's own.
const StyleLinetype* plot_style_linetype(const ResolvedPlotStyles* table, const ColourWord& colour,
                                         std::optional<std::size_t> named_style);

// A polyline with its linetype (dashes and dots), then the linetype's
// embedded texts.
void stroke_with_linetype(SceneBuilder& builder, const DrawState& state,
                          const doc::Linetype* linetype, double linetype_scale, ColourWord colour,
                          float width, Points points);
// The same without the texts, with the caller's dash threshold.
void stroke_pieces(SceneBuilder& builder, const DrawState& state, const doc::Linetype* linetype,
                   double linetype_scale, double threshold, ColourWord colour, float width,
                   Points points);

}  // namespace tessary::io
