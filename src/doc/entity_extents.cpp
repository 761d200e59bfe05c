#include "doc/entity_extents.hpp"

#include "doc/anno_visibility.hpp"
#include "doc/annotation_copy.hpp"
#include "doc/curve_outline.hpp"
#include "doc/document.hpp"
#include "doc/gdt_frame.hpp"
#include "doc/table_fragments.hpp"
#include "doc/text_extents.hpp"
#include "doc/unicode_text.hpp"
#include "geom/angle.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace tessary::doc {

using geom::Extents;
using geom::Vec2;

namespace {

constexpr double kSplineChord = 0.001;

Vec2 plane(const geom::Point3& p) { return {p.x, p.y}; }
bool is_positive_finite(double v) { return std::isfinite(v) && v > 0.0; }

// A box from two corners taken as they are: infinite bounds stay, and a NaN
// coordinate loses against a number.
Extents span(Vec2 a, Vec2 b) {
  return Extents{{std::fmin(a.x, b.x), std::fmin(a.y, b.y)},
                 {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}};
}

Extents piece_box(const CurvePiece& piece) {
  return visit(
      [](const auto& p) -> Extents {
        using T = std::decay_t<decltype(p)>;
        Extents box;
        if constexpr (std::is_same_v<T, geom::Segment>) {
          if (const auto* l = p.line()) return span(l->start, l->end);
          return p.arc()->arc.extents();
        } else if constexpr (std::is_same_v<T, geom::Circle>) {
          const Vec2 r{p.radius, p.radius};
          return Extents{p.center - r, p.center + r};
        } else if constexpr (std::is_same_v<T, geom::Ellipse>) {
          return p.extents();
        } else if constexpr (std::is_same_v<T, geom::Nurbs>) {
          for (Vec2 q : p.tessellate(kSplineChord)) box.add(q);
        } else if constexpr (std::is_same_v<T, CurvePiece::Point>) {
          box.add(p.at);
        } else if constexpr (std::is_same_v<T, CurvePiece::Polygon>) {
          for (Vec2 q : p.points) box.add(q);
        }
        // Infinite lines have no extents.
        return box;
      },
      piece.value);
}

Extents pieces_box(const Entity& entity) {
  Extents box;
  for (const CurvePiece& piece : curve_pieces(entity)) box.merge(piece_box(piece));
  return box;
}

// The polyline's box grown by the half widths of its segments.
Extents lw_polyline_box(const LwPolyline& pl) {
  Extents box = geom::Polyline{pl.vertices, pl.closed}.extents();
  const std::size_t n = pl.vertices.size();
  const std::size_t m = n == 0 ? 0 : (pl.closed ? n : n - 1);
  const auto half = [](double w) { return is_positive_finite(w) ? w / 2.0 : 0.0; };
  for (std::size_t i = 0; i < m; ++i) {
    const geom::LwVertex& v0 = pl.vertices[i];
    const geom::LwVertex& v1 = pl.vertices[(i + 1) % n];
    double hs = 0.0;
    double he = 0.0;
    if (pl.const_width > 0.0) {
      hs = he = std::isinf(pl.const_width) ? 0.0 : pl.const_width / 2.0;
    } else {
      hs = half(v0.start_width);
      he = half(v0.end_width);
    }
    if (hs == 0.0 && he == 0.0) continue;

    const auto arc = geom::bulge_to_arc(v0.p, v1.p, v0.bulge);
    if (!arc) {
      const Vec2 d = v1.p - v0.p;
      const double len = geom::length(d);
      if (!(len > 1e-9)) continue;
      const Vec2 n_left = geom::left_normal(d / len);
      for (Vec2 q :
           {v0.p + hs * n_left, v0.p - hs * n_left, v1.p + he * n_left, v1.p - he * n_left})
        box.add(q);
      continue;
    }
    const geom::Arc& a = arc->arc;
    const double w = std::isnan(he) ? hs : std::max(hs, he);
    const double outer = a.radius + w;
    const double t = outer * 0.0001;
    std::vector<Vec2> samples;
    geom::Arc{a.center, outer, a.start, a.end}.tessellate_into(samples, t);
    const double s = static_cast<double>(std::max<std::size_t>(samples.size(), 2) - 1);
    Extents local;
    for (std::size_t j = 0; j < samples.size(); ++j) {
      double u = static_cast<double>(j) / s;
      if (!arc->ccw) u = 1.0 - u;
      const double wj = hs + u * (he - hs);
      const Vec2 d = samples[j] - a.center;
      const double dl = geom::length(d);
      const Vec2 dir = dl > 1e-9 ? d / dl : Vec2{};
      local.add(a.center + (a.radius + wj) * dir);
      local.add(a.center + (a.radius - wj) * dir);
    }
    if (local.is_valid()) {
      box.merge(Extents{local.min - Vec2{t, t}, local.max + Vec2{t, t}});
    }
  }
  return box;
}

Extents mapped_corners(const Extents& local, const std::function<Vec2(Vec2)>& map) {
  return Extents::from_box({map(local.min), map({local.max.x, local.min.y}), map(local.max),
                            map({local.min.x, local.max.y})});
}

// The box of a block's visible contents as stored, met at `depth`: measured
// once per (block, depth), so that blocks naming each other many times over
// cost one walk per level however they are reached.
Extents block_contents_box(const Document& drawing, const Block& block, std::uint32_t depth,
                           BlockExtentsMemo& memo) {
  const auto key = std::pair{block.name, depth};
  if (const auto it = memo.find(key); it != memo.end()) return it->second;
  Extents local;
  for (const SharedEntity& child : block.entities) {
    if (child && block_child_visible(drawing, *child))
      local.merge(extents_core(drawing, *child, depth + 1, memo));
  }
  memo.insert_or_assign(key, local);
  return local;
}

Extents insert_box(const Document& drawing, const Insert& ins, std::uint32_t depth,
                   BlockExtentsMemo& memo) {
  if (depth >= MAX_BLOCK_DEPTH) return {};
  Extents box;
  if (const Block* block = drawing.block_by_name(ins.block)) {
    const Extents local = block_contents_box(drawing, *block, depth, memo);
    const double c = std::cos(ins.rotation);
    const double s = std::sin(ins.rotation);
    if (local.is_valid()) {
      const Vec2 base = plane(block->base);
      const Vec2 at = plane(ins.insert);
      box = mapped_corners(local, [&](Vec2 p) {
        const Vec2 q{ins.scale.x * (p.x - base.x), ins.scale.y * (p.y - base.y)};
        return at + Vec2{c * q.x - s * q.y, s * q.x + c * q.y};
      });
    }
    if (ins.cols >= 2 || ins.rows >= 2) {
      const double a = ins.cols >= 2 ? ins.colSpacing * static_cast<double>(ins.cols - 1) : 0.0;
      const double b = ins.rows >= 2 ? ins.rowSpacing * static_cast<double>(ins.rows - 1) : 0.0;
      // The union of the first and the last copy; scale plays no part.
      const Vec2 offset{c * a - s * b, s * a + c * b};
      box.merge(mapped_corners(box, [&](Vec2 p) { return p + offset; }));
    }
  }
  for (const Attrib& attrib : ins.attribs) {
    if (attrib.invisible) continue;
    if (attrib.multiline) {
      if (const auto mt = attrib.multiline_text()) box.merge(extents(*mt));
    } else {
      box.merge(extents(attrib.text, count_scalar_values(attrib.text.value)));
    }
  }
  return box;
}

}  // namespace

