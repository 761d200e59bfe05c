#pragma once
// Finding what an edit made unusable: the first new or changed object of a
// space whose coordinates are infinite or undefined.

#include <optional>

#include "doc/document.hpp"
#include "doc/entity_space.hpp"
#include "doc/handle.hpp"

namespace tessary::engine {

// The first object of `after` (a space of `drawing`) that is new or changed
// against `before` and holds a number that is not finite, in its geometry,
// its common properties or the corners of a well-formed extents box. Chunks
// `after` still shares with `before` are skipped whole, and an object still
// shared with `before` counts as unchanged.
std::optional<doc::Handle> first_nonfinite_new_entity(const doc::Document& drawing,
                                                      const doc::EntitySpace* before,
                                                      const doc::EntitySpace& after);

// The same over every layout of `after`, each against the layout of the same
// name in `before`, in layout order.
std::optional<doc::Handle> first_nonfinite_in_layouts(const doc::Document& before,
                                                      const doc::Document& after);

}  // namespace tessary::engine
