#pragma once
// The kept file objects of a drawing indexed by handle, with the dictionary
// lookups that follow entries from one object to the next.

#include "doc/file_objects.hpp"
#include "doc/handle.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessary::doc {

struct ObjectIndex {
  // The first kept object of each handle.
  std::unordered_map<Handle, const KeptObject*> by_handle;

  // Built in one pass; the index borrows the objects.
  static ObjectIndex build(const FileObjects& objects);

  const KeptObject* find(Handle handle) const;

  // The handle of the entry: at the first group 3 with the name (ASCII
  // case-insensitive), the group right after it when that is a 350 or 360
  // holding a handle; none otherwise.
  static std::optional<Handle> dictionary_entry(const ObjectIndex& index, Handle dictionary,
                                                std::string_view name);

  // (name, handle) of every 350 or 360 group that holds a handle and
  // follows a group 3, in group order.
  static std::vector<std::pair<std::string, Handle>> dictionary_entries(const ObjectIndex& index,
                                                                        Handle dictionary);
};

}  // namespace tessary::doc
