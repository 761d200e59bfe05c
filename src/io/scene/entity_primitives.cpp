#include "io/scene/entity_primitives.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "color/unicode_text.hpp"
#include "doc/anno_visibility.hpp"
#include "doc/annotation_copy.hpp"
#include "doc/curve_outline.hpp"
#include "doc/leader_lines.hpp"
#include "io/scene/band_fill.hpp"
#include "io/scene/draw_state.hpp"
#include "io/scene/emit.hpp"
#include "io/scene/scene_builder.hpp"
#include "io/scene/text_graphics.hpp"
#include "io/scene/text_primitives.hpp"

namespace tessary::io {
namespace {

using geom::Vec2;

Vec2 plane(const geom::Point3& p) { return {p.x, p.y}; }

// What one entity is drawn with, resolved once.
struct Look {
  ColourWord colour;
  float width = 0.0f;
  const doc::Linetype* linetype = nullptr;
  double linetype_scale = 1.0;
};

struct EntityDrawer {
  SceneBuilder& builder;
  const DrawState& state;
  const doc::Entity& entity;
  Look look;
  double tolerance;

  void stroke_linetyped(std::span<const Vec2> points) {
    stroke_with_linetype(builder, state, look.linetype, look.linetype_scale, look.colour,
                         look.width, points);
  }
  void stroke(std::span<const Vec2> points) {
    push_stroke(builder, state, look.colour, points, look.width);
  }
  void fill(std::span<const Vec2> triangles) {
    push_fill(builder, state.id, look.colour, triangles, state.transform);
  }

  void infinite_line(const doc::CurvePiece::InfiniteLine& line) {
    ColourWord colour = look.colour;
    if (builder.plot_styles != nullptr) {
      colour =
          apply_plot_style(builder.plot_styles, colour, builder.plot_style_index, false, 0).first;
    }
    Vec2 dir = state.transform.apply_linear(line.dir);
    const double len = geom::length(dir);
    dir = len > 1e-9 ? dir / len : Vec2{};
    Scene& scene = builder.scene;
    ScenePrimitive p;
    p.id = state.id;
    p.color = colour.rgb;
    p.transparency = builder.transparency;
    p.contrast = colour.contrast;
    p.kind = line.ray ? PrimitiveKind::Ray : PrimitiveKind::XLine;
    p.first = static_cast<std::uint32_t>(scene.stroke_points.size());
    p.count = 2;
    scene.stroke_points.push_back(state.transform.apply(line.base));
    scene.stroke_points.push_back(dir);
    scene.primitives.push_back(p);
  }

  void piece(const doc::CurvePiece& piece) {
    std::visit(
        [&](const auto& p) {
          using T = std::decay_t<decltype(p)>;
          if constexpr (std::is_same_v<T, geom::Segment>) {
            std::vector<Vec2> points;
            p.tessellate_into(points, tolerance);
            stroke_linetyped(points);
          } else if constexpr (std::is_same_v<T, geom::Circle>) {
            stroke_linetyped(circle_points(p.center, p.radius, tolerance));
          } else if constexpr (std::is_same_v<T, geom::Ellipse>) {
            std::vector<Vec2> points;
            p.tessellate(points, tolerance);
            stroke_linetyped(points);
          } else if constexpr (std::is_same_v<T, geom::Nurbs>) {
            stroke_linetyped(p.tessellate(tolerance));
          } else if constexpr (std::is_same_v<T, doc::CurvePiece::Point>) {
            push_dot(builder, state, look.colour, p.at);
          } else if constexpr (std::is_same_v<T, doc::CurvePiece::InfiniteLine>) {
            infinite_line(p);
          } else {
            static_assert(std::is_same_v<T, doc::CurvePiece::Polygon>);
            fill(fill_polygons_by_bands({p.points}));
          }
        },
        piece.value);
  }

  void pieces() {
    for (const doc::CurvePiece& p : doc::curve_pieces(entity)) piece(p);
  }

  void lwpolyline(const doc::LwPolyline& pl) {
    const geom::Polyline line{pl.vertices, pl.closed};
    // Wide polylines draw their centreline until their bands are drawn.
    if (pl.plinegen || look.linetype == nullptr || pl.const_width > 0 ||
        std::any_of(pl.vertices.begin(), pl.vertices.end(),
                    [](const geom::LwVertex& v) { return v.start_width > 0 || v.end_width > 0; })) {
      stroke_linetyped(line.tessellate(tolerance));
      return;
    }
    for (const geom::Segment& segment : line.segments()) {
      std::vector<Vec2> points;
      segment.tessellate_into(points, tolerance);
      stroke_linetyped(points);
    }
  }

