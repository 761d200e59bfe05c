#include "fonts/text_placement.hpp"

#include <cmath>
#include <numbers>

#include "fonts/stroke_font.hpp"
#include "fonts/truetype_line.hpp"

namespace tessary::fonts {
namespace {

double direction_angle(geom::Vec2 from, geom::Vec2 to) {
  double r = std::fmod(std::atan2(to.y - from.y, to.x - from.x), 2 * std::numbers::pi);
  if (r < 0) r += 2 * std::numbers::pi;
  if (!std::isfinite(r) || r >= 2 * std::numbers::pi) return 0.0;
  return r;
}

}  // namespace

PlacedTextLine layout_text_entity(const std::optional<FontFace>& face, std::string_view text,
                                  const TextPlacement& placement) {
  double h = usable_height(placement.height);
  double r = std::isfinite(placement.rotation) ? placement.rotation : 0.0;
  double wf = placement.width_factor;
  const double q = placement.oblique;
  const std::uint8_t halign = placement.halign;
  const bool stretched = halign == 3 || halign == 5;

  if (stretched && placement.second_point) {
    const geom::Vec2 a = placement.insertion;
    const geom::Vec2 b = *placement.second_point;
    const double length = geom::distance(a, b);
    r = direction_angle(a, b);
    std::optional<double> w;
    if (face) w = measure_truetype_line(*face, text, h, wf);
    if (!w) w = measure_stroke_text(text, h, wf);
    if (length > 1e-12 && *w > 1e-12) {
      if (halign == 3) {
        h *= length / *w;
      } else {
        wf *= length / *w;
      }
    }
  }

  std::optional<GlyphSet> laid;
  if (face) laid = layout_truetype_line(*face, text, h, wf, q);
  if (!laid) laid = layout_stroke_text(text, h, wf, q);
  const double width = laid->width;

  geom::Vec2 at = placement.insertion;
  double dx = 0.0;
  double dy = 0.0;
  bool vertical_rule = true;
  if (halign != 0) {
    if (!stretched && placement.second_point) at = *placement.second_point;
    if (halign == 1 || halign == 4) dx = -width / 2;
    if (halign == 2 || halign > 5) dx = -width;
    if (halign == 4) {
      dy = -h / 2;
      vertical_rule = false;
    }
  } else if (placement.valign != 0 && placement.second_point) {
    at = *placement.second_point;
  }
  if (vertical_rule) {
    switch (placement.valign) {
      case 0:
        dy = 0.0;
        break;
      case 2:
        dy = -h / 2;
        break;
      case 3:
        dy = -h;
        break;
      default:
        dy = h / 3;
        break;
    }
  }

  const double sx = placement.mirror_x ? -1.0 : 1.0;
  const double sy = placement.mirror_y ? -1.0 : 1.0;
  const double c = std::cos(r);
  const double s = std::sin(r);
  auto map = [&](geom::Vec2 p) {
    const double x = (p.x + dx) * sx;
    const double y = (p.y + dy) * sy;
    return geom::Vec2{x * c - y * s + at.x, x * s + y * c + at.y};
  };
  PlacedTextLine out;
  out.glyphs = std::move(*laid);
  for (auto& stroke : out.glyphs.strokes) {
    for (auto& p : stroke) p = map(p);
  }
  for (auto& outline : out.glyphs.outlines) {
    for (auto& contour : outline) {
      for (auto& p : contour) p = map(p);
    }
  }
  for (auto& g : out.glyphs.glyphs) {
    g.origin = map(g.origin);
    const geom::Vec2 xc{g.matrix[0] * sx, g.matrix[1] * sy};
    const geom::Vec2 yc{g.matrix[2] * sx, g.matrix[3] * sy};
    g.matrix = {xc.x * c - xc.y * s, xc.x * s + xc.y * c, yc.x * c - yc.y * s, yc.x * s + yc.y * c};
  }
  for (const geom::Vec2 corner : {geom::Vec2{dx, dy - h / 3}, geom::Vec2{dx + width, dy - h / 3},
                                  geom::Vec2{dx, dy + h}, geom::Vec2{dx + width, dy + h}}) {
    const geom::Vec2 p = map(corner - geom::Vec2{dx, dy});
    if (!geom::is_finite(p)) continue;
    out.bounds[0] = std::min(out.bounds[0], p.x);
    out.bounds[1] = std::min(out.bounds[1], p.y);
    out.bounds[2] = std::max(out.bounds[2], p.x);
    out.bounds[3] = std::max(out.bounds[3], p.y);
  }
  return out;
}

}  // namespace tessary::fonts
