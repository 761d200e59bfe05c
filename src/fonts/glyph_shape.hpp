#pragma once
// One glyph of a face, flattened to closed polylines at 1000 units per em,
// with its advance and the face's cap height; shared from one process-wide
// cache because layout asks for the same glyphs on many threads.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fonts/font_data.hpp"
#include "geom/vec.hpp"

namespace tessary::fonts {

using Contour = std::vector<geom::Vec2>;

inline constexpr std::size_t GLYPH_SHAPE_CACHE_LIMIT = 40001;

struct GlyphShape {
  // Closed polylines in thousandths of an em, y up, last point = first.
  std::shared_ptr<const std::vector<Contour>> contours;
  double advance = 0.0;     // thousandths of an em
  double cap_height = 1.0;  // thousandths of an em, at least 1
  std::optional<FontFace> face;
  std::uint32_t glyph_id = 0;
  // The face maps the requested character, or the caller passed a glyph id.
  bool found = false;

  // The shape of a character (or, with `by_glyph_id`, of a glyph id) in a
  // face. Never fails: a face that does not parse gives the empty shape.
  static std::shared_ptr<const GlyphShape> get(const FontFace& face, bool by_glyph_id,
                                               std::uint32_t code);
  // No contours, advance 0, cap height 1, no face, not found.
  static std::shared_ptr<const GlyphShape> empty();
};

// Receives a glyph's outline commands and flattens them: 6 points per
// quadratic and 8 per cubic curve; contours of fewer than 3 points are
// dropped and the others closed.
class OutlinePen {
 public:
  void move_to(double x, double y);
  void line_to(double x, double y);
  void quad_to(double cx, double cy, double x, double y);
  void cubic_to(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void close();
  // Finishes the last contour and hands the contours over.
  std::vector<Contour> finish();

 private:
  void finish_contour();
  geom::Vec2 current_point() const;
  std::vector<Contour> contours_;
  Contour current_;
};

}  // namespace tessary::fonts