  bool fills_areas() {
    return builder.context->draw_fills && builder.settings(*state.document).fillmode;
  }

  void solid(const doc::Solid& s) {
    const Vec2 c1 = plane(s.corners[0]), c2 = plane(s.corners[1]), c3 = plane(s.corners[2]),
               c4 = plane(s.corners[3]);
    if (fills_areas()) {
      const Vec2 triangles[] = {c1, c2, c4, c1, c4, c3};
      fill(triangles);
    } else {
      const Vec2 outline[] = {c1, c2, c4, c3, c1};
      stroke(outline);
    }
  }

  void image(const doc::Image& im) {
    const Vec2 p = plane(im.insert);
    const Vec2 u = plane(im.u) * im.size.x;
    const Vec2 v = plane(im.v) * im.size.y;
    const Vec2 frame[] = {p, p + u, p + u + v, p + v, p};
    stroke(frame);
    const Vec2 one[] = {p, p + u + v};
    const Vec2 two[] = {p + u, p + v};
    stroke(one);
    stroke(two);
  }

  void wipeout(const doc::Wipeout& w) {
    if (builder.context->draw_fills) {
      const std::size_t before = builder.scene.primitives.size();
      fill(fill_polygons_by_bands({w.boundary}));
      if (builder.scene.primitives.size() > before) {
        builder.scene.primitives.back().kind = PrimitiveKind::BackgroundFill;
      }
    }
    const auto frame = builder.settings(*state.document).wipeoutframe;
    if (frame == 0 || (frame == 2 && builder.keep_layers)) return;
    std::vector<Vec2> outline = w.boundary;
    if (!outline.empty()) outline.push_back(outline.front());
    stroke(outline);
  }

  void leader(const doc::Leader& l) {
    std::vector<Vec2> points;
    for (const auto& v : l.vertices) points.push_back(plane(v));
    stroke_linetyped(points);
    // Its arrowhead waits for the arrowhead shapes.
  }

  void landing(Vec2 at, double length, double content_x) {
    const Vec2 line[] = {at, at + Vec2{at.x > content_x ? -length : length, 0.0}};
    stroke(line);
  }

  void mleader(const doc::MLeader& m) {
    const auto lines = doc::leader_lines(m, tolerance);
    for (const auto& line : lines) {
      stroke(line);
      if (line.size() < 2) continue;
      const Vec2 p0 = line[0];
      const Vec2 d = p0 - line[1];
      const double len = geom::length(d);
      const Vec2 u = len > 1e-9 ? d / len : Vec2{};
      const double size = m.arrowSize;
      const Vec2 n = Vec2{-u.y, u.x} * (size / 6);
      const Vec2 base = p0 - u * size;
      const Vec2 arrow[] = {p0, base + n, base - n};
      fill(arrow);  // arrowheads are filled whatever the fill switch says
    }
    const Vec2 at = plane(m.landing);
    if (m.text) {
      landing(at, m.dogleg, m.text->insert.x);
      build_mtext_primitives(builder, state, *m.text, look.colour, look.width);
    } else if (m.block && m.dogleg > 0 && !m.leaders.empty()) {
      landing(at, m.dogleg, m.block->insert.x);
      // The block content waits for block references.
    }
  }

  void single_line_text(const doc::Text& text, std::string_view string) {
    const fonts::PlacedTextLine line = layout_single_line_text(*state.document, text, string);
    draw_glyph_set(builder, state, look.colour, line.glyphs, look.width);
  }

  void dimension(const doc::Dimension& d) {
    if (!d.block || state.depth >= BLOCK_DEPTH_LIMIT) return;  // drawn from its definition later
    const doc::Block* block = state.document->block_by_name(*d.block);
    if (block == nullptr) return;
    const DrawState members =
        DrawState::for_block(builder, state, entity.props, geom::Affine2::identity());
    draw_block_members(builder, members, *block);
  }

