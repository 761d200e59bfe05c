#include "fonts/shaped_line.hpp"

#include <algorithm>
#include <memory>

#include <fribidi.h>
#include <hb.h>

#include "fonts/arabic_joining.hpp"
#include "fonts/face_parser.hpp"
#include "fonts/stroke_font.hpp"
#include "fonts/text_chars.hpp"
#include "fonts/truetype_line.hpp"

namespace tessary::fonts {
namespace {

constexpr double kLetterGap = 1.6;  // stroke-font grid units

enum class SegmentKind : std::uint8_t { Stroke, Missing, Skipped, Outline };

struct Segment {
  SegmentKind kind = SegmentKind::Skipped;
  std::optional<FontFace> face;
  std::size_t first = 0;
  std::size_t end = 0;
};

bool same_kind(const Segment& s, SegmentKind kind, const std::optional<FontFace>& face) {
  return s.kind == kind && (kind != SegmentKind::Outline || s.face == face);
}

std::vector<FriBidiLevel> fribidi_levels(const std::vector<char32_t>& chars, FriBidiParType dir) {
  const auto len = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size(), 0);
  if (chars.empty()) return levels;
  const std::vector<FriBidiChar> text(chars.begin(), chars.end());
  fribidi_get_bidi_types(text.data(), len, types.data());
  fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
  FriBidiParType base = dir;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                          levels.data()) == 0) {
    std::fill(levels.begin(), levels.end(), 0);
    return levels;
  }
  // Applies the last part of the line rules to the levels.
  if (fribidi_reorder_line(0, types.data(), len, 0, base, levels.data(), nullptr, nullptr) == 0) {
    std::fill(levels.begin(), levels.end(), 0);
  }
  return levels;
}

// Faces for the shaper's units: thousandths of an em.
struct ShapedGlyph {
  std::uint32_t cluster;
  double x_advance;
  double x_offset;
  double y_offset;
  std::uint32_t glyph_id;
};

hb_script_t first_definite_script(const std::vector<hb_codepoint_t>& codes) {
  hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
  for (hb_codepoint_t c : codes) {
    const hb_script_t s = hb_unicode_script(funcs, c);
    if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) return s;
  }
  return HB_SCRIPT_INVALID;
}

std::vector<ShapedGlyph> shape_segment(detail::ParsedFace& face, const FontFace& font,
                                       const std::vector<DecodedChar>& decoded,
                                       const Segment& segment, bool rtl) {
  std::vector<ShapedGlyph> out;
  hb_font_t* hb = face.shaper();
  if (hb == nullptr) return out;
  std::vector<hb_codepoint_t> codes;
  std::vector<std::uint32_t> clusters;
  std::vector<char32_t> chars;
  bool arabic = false;
  for (std::size_t i = segment.first; i < segment.end; ++i) {
    chars.push_back(decoded[i].c);
    if (decoded[i].c >= 0x600 && decoded[i].c <= 0x8FF) arabic = true;
  }
  auto maps = [&](char32_t c) { return face_glyph_index(font, c).first; };
  if (arabic && !face.has_joining_features()) {
    const auto forms = arabic_joining_forms(chars);
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const auto cluster = static_cast<std::uint32_t>(segment.first + i);
      if (chars[i] == 0x0644 && forms[i] && i + 1 < chars.size()) {
        if (auto lig = lam_alef_ligature(chars[i + 1], *forms[i]); lig && maps(*lig)) {
          codes.push_back(*lig);
          clusters.push_back(cluster);
          ++i;
          continue;
        }
      }
      if (forms[i]) {
        if (auto pf = arabic_presentation_form(chars[i], *forms[i]); pf && maps(*pf)) {
          codes.push_back(*pf);
          clusters.push_back(cluster);
          continue;
        }
      }
      codes.push_back(chars[i]);
      clusters.push_back(cluster);
    }
  } else {
    for (std::size_t i = 0; i < chars.size(); ++i) {
      codes.push_back(chars[i]);
      clusters.push_back(static_cast<std::uint32_t>(segment.first + i));
    }
  }
  std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                    &hb_buffer_destroy);
  hb_buffer_set_content_type(buffer.get(), HB_BUFFER_CONTENT_TYPE_UNICODE);
  for (std::size_t i = 0; i < codes.size(); ++i) hb_buffer_add(buffer.get(), codes[i], clusters[i]);
  hb_buffer_set_direction(buffer.get(), rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer.get(), first_definite_script(codes));
  hb_shape(hb, buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer.get(), &count);
  unsigned upem = hb_face_get_upem(hb_font_get_face(hb));
  const double to_em = 1000.0 / (upem == 0 ? 1.0 : static_cast<double>(upem));
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({info[i].cluster, pos[i].x_advance * to_em, pos[i].x_offset * to_em,
                   pos[i].y_offset * to_em, info[i].codepoint});
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> bidi_paragraph_levels(const std::vector<char32_t>& chars,
                                                ParagraphDirection direction) {
  const FriBidiParType dir = direction == ParagraphDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                             : direction == ParagraphDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                            : FRIBIDI_PAR_ON;
  const auto levels = fribidi_levels(chars, dir);
  return std::vector<std::uint8_t>(levels.begin(), levels.end());
}

