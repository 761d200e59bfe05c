#include "doc/entity_attrib.hpp"

namespace tessary::doc {

std::optional<MText> Attrib::multiline_text() const {
  if (!multiline) return std::nullopt;
  MText m = multiline->mtext;
  if (m.contents != text.value) m.contents = text.value;
  return m;
}

}  // namespace tessary::doc
