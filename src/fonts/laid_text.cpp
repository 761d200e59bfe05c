#include "fonts/laid_text.hpp"

#include <cmath>

#include "fonts/glyph_shape.hpp"

namespace tessary::fonts {
namespace {

geom::Vec2 rotated(geom::Vec2 p, double c, double s) {
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

template <class Fn>
void for_each_point(GlyphSet& set, Fn&& fn) {
  for (auto& stroke : set.strokes) {
    for (auto& p : stroke) p = fn(p);
  }
  for (auto& outline : set.outlines) {
    for (auto& contour : outline) {
      for (auto& p : contour) p = fn(p);
    }
  }
  for (auto& g : set.glyphs) g.origin = fn(g.origin);
}

}  // namespace

void GlyphSet::append(GlyphSet other) {
  const std::size_t shift = outlines.size();
  for (auto& g : other.glyphs) {
    g.outline_index += shift;
    glyphs.push_back(std::move(g));
  }
  strokes.insert(strokes.end(), std::make_move_iterator(other.strokes.begin()),
                 std::make_move_iterator(other.strokes.end()));
  outlines.insert(outlines.end(), std::make_move_iterator(other.outlines.begin()),
                  std::make_move_iterator(other.outlines.end()));
}

void GlyphSet::translate(geom::Vec2 by) {
  for_each_point(*this, [by](geom::Vec2 p) { return p + by; });
}

void GlyphSet::place(geom::Vec2 offset, double rotation, geom::Vec2 insertion) {
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  for_each_point(*this, [&](geom::Vec2 p) { return rotated(p + offset, c, s) + insertion; });
  for (auto& g : glyphs) {
    const geom::Vec2 x = rotated({g.matrix[0], g.matrix[1]}, c, s);
    const geom::Vec2 y = rotated({g.matrix[2], g.matrix[3]}, c, s);
    g.matrix = {x.x, x.y, y.x, y.y};
  }
}

bool make_placed_glyph(const GlyphShape& shape, char32_t code_point, geom::Vec2 origin, double size,
                       double width_factor, double slant, std::size_t outline_index,
                       PlacedGlyph& out) {
  if (!shape.face || !shape.found || shape.glyph_id >= 65536 || !std::isfinite(size) ||
      size <= 0.0) {
    return false;
  }
  out.font = shape.face->data;
  out.face_index = shape.face->face_index;
  out.outline_index = outline_index;
  out.origin = origin;
  out.matrix = {width_factor * size, 0.0, slant * size, size};
  out.size = size;
  out.code_point = code_point;
  out.glyph_id = static_cast<std::uint16_t>(shape.glyph_id);
  return true;
}

}  // namespace tessary::fonts
