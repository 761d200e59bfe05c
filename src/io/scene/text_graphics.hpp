#pragma once
// Laid-out text turned into scene primitives: multiline text laid out from
// its entity and style, glyph sets drawn as strokes and filled or outlined
// glyphs, and the embedded texts of complex linetypes.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "doc/document.hpp"
#include "fonts/laid_text.hpp"
#include "io/scene/entity_style.hpp"

namespace tessary::io {

struct DrawState;
struct SceneBuilder;

// The drawing's text style of that name (ASCII case ignored), or the
// built-in "Standard" in the stroke font.
doc::TextStyle text_style_find_or_standard(const doc::Document& drawing, std::string_view name);

struct StyleFont {
  std::optional<fonts::FontFace> face;  // absent: the stroke font
  double height = 0.0;
  double width_factor = 1.0;
  double oblique = 0.0;
};

// The face and size settings of a text style, for texts drawn with a style.
StyleFont text_style_font(const doc::Document& drawing, std::string_view style);

// A multiline text laid out as drawn; also what geometry of laid-out text
// (distances, extents) is measured on.
fonts::TextLayout build_text_graphics(const doc::Document& drawing, const doc::MText& mtext);

void draw_glyph_set(SceneBuilder& builder, const DrawState& state, const ColourWord& colour,
                    const fonts::GlyphSet& set, float width);

// The texts of a linetype placed along a polyline, in its coordinates.
std::vector<fonts::GlyphSet> linetype_text_elements(const doc::Document& drawing,
                                                    std::span<const geom::Vec2> points,
                                                    const doc::Linetype& linetype,
                                                    double linetype_scale,
                                                    double min_pattern_length);

}  // namespace tessary::io