  void draw() {
    doc::visit(
        [&](const auto& k) {
          using T = std::decay_t<decltype(k)>;
          const bool text = builder.context->text_elements;
          if constexpr (std::is_same_v<T, doc::LwPolyline>) {
            lwpolyline(k);
          } else if constexpr (std::is_same_v<T, doc::Text>) {
            if (text) single_line_text(k, k.value);
          } else if constexpr (std::is_same_v<T, doc::MText>) {
            if (text) build_mtext_primitives(builder, state, k, look.colour, look.width);
          } else if constexpr (std::is_same_v<T, doc::Attrib>) {
            single_line_text(k.text, k.tag);  // a definition shows its tag always
          } else if constexpr (std::is_same_v<T, doc::Dimension>) {
            dimension(k);
          } else if constexpr (std::is_same_v<T, doc::Leader>) {
            leader(k);
          } else if constexpr (std::is_same_v<T, doc::MLeader>) {
            mleader(k);
          } else if constexpr (std::is_same_v<T, doc::Solid> || std::is_same_v<T, doc::Trace>) {
            solid(k);
          } else if constexpr (std::is_same_v<T, doc::Image>) {
            image(k);
          } else if constexpr (std::is_same_v<T, doc::Wipeout>) {
            wipeout(k);
          } else if constexpr (std::is_same_v<T, doc::Point> || std::is_same_v<T, doc::Insert> ||
                               std::is_same_v<T, doc::MLine> || std::is_same_v<T, doc::Hatch> ||
                               std::is_same_v<T, doc::Table> || std::is_same_v<T, doc::Tolerance>) {
            // Point symbols, block references, multilines, hatches, tables and
            // tolerance frames have builders of their own, still to come.
          } else {
            pieces();
          }
        },
        entity.kind);
  }
};

// The ratio an annotative entity is drawn at inside a viewport, or none to
// hide it.
std::optional<double> viewport_annotation_ratio(SceneBuilder& builder, const DrawState& state,
                                                const doc::Entity& entity) {
  const double current = 1.0 / state.scale();
  auto ratio = [](const doc::AnnoScale& s) { return doc::usable_factor(s).value_or(1.0); };
  for (const doc::AnnoScale& s : entity.props.annoScales) {
    const double r = ratio(s);
    if (std::fabs(r - current) <= 1e-9 * std::max({r, current, 1e-12})) return r;
  }
  if (builder.settings(*state.document).annoallvisible_off) return std::nullopt;
  return ratio(entity.props.annoScales.front());
}

}  // namespace

std::vector<Vec2> circle_points(Vec2 centre, double radius, double tolerance) {
  const double r = std::fabs(radius);
  std::size_t n = 1;
  if (std::isfinite(r) && r > 1e-9) {
    const double t = std::max(r * 1e-6, tolerance);
    const double step = 2.0 * std::acos(std::clamp(1.0 - std::min(r, t) / r, -1.0, 1.0));
    if (step <= 1e-6) {
      n = 4096;
    } else {
      n = static_cast<std::size_t>(std::clamp(std::ceil(2 * std::numbers::pi / step), 1.0, 4096.0));
    }
  }
  std::vector<Vec2> points;
  points.reserve(n + 1);
  for (std::size_t i = 0; i <= n; ++i) {
    const double a = 2 * std::numbers::pi * static_cast<double>(i % n) / static_cast<double>(n);
    points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return points;
}

double effective_dimscale(const doc::Document& drawing, const doc::DimStyle* style) {
  const doc::DimStyle standard = doc::DimStyle::standard();
  const double own = (style != nullptr ? style : &standard)->scale;
  if (std::isfinite(own) && own > 0) return own;
  const auto header = header_real(drawing, "DIMSCALE");
  if (header && *header > 0) return *header;
  return 1.0;
}

DrawState DrawState::for_block(SceneBuilder& builder, const DrawState& parent,
                               const doc::EntityProps& reference,
                               const geom::Affine2& block_transform) {
  DrawState child = parent;
  const std::string_view layer_name = effective_layer_name(parent, reference.layer);
  const doc::Layer* layer = builder.layer(*parent.document, layer_name);
  if (reference.layer == "0" && !parent.inherited_layer) {
    child.inherited_layer.reset();
  } else {
    child.inherited_layer = std::string(layer_name);
  }
  switch (reference.color.kind()) {
    case color::Color::Kind::Index:
    case color::Color::Kind::Rgb:
      child.inherited_colour = reference.color;
      break;
    case color::Color::Kind::ByBlock:
      child.inherited_colour = parent.inherited_colour;
      break;
    case color::Color::Kind::ByLayer:
      child.inherited_colour =
          layer_colour(builder, parent, layer_name).value_or(color::Color::index(7));
      break;
  }
  switch (reference.lineweight.kind()) {
    case doc::Lineweight::Kind::ByBlock:
      child.inherited_lineweight = parent.inherited_lineweight;
      break;
    case doc::Lineweight::Kind::ByLayer:
      child.inherited_lineweight =
          layer != nullptr ? layer->lineweight : doc::Lineweight::default_width();
      break;
    default:
      child.inherited_lineweight = reference.lineweight;
      break;
  }
  if (color::ascii_iequals(reference.linetype, "ByBlock")) {
    child.inherited_linetype = parent.inherited_linetype;
  } else if (color::ascii_iequals(reference.linetype, "ByLayer")) {
    child.inherited_linetype = layer != nullptr ? layer->linetype : "Continuous";
  } else {
    child.inherited_linetype = reference.linetype;
  }
  const geom::Affine2& p = parent.transform;
  const geom::Affine2& b = block_transform;
  child.transform = {p.a * b.a + p.c * b.b,       p.b * b.a + p.d * b.b,
                     p.a * b.c + p.c * b.d,       p.b * b.c + p.d * b.d,
                     p.a * b.e + p.c * b.f + p.e, p.b * b.e + p.d * b.f + p.f};
  child.depth = parent.depth + 1;
  return child;
}

void draw_block_members(SceneBuilder& builder, const DrawState& members, const doc::Block& block) {
  Scene& scene = builder.scene;
  for (const doc::SharedEntity& member : block.entities) {
    if (scene.expanded_count < UINT64_MAX) ++scene.expanded_count;
    if (builder.expanded_limit != nullptr) {
      if (builder.expanded_limit->fetch_add(1, std::memory_order_relaxed) >=
          EXPANDED_MEMBER_LIMIT) {
        return;
      }
    } else if (scene.expanded_count > EXPANDED_MEMBER_LIMIT) {
      return;
    }
    build_entity_graphics(builder, members, *member);
  }
}

void build_entity_primitives(SceneBuilder& builder, const DrawState& state,
                             const doc::Entity& entity) {
  const doc::Document& drawing = *state.document;
  if (state.depth == 0 && !entity.props.annoScales.empty() && doc::is_annotatable(entity.kind)) {
    std::optional<double> ratio;
    if (state.id != 0) {
      const doc::AnnoVisibility shown = doc::visible_at_annotation_scale(drawing, entity);
      if (std::holds_alternative<doc::AnnoVisibility::Hidden>(shown.value)) return;
      if (const auto* v = std::get_if<doc::AnnoVisibility::Visible>(&shown.value))
        ratio = v->factor;
    } else {
      ratio = viewport_annotation_ratio(builder, state, entity);
      if (!ratio) return;
    }
    if (ratio) {
      doc::Entity copy = doc::at_annotation_scale(entity, *ratio);
      copy.props.annoScales.clear();
      build_entity_primitives(builder, state, copy);
      return;
    }
  }

  const EntityStyle style = resolve_entity_style(builder, state, entity.props);
  if (!style.visible) return;
  if (builder.context->show_transparency) {
    std::uint8_t t = 0;
    switch (entity.props.transparency.kind()) {
      case doc::Transparency::Kind::ByLayer:
        t = style.layer_transparency;
        break;
      case doc::Transparency::Kind::ByBlock:
        t = state.inherited_transparency;
        break;
      case doc::Transparency::Kind::Percent:
        t = std::get<doc::Transparency::Percent>(entity.props.transparency.value).value;
        break;
    }
    builder.transparency = std::min<std::uint8_t>(t, 90);
  }
  const doc::Linetype* linetype = style.linetype;
  if (builder.plot_styles != nullptr) {
    const StyleLinetype* by_style =
        plot_style_linetype(builder.plot_styles, style.colour, builder.plot_style_index);
    if (by_style != nullptr && std::holds_alternative<StyleLinetypeSolid>(*by_style)) {
      linetype = nullptr;
    } else if (by_style != nullptr && std::holds_alternative<doc::Linetype>(*by_style)) {
      linetype = &std::get<doc::Linetype>(*by_style);
    }
  }
  const float width = builder.context->lineweights ? style.lineweight_mm : 0.0f;
  EntityDrawer drawer{builder, state, entity,
                      Look{style.colour, width, linetype, style.linetype_scale},
                      state.chord_tolerance(*builder.context)};
  drawer.draw();
}

}  // namespace tessary::io
