#include "doc/entity_attrib.hpp"

#include "doc/entity_defaults.hpp"

namespace tessary::doc {

std::optional<MText> Attrib::multiline_text() const {
  if (!multiline) return std::nullopt;
  MText m = multiline->mtext;
  // The stored contents may carry formatting; they are rebuilt only when the
  // value no longer matches the plain text they were made from.
  if (text.value != multiline->readAs) m.contents = mtext_escape(text.value);
  return m;
}

}  // namespace tessary::doc