namespace {

// DIMSCALE as a number: integers converted, texts parsed; none when it is a
// point, does not parse, is missing or is not finite.
std::optional<double> dimscale(const Document& drawing) {
  const HeaderValue* v = drawing.header.get("DIMSCALE");
  if (v == nullptr) return std::nullopt;
  const auto r = v->as_real();
  if (!r || !std::isfinite(*r)) return std::nullopt;
  return r;
}

// The overall scale and text height of a dimension's style once its
// overrides are applied. Each override names one style field, so only the
// overrides of these two fields matter here; they follow the override rules
// (a text is read as a number, a boolean as 1 or 0, the scale may not be
// negative and the height must be positive; anything else is ignored).
struct DimTextSize {
  double scale;
  double text_height;
};

DimTextSize effective_text_size(const DimStyle& style, const DimOverrides& overrides) {
  DimTextSize out{style.scale, style.textHeight};
  for (const auto& [key, value] : overrides) {
    const auto field = DimStyle::field_from_name(key);
    if (!field || (*field != "scale" && *field != "textHeight")) continue;
    const nlohmann::ordered_json& v = value.get();
    std::optional<double> number;
    if (v.is_number()) {
      number = v.get<double>();
    } else if (v.is_boolean()) {
      number = v.get<bool>() ? 1.0 : 0.0;
    } else if (v.is_string()) {
      number = parse_decimal_real(v.get<std::string>());
    }
    if (!number || !std::isfinite(*number)) continue;
    if (*field == "scale" && *number >= 0.0) out.scale = *number;
    if (*field == "textHeight" && *number > 0.0) out.text_height = *number;
  }
  return out;
}

std::vector<const geom::Point3*> dimension_points(const Dimension& d) {
  switch (d.kind.value.index()) {
    case 0:
    case 1:
    case 7:  // linear, aligned, arcLength
      return {&d.defpt, &d.p13, &d.p14};
    case 2:  // angular
      return {&d.defpt, &d.p13, &d.p14, &d.p15, &d.p16};
    case 3:  // angular3P
      return {&d.defpt, &d.p13, &d.p14, &d.p15};
    case 4:
    case 5:  // diameter, radius
      return {&d.defpt, &d.p15};
    default:  // ordinate
      return {&d.p13, &d.p14};
  }
}

Extents dimension_box(const Document& drawing, const Dimension& d, std::uint32_t depth,
                      BlockExtentsMemo& memo) {
  Extents box;
  for (const geom::Point3* p : dimension_points(d)) box.add(plane(*p));
  if (d.userTextPos) box.add(plane(d.textMid));

  double text_size = 0.18;
  const auto scale_var = dimscale(drawing);
  if (const DimStyle* style = drawing.dim_style_by_name(d.style)) {
    const DimTextSize effective = effective_text_size(*style, d.overrides);
    double scale = 1.0;
    if (is_positive_finite(effective.scale)) {
      scale = effective.scale;
    } else if (scale_var && *scale_var > 0.0) {
      scale = *scale_var;
    }
    text_size = effective.text_height * scale;
  } else if (scale_var) {
    text_size = 0.18 * std::max(*scale_var, 1e-9);
  }
  if (box.is_valid()) {
    const double pad = 2.5 * text_size;
    box = Extents{box.min - Vec2{pad, pad}, box.max + Vec2{pad, pad}};
  }
  if (d.block && depth < MAX_BLOCK_DEPTH) {
    // Dimension blocks hold drawing coordinates: taken without a transform.
    if (const Block* block = drawing.block_by_name(*d.block))
      box.merge(block_contents_box(drawing, *block, depth, memo));
  }
  return box;
}

Extents mleader_box(const Document& drawing, const Entity& entity, const MLeader& m,
                    std::uint32_t depth, BlockExtentsMemo& memo) {
  Extents box;
  for (const auto& leader : m.leaders) {
    for (const geom::Point3& p : leader) box.add(plane(p));
  }
  box.add(plane(m.landing));
  if (m.text) {
    box.add(plane(m.text->insert));
    if (!text_is_blank(m.text->contents)) box.merge(extents(*m.text));
  }
  if (m.block) {
    const Entity content{EntityKind{*m.block}, entity.props, entity.handle};
    box.merge(extents_core(drawing, content, depth, memo));
  }
  return box;
}

Extents table_box(const Table& t) {
  if (t.breaks && t.breaks->enabled &&
      (is_positive_finite(t.breaks->height) ||
       std::any_of(t.breaks->heights.begin(), t.breaks->heights.end(), is_positive_finite))) {
    return extents(t);
  }
  double w = -0.0;
  for (double v : t.colWidths) w += v;
  double h = -0.0;
  for (double v : t.rowHeights) h += v;
  const double x = t.insert.x;
  const double y = t.insert.y;
  return span({x, y}, {x + w, y - h});
}

Extents tolerance_box(const Document& drawing, const Tolerance& t) {
  const GdtFrameMetrics metrics = GdtFrame::text_metrics(t.style, drawing);
  double rotation = 0.0;
  if (std::isfinite(t.dir.x) && std::isfinite(t.dir.y) && std::hypot(t.dir.x, t.dir.y) > 1e-12) {
    rotation = geom::normalize_angle(std::atan2(t.dir.y, t.dir.x));
  }
  return GdtFrame::build_geometry(t.text, approximate_text_width, plane(t.insert), rotation,
                                  metrics.text_height, metrics.gap)
      .extents;
}

Extents image_box(const Image& im) {
  const Vec2 o = plane(im.insert);
  const Vec2 u = plane(im.u) * im.size.x;
  const Vec2 v = plane(im.v) * im.size.y;
  Extents box;
  for (Vec2 p : {o, o + u, o + v, o + u + v}) box.add(p);
  return box;
}

}  // namespace

