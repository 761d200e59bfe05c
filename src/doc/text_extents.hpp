#pragma once
// Approximate boxes of texts, measured by character count with fixed factors
// of the text height instead of fonts, so whole drawings measure quickly.

#include "doc/entity_text.hpp"
#include "geom/extents.hpp"

#include <cstddef>
#include <string_view>

namespace tessary::doc {

// True when the text shows nothing: only white space, with "\~" read as a
// space. An empty text is blank.
bool text_is_blank(std::string_view text);

// The box of a single-line placement for a text of `char_count` characters
// (0 counts as 1): from the baseline to one height above it.
geom::Extents extents(const Text& text, std::size_t char_count);

// The box of a multi-line text; lines split at "\P" only.
geom::Extents extents(const MText& mtext);

// Character count x 0.9 x height: the measurer for tolerance frame extents.
double approximate_text_width(std::string_view text, double height);

}  // namespace tessary::doc
