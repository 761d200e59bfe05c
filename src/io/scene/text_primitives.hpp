#pragma once
// The three kinds of text entity in the scene: single-line texts (Text, the
// tags of attribute definitions), multiline texts (MText, multileader text
// content) with their colour runs.

#include <string_view>

#include "doc/document.hpp"
#include "fonts/text_placement.hpp"
#include "io/scene/entity_style.hpp"

namespace tessary::io {

struct DrawState;
struct SceneBuilder;

// The string placed by the entity's own placement values in its style's
// font, in the entity's coordinates.
fonts::PlacedTextLine layout_single_line_text(const doc::Document& drawing, const doc::Text& text,
                                              std::string_view string);

void build_mtext_primitives(SceneBuilder& builder, const DrawState& state, const doc::MText& mtext,
                            const ColourWord& colour, float width);

}  // namespace tessary::io
