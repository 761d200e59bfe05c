#include "io/scene/text_primitives.hpp"

#include "fonts/font_registry.hpp"
#include "io/scene/draw_state.hpp"
#include "io/scene/text_graphics.hpp"

namespace tessary::io {

fonts::PlacedTextLine layout_single_line_text(const doc::Document& drawing, const doc::Text& text,
                                              std::string_view string) {
  const doc::TextStyle style = text_style_find_or_standard(drawing, text.style);
  fonts::TextPlacement placement;
  placement.insertion = {text.insert.x, text.insert.y};
  if (text.alignPt) placement.second_point = geom::Vec2{text.alignPt->x, text.alignPt->y};
  placement.height = text.height;
  placement.rotation = text.rotation;
  placement.width_factor = text.widthFactor;
  placement.oblique = text.oblique;
  placement.mirror_x = style.backwards;
  placement.mirror_y = style.upsideDown;
  placement.valign = static_cast<std::uint8_t>(text.valign);
  placement.halign = static_cast<std::uint8_t>(text.halign);
  return fonts::layout_text_entity(fonts::FontRegistry::system().find(style.font), string,
                                   placement);
}

void build_mtext_primitives(SceneBuilder& builder, const DrawState& state, const doc::MText& mtext,
                            const ColourWord& colour, float width) {
  const fonts::TextLayout layout = build_text_graphics(*state.document, mtext);
  for (const fonts::TextRun& run : layout.runs) {
    ColourWord word = colour;
    if (const auto* index = std::get_if<fonts::RunColor::Index>(&run.color.value)) {
      if (index->value >= 1) word = index_colour_word(index->value);
    } else if (const auto* rgb = std::get_if<fonts::RunColor::Rgb>(&run.color.value)) {
      word = ColourWord{
          false,
          {static_cast<std::uint8_t>(rgb->value >> 16), static_cast<std::uint8_t>(rgb->value >> 8),
           static_cast<std::uint8_t>(rgb->value)},
          0};
    }
    draw_glyph_set(builder, state, word, run.glyphs, width);
  }
}

}  // namespace tessary::io
