#include "velkarin/objects/sort_entities_table.hpp"

namespace velkarin {

std::optional<uint64_t> SortEntitiesTable::set_sort_handle(uint64_t entity, uint64_t sort_handle) {
  if (auto it = index_.find(entity); it != index_.end()) {
    return std::exchange(entries_[it->second].sort_handle, sort_handle);
  }
  index_.emplace(entity, entries_.size());
  entries_.push_back({entity, sort_handle});
  return std::nullopt;
}

std::optional<uint64_t> SortEntitiesTable::sort_handle_of(uint64_t entity) const {
  auto it = index_.find(entity);
  if (it == index_.end()) return std::nullopt;
  return entries_[it->second].sort_handle;
}

}  // namespace velkarin
