#pragma once
// One line of left-to-right text in a loaded face: one glyph per character,
// no shaping, per-character fallback faces for what the face lacks. A line
// with right-to-left text goes to the shaped layout instead.

#include <optional>
#include <string_view>
#include <vector>

#include "fonts/glyph_shape.hpp"
#include "fonts/laid_text.hpp"

namespace tessary::fonts {

// From pen x = 0 on the baseline; height is cap height. None when the face
// does not parse.
std::optional<GlyphSet> layout_truetype_line(const FontFace& face, std::string_view text,
                                             double height, double width_factor, double oblique);
// The width layout_truetype_line gives, without geometry.
std::optional<double> measure_truetype_line(const FontFace& face, std::string_view text,
                                            double height, double width_factor);

// Each point (x, y) of the contours becomes (x0 + x s w + k y', y') with
// y' = y0 + y s.
std::vector<Polyline> place_glyph_outline(const std::vector<Contour>& contours, double x0,
                                          double y0, double scale, double width_factor,
                                          double slant);

}  // namespace tessary::fonts
