#include "io/scene/text_graphics.hpp"

#include <cmath>
#include <numbers>

#include "color/white_space.hpp"
#include "fonts/font_registry.hpp"
#include "fonts/text_layout.hpp"
#include "fonts/text_placement.hpp"
#include "io/scene/band_fill.hpp"
#include "io/scene/draw_state.hpp"
#include "io/scene/emit.hpp"
#include "io/scene/glyph_outline_cache.hpp"
#include "io/scene/scene_builder.hpp"

namespace tessary::io {
namespace {

constexpr std::size_t kLinetypeTextLimit = 10000;

double positive_or_one(double v) { return std::isfinite(v) && v > 0.0 ? v : 1.0; }

// The linear part of the draw transform times a glyph's 2x2 matrix (x column
// first), divided by `divisor`.
std::array<double, 4> compose(const geom::Affine2& t, const std::array<double, 4>& g,
                              double divisor) {
  return {(t.a * g[0] + t.c * g[1]) / divisor, (t.b * g[0] + t.d * g[1]) / divisor,
          (t.a * g[2] + t.c * g[3]) / divisor, (t.b * g[2] + t.d * g[3]) / divisor};
}

double direction_angle(geom::Vec2 d) {
  double r = std::fmod(std::atan2(d.y, d.x), 2 * std::numbers::pi);
  if (r < 0) r += 2 * std::numbers::pi;
  if (!std::isfinite(r) || r >= 2 * std::numbers::pi) return 0.0;
  return r;
}

struct PlacedElement {
  fonts::GlyphSet glyphs;
  double position = 0.0;
  double rotation = 0.0;
  bool absolute = false;
  geom::Vec2 offset;
};

}  // namespace

doc::TextStyle text_style_find_or_standard(const doc::Document& drawing, std::string_view name) {
  if (const doc::TextStyle* style = drawing.text_style_by_name(name)) return *style;
  return doc::TextStyle::standard();
}

StyleFont text_style_font(const doc::Document& drawing, std::string_view style_name) {
  const doc::TextStyle style = text_style_find_or_standard(drawing, style_name);
  return StyleFont{fonts::FontRegistry::system().find(style.font), style.height, style.widthFactor,
                   style.oblique};
}

fonts::TextLayout build_text_graphics(const doc::Document& drawing, const doc::MText& mtext) {
  const doc::TextStyle style = text_style_find_or_standard(drawing, mtext.style);
  fonts::TextLayoutRequest request;
  if (mtext.columns) {
    const doc::MTextColumns& c = *mtext.columns;
    fonts::TextColumns columns;
    columns.column_count = std::max<std::uint32_t>(c.count, 1);
    columns.column_gutter = c.gutter;
    columns.column_height = c.height;
    columns.dynamic_columns = c.type == doc::MTextColumnType::Dynamic;
    columns.reversed = c.flowReversed;
    if (columns.dynamic_columns && !c.autoHeight) columns.heights = c.heights;
    request.columns = std::move(columns);
  }
  request.insertion = {mtext.insert.x, mtext.insert.y};
  request.height = mtext.height;
  request.wrap_width = mtext.width;
  request.rotation = mtext.rotation;
  request.line_spacing = mtext.lineSpacing;
  request.exact_spacing = mtext.lineSpacingExact;
  request.attachment = mtext.attach;
  request.font = fonts::FontRegistry::system().find(style.font);
  request.width_factor = style.widthFactor;
  request.oblique = style.oblique;
  return fonts::layout_text_runs(mtext.contents, request);
}

void draw_glyph_set(SceneBuilder& builder, const DrawState& state, const ColourWord& colour,
                    const fonts::GlyphSet& set, float width) {
  for (const auto& stroke : set.strokes) push_stroke(builder, state, colour, stroke, width);
  if (set.outlines.empty()) return;
  const SceneContext& context = *builder.context;
  const bool fill = context.draw_fills && builder.settings(*state.document).textfill;
  if (!fill) {
    for (const auto& outline : set.outlines) {
      for (const auto& contour : outline) push_stroke(builder, state, colour, contour, width);
    }
    return;
  }
  const double tolerance = builder.keep_layers ? 0.0 : context.pixel_size / 2;
  const geom::Affine2& t = state.transform;
  std::size_t next_glyph = 0;
  for (std::size_t v = 0; v < set.outlines.size(); ++v) {
    while (next_glyph < set.glyphs.size() && set.glyphs[next_glyph].outline_index < v) ++next_glyph;
    if (next_glyph < set.glyphs.size() && set.glyphs[next_glyph].outline_index == v) {
      const fonts::PlacedGlyph& glyph = set.glyphs[next_glyph];
      const std::array<double, 4> m = compose(t, glyph.matrix, 1000.0);
      const geom::Vec2 origin = t.apply(glyph.origin);
      const auto filled = GlyphOutlineCache::get(glyph, m, tolerance);
      const std::size_t before = builder.scene.primitives.size();
      push_fill(builder, state.id, colour, filled->triangles,
                geom::Affine2{m[0], m[1], m[2], m[3], origin.x, origin.y});
      const bool pushed = builder.scene.primitives.size() > before;
      if (builder.keep_layers && pushed && before < GLYPH_NOT_LINKED &&
          filled->triangles.size() <= GLYPH_NOT_LINKED) {
        SceneGlyph g;
        SceneBounds box = EMPTY_BOUNDS;
        for (const auto& p : builder.scene.points_of(builder.scene.primitives[before])) {
          if (!geom::is_finite(p)) continue;
          box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x),
                 std::max(box[3], p.y)};
        }
        g.fill_min = {box[0], box[1]};
        g.fill_max = {box[2], box[3]};
        g.font = glyph.font;
        g.face_index = glyph.face_index;
        g.outline_index = glyph.outline_index;
        g.origin = origin;
        g.matrix = compose(t, glyph.matrix, 1.0);
        g.code_point = static_cast<std::uint32_t>(glyph.code_point);
        g.glyph_id = glyph.glyph_id;
        g.fill_primitive = static_cast<std::uint32_t>(before);
        g.fill_point_count = static_cast<std::uint32_t>(filled->triangles.size());
        builder.scene.glyphs.push_back(std::move(g));
      }
      continue;
    }
    const auto triangles = fill_polygons_by_bands(set.outlines[v]);
    push_fill(builder, state.id, colour, triangles, t);
  }
}

