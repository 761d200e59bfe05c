#pragma once
// The records every text layout hands back: the geometry of a laid-out
// piece (`GlyphSet`) and of a whole placed text (`TextLayout`). Drawing
// units, y up, angles in radians.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fonts/font_data.hpp"
#include "geom/vec.hpp"

namespace tessary::fonts {

struct GlyphShape;

using Polyline = std::vector<geom::Vec2>;

// A glyph drawn from a loaded face, for writers that emit real text.
struct PlacedGlyph {
  FontData font;
  std::uint32_t face_index = 0;
  std::size_t outline_index = 0;  // its outline in the owning set's `outlines`
  geom::Vec2 origin;
  // a, b, c, d: x column (a, b), y column (c, d); made as
  // (width factor x size, 0, slant x size, size).
  std::array<double, 4> matrix{};
  double size = 0.0;  // 1000 x the scale from thousandths of an em
  char32_t code_point = 0;
  std::uint16_t glyph_id = 0;
};

struct GlyphSet {
  std::vector<Polyline> strokes;                // open lines
  std::vector<std::vector<Polyline>> outlines;  // filled glyphs: closed contours each
  std::vector<PlacedGlyph> glyphs;
  double width = 0.0;

  // Concatenates; the appended glyphs' outline indices move past ours.
  void append(GlyphSet other);
  // Moves points and glyph origins; matrices stay.
  void translate(geom::Vec2 by);
  // Translates by `offset`, rotates about the origin, then moves to
  // `insertion`; glyph matrix columns turn with the text.
  void place(geom::Vec2 offset, double rotation, geom::Vec2 insertion);
};

// A run's colour override: none (the entity's colour), an index colour 1 to
// 255, or a 24-bit RGB value (red in bits 16..23).
struct RunColor {
  struct None {
    bool operator==(const None&) const = default;
  };
  struct Index {
    std::uint8_t value = 7;
    bool operator==(const Index&) const = default;
  };
  struct Rgb {
    std::uint32_t value = 0;
    bool operator==(const Rgb&) const = default;
  };
  std::variant<None, Index, Rgb> value;

  bool operator==(const RunColor&) const = default;
};

struct TextRun {
  GlyphSet glyphs;
  RunColor color;
};

struct TextLayout {
  std::vector<Polyline> paths;  // each run's strokes, then its outline contours
  std::vector<TextRun> runs;
  std::vector<std::string> line_texts;
  // min x, min y, max x, max y of the placed text box.
  std::array<double, 4> bounds{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};

// Builds a placed glyph when its size is finite and positive, the glyph id
// fits 16 bits and the face has the glyph; used by every layout.
bool make_placed_glyph(const GlyphShape& shape, char32_t code_point, geom::Vec2 origin, double size,
                       double width_factor, double slant, std::size_t outline_index,
                       PlacedGlyph& out);

}  // namespace tessary::fonts
