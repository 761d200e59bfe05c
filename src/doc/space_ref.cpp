#include "doc/space_ref.hpp"

namespace tessary::doc {

const std::string& SpaceRef::layout() const {
  static const std::string kNone;
  if (const auto* p = std::get_if<Paper>(&value)) return p->layout;
  return kNone;
}

}  // namespace tessary::doc
