#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doc/entity.hpp"
#include "doc/handle.hpp"
#include "doc/space_ref.hpp"
#include "geom/affine.hpp"

namespace tessary::doc {

// The in-place edit of a block reference in progress. The reference-editing
// commands fill it; the drawing reads `working`, `added`, `reference` and
// `reference_visible` to take the edit's temporary state out again.
struct RefEditState {
  struct WorkingEntry {
    std::optional<uint64_t> first;  // present: the entity goes when the edit is discarded
    Handle handle;
    bool operator==(const WorkingEntry&) const = default;
  };
  struct AddedEntry {
    Handle handle;
    uint64_t value = 0;
    bool operator==(const AddedEntry&) const = default;
  };

  std::string block_name;
  std::vector<WorkingEntry> working;
  std::vector<AddedEntry> added;
  std::vector<Entity> saved;  // entity records held by value for the edit
  SpaceRef space;             // the space holding the edited reference
  Handle reference;
  geom::Affine2 placement;
  bool reference_visible = true;

  bool operator==(const RefEditState&) const = default;
};

}  // namespace tessary::doc