std::vector<std::size_t> visual_order(const std::vector<std::uint8_t>& levels) {
  std::vector<std::size_t> order(levels.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (levels.empty()) return order;
  std::uint8_t highest = 0;
  std::uint8_t lowest_odd = 255;
  for (std::uint8_t l : levels) {
    highest = std::max(highest, l);
    if (l % 2 == 1) lowest_odd = std::min(lowest_odd, l);
  }
  for (int level = highest; level >= lowest_odd && level > 0; --level) {
    std::size_t i = 0;
    while (i < order.size()) {
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

std::vector<BidiRun> bidi_visual_runs(const std::vector<char32_t>& chars) {
  std::vector<BidiRun> runs;
  if (chars.empty()) return runs;
  const auto levels = bidi_paragraph_levels(chars, ParagraphDirection::FromText);
  // Level runs in logical order, then put in visual order as units.
  std::vector<BidiRun> logical;
  std::vector<std::uint8_t> run_levels;
  for (std::size_t i = 0; i < chars.size();) {
    std::size_t j = i;
    while (j < chars.size() && levels[j] == levels[i]) ++j;
    logical.push_back({i, j, levels[i] % 2 == 1});
    run_levels.push_back(levels[i]);
    i = j;
  }
  for (std::size_t index : visual_order(run_levels)) runs.push_back(logical[index]);
  return runs;
}

std::optional<GlyphSet> layout_truetype_run(const std::optional<FontFace>& face,
                                            std::string_view text, double height,
                                            double width_factor, double oblique) {
  const std::vector<DecodedChar> decoded = decode_text_codes(text);
  if (decoded.empty() || decoded.size() > SHAPED_LINE_CHAR_LIMIT) return std::nullopt;
  const double h = usable_height(height);
  const double w = usable_width_factor(width_factor);
  const double k = slant_of(oblique);
  const double u = h / 6.0;
  std::vector<char32_t> chars;
  chars.reserve(decoded.size());
  for (const auto& dc : decoded) chars.push_back(dc.c);

  GlyphSet set;
  std::vector<GlyphSpan> spans;
  double pen = 0.0;
  std::optional<SegmentKind> last_kind;
  for (const BidiRun& run : bidi_visual_runs(chars)) {
    std::vector<Segment> segments;
    for (std::size_t i = run.first; i < run.end; ++i) {
      const char32_t c = chars[i];
      Segment* prev = segments.empty() ? nullptr : &segments.back();
      const bool prev_outline = prev != nullptr && prev->kind == SegmentKind::Outline;
      if (prev_outline && (is_zero_width(c) || is_nonspacing_mark(c))) {
        prev->end = i + 1;
        continue;
      }
      SegmentKind kind = SegmentKind::Skipped;
      std::optional<FontFace> chosen;
      if (!is_zero_width(c)) {
        auto from_neighbours = [&]() -> std::optional<FontFace> {
          if (prev_outline && face_glyph_index(*prev->face, c).first) return prev->face;
          return FontRegistry::system().fallback_face_for_char(c);
        };
        if (face) {
          kind = SegmentKind::Outline;
          if (is_white_space(c) || face_glyph_index(*face, c).first) {
            chosen = face;
          } else {
            chosen = from_neighbours();
            if (!chosen) chosen = face;
          }
        } else if (is_white_space(c) || stroke_glyph(c)) {
          kind = SegmentKind::Stroke;
        } else if ((chosen = from_neighbours())) {
          kind = SegmentKind::Outline;
        } else {
          kind = SegmentKind::Missing;
        }
      }
      if (prev != nullptr && same_kind(*prev, kind, chosen)) {
        prev->end = i + 1;
      } else {
        segments.push_back({kind, chosen, i, i + 1});
      }
    }
    if (run.right_to_left) std::reverse(segments.begin(), segments.end());

    for (const Segment& segment : segments) {
      if (segment.kind == SegmentKind::Skipped) continue;
      last_kind = segment.kind;
      if (segment.kind == SegmentKind::Outline) {
        const auto parsed = detail::parse_face(*segment.face);
        if (!parsed) continue;
        for (const ShapedGlyph& g :
             shape_segment(*parsed, *segment.face, decoded, segment, run.right_to_left)) {
          const auto shape = GlyphShape::get(*segment.face, true, g.glyph_id);
          const double s = h / shape->cap_height;
          auto placed = place_glyph_outline(*shape->contours, pen + g.x_offset * s * w,
                                            g.y_offset * s, s, w, k);
          if (!placed.empty()) set.outlines.push_back(std::move(placed));
          const double next = pen + g.x_advance * s * w;
          const bool inside = g.cluster < decoded.size();
          spans.push_back({pen, next, inside && decoded[g.cluster].underline,
                           inside && decoded[g.cluster].overline});
          pen = next;
        }
        continue;
      }
      for (std::size_t n = 0; n < segment.end - segment.first; ++n) {
        const std::size_t i = run.right_to_left ? segment.end - 1 - n : segment.first + n;
        const char32_t c = run.right_to_left ? mirrored(chars[i]) : chars[i];
        const auto glyph = stroke_glyph(c);
        if (segment.kind == SegmentKind::Stroke) {
          if (glyph) place_strokes(set, glyph->strokes, pen, u, w, k);
        } else {
          const double bw = 4.0 * u * w;
          set.strokes.push_back({{pen, 0}, {pen + bw, 0}, {pen + bw, h}, {pen, h}, {pen, 0}});
        }
        const double advance = glyph               ? (glyph->advance + kLetterGap) * u * w
                               : is_white_space(c) ? 2.0 / 3.0 * h * w
                                                   : 5.6 / 6.0 * h * w;
        spans.push_back({pen, pen + advance, decoded[i].underline, decoded[i].overline});
        pen += advance;
      }
    }
  }
  auto decorations = decoration_strokes(spans, h);
  set.strokes.insert(set.strokes.end(), decorations.begin(), decorations.end());
  if (last_kind == SegmentKind::Stroke || last_kind == SegmentKind::Missing) {
    set.width = std::max(pen - kLetterGap * u * w, 0.0);
  } else {
    set.width = pen;
  }
  return set;
}

}  // namespace tessary::fonts
