#pragma once
// The built-in single-stroke font "Tessary Stroke": open polylines on a
// grid of height / 6, always available, so every text can be drawn. Also the
// percent codes of single-line text ("%%d" and its kin), which every
// single-line layout decodes.

#include <optional>
#include <string_view>
#include <vector>

#include "fonts/laid_text.hpp"

namespace tessary::fonts {

inline constexpr std::string_view STROKE_FONT_NAME = "Tessary Stroke";

struct StrokeGlyph {
  double advance = 0.0;  // grid units
  // Strokes separated by single blanks; each point a digit x (0..4) and a
  // letter y ("a" -2 .. "c" baseline .. "i" cap height 6).
  std::string_view strokes;
};

std::optional<StrokeGlyph> stroke_glyph(char32_t c);

struct DecodedChar {
  char32_t c = 0;
  bool underline = false;
  bool overline = false;
};

// "%%%", "%%c", "%%d", "%%p", "%%o", "%%u" and "%%nnn"; anything else after
// "%%" leaves the two percent signs as they are.
std::vector<DecodedChar> decode_text_codes(std::string_view text);

// The text from pen x = 0 on the baseline; `width` leaves the trailing
// letter gap out.
GlyphSet layout_stroke_text(std::string_view text, double height, double width_factor,
                            double oblique);
double measure_stroke_text(std::string_view text, double height, double width_factor);

// Adds one glyph's strokes at the pen: a grid point (gx, gy) lands at
// (pen + gx u wf + gy u slant, gy u).
void place_strokes(GlyphSet& set, std::string_view strokes, double pen_x, double unit,
                   double width_factor, double slant);

// The x extent of one laid-out character with its decoration flags.
struct GlyphSpan {
  double x0 = 0.0;
  double x1 = 0.0;
  bool underline = false;
  bool overline = false;
};

// One underline per run of underlined spans at -0.2 h, then one overline per
// run of overlined spans at 1.2 h.
std::vector<Polyline> decoration_strokes(const std::vector<GlyphSpan>& spans, double height);

// tan(oblique) limited to [-10, 10]; 0 for an angle that is not finite.
double slant_of(double oblique);
// A height that is not finite and positive counts as 1.
double usable_height(double height);
// A width factor that is not finite or whose magnitude is at most 1e-6
// counts as 1; a negative one mirrors.
double usable_width_factor(double width_factor);

}  // namespace tessary::fonts