std::vector<fonts::GlyphSet> linetype_text_elements(const doc::Document& drawing,
                                                    std::span<const geom::Vec2> points,
                                                    const doc::Linetype& linetype,
                                                    double linetype_scale,
                                                    double min_pattern_length) {
  std::vector<fonts::GlyphSet> out;
  if (points.size() < 2) return out;
  bool any_text = false;
  for (const auto& e : linetype.elements) {
    any_text = any_text || (e.text && !color::trim_white_space(*e.text).empty());
  }
  if (!any_text) return out;
  const double s = std::isfinite(linetype_scale) && linetype_scale > 0 ? linetype_scale : 1.0;
  double pattern = 0.0;
  for (const auto& e : linetype.elements) pattern += std::fabs(e.length);
  pattern *= s;
  double total = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) total += geom::distance(points[i - 1], points[i]);
  if (!std::isfinite(pattern) || !std::isfinite(total) || total / pattern > 50000 ||
      pattern < min_pattern_length || !(pattern > 1e-12)) {
    return out;
  }

  std::vector<PlacedElement> elements;
  double position = 0.0;
  for (const auto& e : linetype.elements) {
    position += std::fabs(e.length) * s;
    if (!e.text || color::trim_white_space(*e.text).empty()) continue;
    const doc::TextStyle* found = drawing.text_style_by_name(e.style ? *e.style : "Standard");
    const doc::TextStyle style = found != nullptr ? *found : doc::TextStyle::standard();
    const double h = (std::isfinite(style.height) && style.height > 0 ? style.height : 1.0) *
                     positive_or_one(e.scale) * s;
    if (!(std::isfinite(h) && h > 0)) continue;
    fonts::TextPlacement placement;
    placement.height = h;
    placement.width_factor = positive_or_one(style.widthFactor);
    placement.oblique = std::isfinite(style.oblique) ? style.oblique : 0.0;
    placement.mirror_x = style.backwards;
    placement.mirror_y = style.upsideDown;
    auto line = fonts::layout_text_entity(fonts::FontRegistry::system().find(style.font), *e.text,
                                          placement);
    elements.push_back({std::move(line.glyphs),
                        position,
                        std::isfinite(e.rotation) ? e.rotation : 0.0,
                        e.absolute_rotation,
                        {(std::isfinite(e.x_offset) ? e.x_offset : 0.0) * s,
                         (std::isfinite(e.y_offset) ? e.y_offset : 0.0) * s}});
  }

  std::size_t segment = 1;
  double before = 0.0;  // polyline length before `segment`
  for (double start = 0.0; start <= total; start += pattern) {
    for (const PlacedElement& element : elements) {
      const double q = element.position + start;
      if (q > total + 1e-9 || out.size() >= kLinetypeTextLimit) return out;
      // Forward to the first segment that ends at or beyond q, or the last.
      while (segment < points.size()) {
        const double len = geom::distance(points[segment - 1], points[segment]);
        if (len > 1e-15 && (before + len >= q || segment + 1 == points.size())) break;
        if (segment + 1 == points.size()) break;
        before += len;
        ++segment;
      }
      const geom::Vec2 b = points[segment - 1];
      const double len = geom::distance(b, points[segment]);
      if (!(len > 1e-15)) return out;  // no segment left
      const geom::Vec2 d = (points[segment] - b) / len;
      const geom::Vec2 n{-d.y, d.x};
      const geom::Vec2 at = b + d * (q - before) + d * element.offset.x + n * element.offset.y;
      const double angle =
          element.absolute ? element.rotation : direction_angle(d) + element.rotation;
      fonts::GlyphSet placed = element.glyphs;
      placed.place({0, 0}, angle, at);
      out.push_back(std::move(placed));
    }
  }
  return out;
}

}  // namespace tessary::io
