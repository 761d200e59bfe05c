#pragma once
// Renumbering: when records get new handles, every reference to an old handle
// follows through a map from old to new handle. A handle the map does not hold
// stays as it is; no routine changes an object's own handle.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "velkarin/objects/dynamic_block.hpp"
#include "velkarin/objects/field.hpp"

namespace velkarin {

using HandleMap = std::unordered_map<uint64_t, uint64_t>;

inline void remap_handle(uint64_t& handle, const HandleMap& map) {
  if (map.empty()) return;
  if (auto it = map.find(handle); it != map.end()) handle = it->second;
}

inline void remap_handle(std::optional<uint64_t>& handle, const HandleMap& map) {
  if (handle) remap_handle(*handle, map);
}

inline void remap_handles(std::vector<uint64_t>& handles, const HandleMap& map) {
  if (map.empty()) return;
  for (uint64_t& h : handles) remap_handle(h, map);
}

// Owner, reactors, extension dictionary, then the kind's own references.
void remap_dynamic_block_object_handles(DynamicBlockObject& object, const HandleMap& map);

// Owner, child fields, referenced objects, the value when it is an object
// reference, then each data entry that carries one.
void remap_field_object_handles(FieldObject& object, const HandleMap& map);

}  // namespace velkarin
