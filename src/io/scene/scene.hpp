#pragma once
// The display list a drawing is turned into: flat lists of coloured
// primitives whose vertices are already in output coordinates (drawing units
// of model space, paper units of a layout). The canvas, the PNG, SVG and PDF
// writers and plotting all draw from it; none of them reads entities.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "color/color.hpp"
#include "fonts/font_data.hpp"
#include "geom/vec.hpp"

namespace tessary::io {

enum class PrimitiveKind : std::uint8_t {
  XLine = 0,           // base point and unit direction: infinite both ways
  Ray = 1,             // base point and unit direction: forwards only
  Stroke = 2,          // an open polyline; closed outlines repeat their first point
  Fill = 3,            // triangles, three points each
  BackgroundFill = 4,  // triangles in the background colour (wipeouts, masks)
  Dot = 5,             // a mark of fixed output size
};

struct ScenePrimitive {
  std::uint64_t id = 0;  // the top-level entity's handle; 0 for viewport content
  float width = 0.0f;    // lineweight in millimetres, strokes only; 0 the thinnest
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  color::Rgb color;
  std::uint8_t transparency = 0;  // percent; readers clamp it to 90
  PrimitiveKind kind = PrimitiveKind::Stroke;
  bool contrast = false;  // drawn black or white against the background

  bool operator==(const ScenePrimitive&) const = default;
};

// A layout's paper in paper units.
struct PaperArea {
  geom::Vec2 printable_min;
  geom::Vec2 printable_max;
  geom::Vec2 size;
  double mm_per_unit = 25.4;

  bool operator==(const PaperArea&) const = default;
};

inline constexpr std::uint32_t GLYPH_NOT_LINKED = 4294967295u;
inline constexpr std::uint32_t GLYPH_NO_MATCHING_FILL = 4294967294u;

// A TrueType glyph kept for writers that emit real text.
struct SceneGlyph {
  geom::Vec2 fill_min;
  geom::Vec2 fill_max;
  fonts::FontData font;
  std::uint32_t face_index = 0;
  std::uint64_t outline_index = 0;
  geom::Vec2 origin;
  std::array<double, 4> matrix{};
  std::uint32_t code_point = 0;
  std::uint16_t glyph_id = 0;
  std::uint32_t fill_primitive = GLYPH_NOT_LINKED;
  std::uint32_t fill_point_count = 0;
};

// Plot-style line end, join and fill per primitive; all zero is nothing.
struct PlotEffect {
  std::uint8_t end = 0;
  std::uint8_t join = 0;
  std::uint8_t fill = 0;

  bool is_none() const { return end == 0 && join == 0 && fill == 0; }
  bool operator==(const PlotEffect&) const = default;
};

// min x, min y, max x, max y; empty is +inf, +inf, -inf, -inf.
using SceneBounds = std::array<double, 4>;
inline constexpr SceneBounds EMPTY_BOUNDS{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
inline bool bounds_empty(const SceneBounds& b) { return !(b[0] <= b[2] && b[1] <= b[3]); }

struct Scene {
  std::optional<PaperArea> paper;
  std::vector<ScenePrimitive> primitives;
  std::vector<geom::Vec2> stroke_points;  // XLine, Ray, Stroke, Dot
  std::vector<geom::Vec2> fill_points;    // Fill, BackgroundFill
  // The layer index of each primitive (all ones when not in the table);
  // only builds that keep layers fill it.
  std::vector<std::uint32_t> primitive_layers;
  std::vector<SceneGlyph> glyphs;
  std::vector<PlotEffect> plot_effects;  // sparse: missing entries are zero
  SceneBounds bounds = EMPTY_BOUNDS;
  std::uint64_t expanded_count = 0;  // block members expanded, saturating

  // Moves another scene's content behind this one's; `paper` stays.
  void append(Scene&& other);
  // The vertices of a primitive; none when its range does not fit its list.
  std::span<const geom::Vec2> points_of(const ScenePrimitive& primitive) const;
  // Grows the bounds by a finite point.
  void extend_bounds(geom::Vec2 p) {
    if (!geom::is_finite(p)) return;
    bounds[0] = std::min(bounds[0], p.x);
    bounds[1] = std::min(bounds[1], p.y);
    bounds[2] = std::max(bounds[2], p.x);
    bounds[3] = std::max(bounds[3], p.y);
  }
};

// Whether a kind's vertices live in `fill_points`.
inline bool uses_fill_points(PrimitiveKind kind) {
  return kind == PrimitiveKind::Fill || kind == PrimitiveKind::BackgroundFill;
}

// ((100 - t) x 255 + 50) / 100 with t clamped to 90: 0 gives 255, 50 gives
// 128, 90 gives 26.
std::uint8_t transparency_alpha(std::uint8_t transparency);
// Relative luminance below one half.
bool is_dark_background(color::Rgb background);
// White on a dark background, black otherwise.
color::Rgb contrast_color(color::Rgb background);

}  // namespace tessary::io
