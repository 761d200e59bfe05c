#pragma once
// Triangles of filled TrueType glyphs, made once per glyph and level of
// detail and shared by every build and thread. Triangles stay in the
// glyph's own units (thousandths of an em); callers place them.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/glyph_shape.hpp"
#include "fonts/laid_text.hpp"

namespace tessary::io {

inline constexpr std::size_t GLYPH_FILL_ENTRY_LIMIT = 8192;
inline constexpr std::uint64_t GLYPH_FILL_BYTE_LIMIT = 67108864;  // 64 MiB
inline constexpr std::size_t GLYPH_FILL_POINT_LIMIT = 16384;

struct GlyphDetail {
  enum class Kind : std::uint8_t { Full, Level, Box };
  Kind kind = Kind::Full;
  std::int16_t level = 0;  // -4..16: contours simplified to 2^level; Level only

  bool operator==(const GlyphDetail& o) const {
    return kind == o.kind && (kind != Kind::Level || level == o.level);
  }
};

struct GlyphFill {
  std::vector<geom::Vec2> triangles;  // three per triangle
  std::shared_ptr<const std::vector<fonts::Contour>> contours;
};

// The detail a glyph of this output matrix needs at this tolerance.
GlyphDetail glyph_detail(const std::array<double, 4>& matrix, double tolerance);

// Douglas-Peucker with tolerance e; short contours and those that would
// fall below 4 points stay as they are.
std::vector<geom::Vec2> simplify_contour(const std::vector<geom::Vec2>& contour, double tolerance);

// Even-odd triangles of closed contours by the polygon tessellator; false
// when it reports an error.
bool tessellate_even_odd(const std::vector<fonts::Contour>& contours,
                         std::vector<geom::Vec2>& triangles);

class GlyphOutlineCache {
 public:
  // `matrix` maps thousandths of an em to output units; `tolerance` is in
  // output units. Never fails; a glyph whose outline is out of bounds gives
  // an empty fill that is not cached.
  static std::shared_ptr<const GlyphFill> get(const fonts::PlacedGlyph& glyph,
                                              const std::array<double, 4>& matrix,
                                              double tolerance);
  static std::size_t size();
  static std::uint64_t bytes();
  static void clear();
};

}  // namespace tessary::io
