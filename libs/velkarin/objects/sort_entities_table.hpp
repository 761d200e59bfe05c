#pragma once
// SORTENTSTABLE: the draw order of one block's entities.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velkarin {

struct SortEntitiesEntry {
  uint64_t entity = 0;
  uint64_t sort_handle = 0;
  bool operator==(const SortEntitiesEntry&) const = default;
};

class SortEntitiesTable {
 public:
  uint64_t handle = 0;
  uint64_t owner = 0;
  uint64_t block_record = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;

  static SortEntitiesTable make() { return {}; }

  // Sets the entity's sort handle; gives the previous one, or none when the
  // entity is new to the table (it is then appended).
  std::optional<uint64_t> set_sort_handle(uint64_t entity, uint64_t sort_handle);
  std::optional<uint64_t> sort_handle_of(uint64_t entity) const;
  const std::vector<SortEntitiesEntry>& entries() const { return entries_; }

  bool operator==(const SortEntitiesTable& o) const {
    return handle == o.handle && owner == o.owner && block_record == o.block_record &&
           reactors == o.reactors && extension_dictionary == o.extension_dictionary &&
           entries_ == o.entries_;
  }

 private:
  std::vector<SortEntitiesEntry> entries_;
  std::unordered_map<uint64_t, size_t> index_;
};

}  // namespace velkarin
