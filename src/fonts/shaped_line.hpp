#pragma once
// One line that may mix directions and scripts: bidirectional runs in visual
// order, a font chosen per character (the given face, the face of the
// characters before, a fallback face, the stroke font or a missing-glyph
// box), outline text shaped, everything placed left to right on one
// baseline.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fonts/laid_text.hpp"

namespace tessary::fonts {

inline constexpr std::size_t SHAPED_LINE_CHAR_LIMIT = 10000;

// Without a face the stroke font is the primary font. None when the decoded
// text is empty or longer than SHAPED_LINE_CHAR_LIMIT characters.
std::optional<GlyphSet> layout_truetype_run(const std::optional<FontFace>& face,
                                            std::string_view text, double height,
                                            double width_factor, double oblique);

struct BidiRun {
  std::size_t first = 0;
  std::size_t end = 0;  // exclusive
  bool right_to_left = false;
};

// The runs of one line in visual order; the paragraph direction comes from
// the first strong character.
std::vector<BidiRun> bidi_visual_runs(const std::vector<char32_t>& chars);

enum class ParagraphDirection : std::uint8_t { LeftToRight = 0, RightToLeft = 1, FromText = 2 };

// The embedding level of each character after the line rules.
std::vector<std::uint8_t> bidi_paragraph_levels(const std::vector<char32_t>& chars,
                                                ParagraphDirection direction);

// The standard reordering of levels: the visual order of positions
// 0..levels.size()-1, reversing from the highest level down to the lowest
// odd one.
std::vector<std::size_t> visual_order(const std::vector<std::uint8_t>& levels);

}  // namespace tessary::fonts
