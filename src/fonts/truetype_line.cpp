#include "fonts/truetype_line.hpp"

#include "fonts/face_parser.hpp"
#include "fonts/font_registry.hpp"
#include "fonts/shaped_line.hpp"
#include "fonts/stroke_font.hpp"
#include "fonts/text_chars.hpp"

namespace tessary::fonts {

std::vector<Polyline> place_glyph_outline(const std::vector<Contour>& contours, double x0,
                                          double y0, double scale, double width_factor,
                                          double slant) {
  std::vector<Polyline> placed;
  placed.reserve(contours.size());
  for (const Contour& contour : contours) {
    Polyline line;
    line.reserve(contour.size());
    for (const geom::Vec2 p : contour) {
      const double y = y0 + p.y * scale;
      line.push_back({x0 + p.x * scale * width_factor + slant * y, y});
    }
    placed.push_back(std::move(line));
  }
  return placed;
}

std::optional<GlyphSet> layout_truetype_line(const FontFace& face, std::string_view text,
                                             double height, double width_factor, double oblique) {
  if (!detail::parse_face(face)) return std::nullopt;
  if (any_right_to_left(text)) {
    if (auto shaped = layout_truetype_run(face, text, height, width_factor, oblique)) {
      return shaped;
    }
  }
  const double h = usable_height(height);
  const double w = usable_width_factor(width_factor);
  const double k = slant_of(oblique);
  GlyphSet set;
  std::vector<GlyphSpan> spans;
  double pen = 0.0;
  for (const DecodedChar& dc : decode_text_codes(text)) {
    if (is_zero_width(dc.c)) continue;
    const auto shape = glyph_with_fallback(face, dc.c);
    const double s = h / shape->cap_height;
    if (!is_white_space(dc.c)) {
      auto placed = place_glyph_outline(*shape->contours, pen, 0.0, s, w, k);
      if (!placed.empty()) {
        PlacedGlyph pg;
        if (make_placed_glyph(*shape, dc.c, {pen, 0.0}, 1000.0 * s, w, k, set.outlines.size(),
                              pg)) {
          set.glyphs.push_back(std::move(pg));
        }
        set.outlines.push_back(std::move(placed));
      }
    }
    const double next = pen + shape->advance * s * w;
    spans.push_back({pen, next, dc.underline, dc.overline});
    pen = next;
  }
  auto decorations = decoration_strokes(spans, h);
  set.strokes.insert(set.strokes.end(), decorations.begin(), decorations.end());
  set.width = pen;
  return set;
}

std::optional<double> measure_truetype_line(const FontFace& face, std::string_view text,
                                            double height, double width_factor) {
  if (!detail::parse_face(face)) return std::nullopt;
  if (any_right_to_left(text)) {
    if (auto shaped = layout_truetype_run(face, text, height, width_factor, 0.0)) {
      return shaped->width;
    }
  }
  const double w = usable_width_factor(width_factor);
  double width = 0.0;
  for (const DecodedChar& dc : decode_text_codes(text)) {
    if (is_zero_width(dc.c)) continue;
    const auto shape = glyph_with_fallback(face, dc.c);
    width += shape->advance * height / shape->cap_height * w;
  }
  return width;
}

}  // namespace tessary::fonts
