#pragma once
// Places the text of a single-line text entity: alignment points, the
// aligned and fit modes, rotation and mirroring.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fonts/laid_text.hpp"

namespace tessary::fonts {

struct TextPlacement {
  geom::Vec2 insertion;
  std::optional<geom::Vec2> second_point;
  double height = 1.0;
  double rotation = 0.0;
  double width_factor = 1.0;
  double oblique = 0.0;
  bool mirror_x = false;    // drawn backwards
  bool mirror_y = false;    // upside down
  std::uint8_t valign = 0;  // 0 baseline, 1 bottom, 2 middle, 3 top
  std::uint8_t halign = 0;  // 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
};

struct PlacedTextLine {
  GlyphSet glyphs;  // in drawing coordinates
  std::array<double, 4> bounds{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};

// The text in the face, or in the stroke font when there is none or the
// face cannot lay it out. Never fails.
PlacedTextLine layout_text_entity(const std::optional<FontFace>& face, std::string_view text,
                                  const TextPlacement& placement);

}  // namespace tessary::fonts
