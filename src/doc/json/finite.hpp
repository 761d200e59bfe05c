#pragma once
// Whether an entity's geometry holds only finite numbers: the reals that its
// JSON form writes, visited in the same order, stopping at the first bad one.

#include "doc/entity.hpp"

namespace tessary::json {

// True when every real of the kind's data is finite; fields written as null
// because they are absent are not looked at. Unknown entities always pass.
bool all_finite(const doc::EntityKind& kind);

}  // namespace tessary::json
