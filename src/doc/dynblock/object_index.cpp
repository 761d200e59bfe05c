#include "doc/dynblock/object_index.hpp"

#include "doc/unicode_text.hpp"

namespace tessary::doc {

ObjectIndex ObjectIndex::build(const FileObjects& objects) {
  ObjectIndex index;
  index.by_handle.reserve(objects.objects.size());
  for (const KeptObject& object : objects.objects) {
    index.by_handle.emplace(object.handle, &object);
  }
  return index;
}

const KeptObject* ObjectIndex::find(Handle handle) const {
  const auto it = by_handle.find(handle);
  return it == by_handle.end() ? nullptr : it->second;
}

std::optional<Handle> ObjectIndex::dictionary_entry(const ObjectIndex& index, Handle dictionary,
                                                    std::string_view name) {
  const KeptObject* object = index.find(dictionary);
  if (object == nullptr) return std::nullopt;
  const auto& groups = object->groups;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 3 || !ascii_iequals(groups[i].value, name)) continue;
    if (i + 1 < groups.size() && (groups[i + 1].code == 350 || groups[i + 1].code == 360)) {
      return Handle::parse_hex(groups[i + 1].value);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, Handle>> ObjectIndex::dictionary_entries(
    const ObjectIndex& index, Handle dictionary) {
  std::vector<std::pair<std::string, Handle>> out;
  const KeptObject* object = index.find(dictionary);
  if (object == nullptr) return out;
  std::optional<std::string> pending;
  for (const RawTag& g : object->groups) {
    if (g.code == 3) {
      pending = g.value;
    } else if ((g.code == 350 || g.code == 360) && pending) {
      if (const auto h = Handle::parse_hex(g.value)) {
        out.emplace_back(std::move(*pending), *h);
        pending.reset();
      }
    }
  }
  return out;
}

}  // namespace tessary::doc
