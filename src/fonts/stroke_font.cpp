#include "fonts/stroke_font.hpp"

#include <algorithm>
#include <cmath>

#include "color/unicode_text.hpp"
#include "fonts/font_registry.hpp"
#include "fonts/glyph_shape.hpp"
#include "fonts/shaped_line.hpp"
#include "fonts/text_chars.hpp"
#include "fonts/truetype_line.hpp"

namespace tessary::fonts {
namespace {

constexpr double kLetterGap = 1.6;  // grid units after every glyph

// Advance of a character without a stroke glyph nor a fallback, in heights.
constexpr double kMissingAdvance = 14.0 / 15.0;
constexpr double kSpaceAdvance = 2.0 / 3.0;

bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
char32_t ascii_lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

struct FallbackPlacement {
  double scale = 0.0;
  double raise = 0.0;
};

FallbackPlacement fallback_placement(const GlyphShape& shape, char32_t c, double height) {
  if (is_wide_char(c)) return {height / 1000.0, 0.12 * height};
  return {height / shape.cap_height, 0.0};
}

}  // namespace

double slant_of(double oblique) {
  const double t = std::tan(oblique);
  return std::isfinite(t) ? std::clamp(t, -10.0, 10.0) : 0.0;
}

double usable_height(double height) { return std::isfinite(height) && height > 0.0 ? height : 1.0; }

double usable_width_factor(double width_factor) {
  return std::isfinite(width_factor) && std::fabs(width_factor) > 1e-6 ? width_factor : 1.0;
}

std::vector<DecodedChar> decode_text_codes(std::string_view text) {
  const std::vector<char32_t> chars = color::decode_utf8(text);
  std::vector<DecodedChar> out;
  out.reserve(chars.size());
  bool underline = false;
  bool overline = false;
  auto add = [&](char32_t c) { out.push_back({c, underline, overline}); };
  for (std::size_t i = 0; i < chars.size();) {
    if (chars[i] != U'%' || i + 2 >= chars.size() || chars[i + 1] != U'%') {
      add(chars[i++]);
      continue;
    }
    const char32_t code = chars[i + 2];
    if (is_ascii_digit(code)) {
      std::uint32_t value = 0;
      std::size_t j = i + 2;
      while (j < chars.size() && j < i + 5 && is_ascii_digit(chars[j])) {
        value = value * 10 + (chars[j] - U'0');
        ++j;
      }
      add(static_cast<char32_t>(value));
      i = j;
      continue;
    }
    switch (ascii_lower(code)) {
      case U'%':
        add(U'%');
        break;
      case U'c':
        add(0x2300);
        break;
      case U'd':
        add(0x00B0);
        break;
      case U'p':
        add(0x00B1);
        break;
      case U'o':
        overline = !overline;
        break;
      case U'u':
        underline = !underline;
        break;
      default:
        add(U'%');
        add(U'%');
        i += 2;
        continue;
    }
    i += 3;
  }
  return out;
}

void place_strokes(GlyphSet& set, std::string_view strokes, double pen_x, double unit,
                   double width_factor, double slant) {
  auto point = [&](double gx, double gy) {
    return geom::Vec2{pen_x + gx * unit * width_factor + gy * unit * slant, gy * unit};
  };
  std::size_t start = 0;
  while (start < strokes.size()) {
    std::size_t end = strokes.find(' ', start);
    if (end == std::string_view::npos) end = strokes.size();
    Polyline line;
    for (std::size_t i = start; i + 1 < end; i += 2) {
      const double gx = strokes[i] - '0';
      const double gy = (strokes[i + 1] - 'a') - 2.0;
      line.push_back(point(gx, gy));
    }
    if (line.size() == 1) line.push_back(line.front() + geom::Vec2{0.2 * unit * width_factor, 0});
    if (!line.empty()) set.strokes.push_back(std::move(line));
    start = end + 1;
  }
}

std::vector<Polyline> decoration_strokes(const std::vector<GlyphSpan>& spans, double height) {
  std::vector<Polyline> out;
  for (bool over : {false, true}) {
    const double y = over ? 1.2 * height : -0.2 * height;
    std::size_t i = 0;
    while (i < spans.size()) {
      const bool on = over ? spans[i].overline : spans[i].underline;
      if (!on) {
        ++i;
        continue;
      }
      const double x0 = spans[i].x0;
      double x1 = spans[i].x1;
      while (i < spans.size() && (over ? spans[i].overline : spans[i].underline)) {
        x1 = spans[i].x1;
        ++i;
      }
      out.push_back({{x0, y}, {x1, y}});
    }
  }
  return out;
}

GlyphSet layout_stroke_text(std::string_view text, double height, double width_factor,
                            double oblique) {
  const double h = usable_height(height);
  const double wf = usable_width_factor(width_factor);
  const double u = h / 6.0;
  const double t = slant_of(oblique);
  const double gap = kLetterGap * u * wf;
  if (any_right_to_left(text)) {
    if (auto shaped = layout_truetype_run(std::nullopt, text, h, wf, oblique)) return *shaped;
  }
  GlyphSet set;
  double pen = 0.0;
  double last_gap = gap;
  std::optional<double> underline_from;
  std::optional<double> overline_from;
  for (const DecodedChar& dc : decode_text_codes(text)) {
    const char32_t c = dc.c;
    if (is_zero_width(c)) continue;
    // Decorations open and close before the pen moves.
    if (dc.underline && !underline_from) underline_from = pen;
    if (!dc.underline && underline_from) {
      set.strokes.push_back({{*underline_from, -0.2 * h}, {pen, -0.2 * h}});
      underline_from.reset();
    }
    if (dc.overline && !overline_from) overline_from = pen;
    if (!dc.overline && overline_from) {
      set.strokes.push_back({{*overline_from, 1.2 * h}, {pen, 1.2 * h}});
      overline_from.reset();
    }
    double step = 0.0;
    if (const auto glyph = stroke_glyph(c)) {
      place_strokes(set, glyph->strokes, pen, u, wf, t);
      step = (glyph->advance + kLetterGap) / 6.0 * h;
      last_gap = gap;
    } else if (is_white_space(c)) {
      step = kSpaceAdvance * h;
      last_gap = gap;
    } else if (const auto shape = fallback_glyph(c)) {
      const auto [s, r] = fallback_placement(**shape, c, h);
      auto placed = place_glyph_outline(*(*shape)->contours, pen, r, s, wf, t);
      if (!placed.empty()) {
        PlacedGlyph pg;
        if (make_placed_glyph(**shape, c, {pen + t * r, r}, 1000.0 * s, wf, t, set.outlines.size(),
                              pg)) {
          set.glyphs.push_back(std::move(pg));
        }
        set.outlines.push_back(std::move(placed));
      }
      step = s * (*shape)->advance;
      last_gap = 0.0;
    } else {
      const double w = 4.0 * u * wf;
      set.strokes.push_back({{pen, 0}, {pen + w, 0}, {pen + w, h}, {pen, h}, {pen, 0}});
      step = kMissingAdvance * h;
      last_gap = gap;
    }
    pen += step * wf;
  }
  set.width = std::max(pen - last_gap, 0.0);
  if (underline_from) set.strokes.push_back({{*underline_from, -0.2 * h}, {set.width, -0.2 * h}});
  if (overline_from) set.strokes.push_back({{*overline_from, 1.2 * h}, {set.width, 1.2 * h}});
  return set;
}

double measure_stroke_text(std::string_view text, double height, double width_factor) {
  if (any_right_to_left(text)) {
    const double h = usable_height(height);
    const double wf = usable_width_factor(width_factor);
    if (auto shaped = layout_truetype_run(std::nullopt, text, h, wf, 0.0)) return shaped->width;
  }
  const double h = height;
  const double wf = width_factor;
  double width = 0.0;
  bool ends_in_fallback = false;
  for (const DecodedChar& dc : decode_text_codes(text)) {
    const char32_t c = dc.c;
    if (is_zero_width(c)) continue;
    ends_in_fallback = false;
    if (const auto glyph = stroke_glyph(c)) {
      width += (glyph->advance + kLetterGap) / 6.0 * h * wf;
    } else if (is_white_space(c)) {
      width += kSpaceAdvance * h * wf;
    } else if (const auto shape = fallback_glyph(c)) {
      width += fallback_placement(**shape, c, h).scale * (*shape)->advance * wf;
      ends_in_fallback = true;
    } else {
      width += kMissingAdvance * h * wf;
    }
  }
  if (!ends_in_fallback) width -= kLetterGap / 6.0 * h * wf;
  return std::max(width, 0.0);
}

}  // namespace tessary::fonts