bool block_child_visible(const Document& drawing, const Entity& entity) {
  if (holds_alternative<Attrib>(entity.kind)) return false;
  if (!entity.props.visible) return false;
  if (entity.props.layer == "0") return true;
  const Layer* layer = drawing.layer_by_name(entity.props.layer);
  return layer == nullptr || (layer->on && !layer->frozen);
}

Extents extents_core(const Document& drawing, const Entity& entity, std::uint32_t depth,
                     BlockExtentsMemo& memo) {
  return visit(
      [&](const auto& k) -> Extents {
        using T = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<T, LwPolyline>) {
          return lw_polyline_box(k);
        } else if constexpr (std::is_same_v<T, Text>) {
          if (text_is_blank(k.value)) return {};
          return extents(k, count_scalar_values(k.value));
        } else if constexpr (std::is_same_v<T, MText>) {
          if (text_is_blank(k.contents)) return {};
          return extents(k);
        } else if constexpr (std::is_same_v<T, Attrib>) {
          return extents(k.text, count_scalar_values(k.tag));
        } else if constexpr (std::is_same_v<T, Insert>) {
          return insert_box(drawing, k, depth, memo);
        } else if constexpr (std::is_same_v<T, Dimension>) {
          return dimension_box(drawing, k, depth, memo);
        } else if constexpr (std::is_same_v<T, MLeader>) {
          return mleader_box(drawing, entity, k, depth, memo);
        } else if constexpr (std::is_same_v<T, Image>) {
          return image_box(k);
        } else if constexpr (std::is_same_v<T, Table>) {
          return table_box(k);
        } else if constexpr (std::is_same_v<T, Tolerance>) {
          return tolerance_box(drawing, k);
        } else {
          return pieces_box(entity);
        }
      },
      entity.kind);
}

Extents entity_extents(const Document& drawing, const Entity& entity) {
  BlockExtentsMemo memo;
  // Only the entity itself follows the annotation scale; what it reaches
  // inside blocks is measured as stored.
  const AnnoVisibility visibility = visible_at_annotation_scale(drawing, entity);
  if (std::holds_alternative<AnnoVisibility::Hidden>(visibility.value)) return {};
  if (const auto* visible = std::get_if<AnnoVisibility::Visible>(&visibility.value)) {
    return extents_core(drawing, at_annotation_scale(entity, visible->factor), 0, memo);
  }
  return extents_core(drawing, entity, 0, memo);
}

}  // namespace tessary::doc
