#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {

std::optional<uint64_t> Document::object_owner_step(uint64_t handle) const {
  auto it = objects.find(handle);
  if (it == objects.end()) return std::nullopt;
  return object_owner(it->second);
}

bool Document::is_owned_by(uint64_t handle, uint64_t ancestor) const {
  if (handle == ancestor) return true;
  uint64_t current = handle;
  // The walk is bounded: an ancestor more than 16 levels up, or a cycle, ends it.
  for (int step = 0; step < 16; ++step) {
    const std::optional<uint64_t> owner = object_owner_step(current);
    if (!owner || *owner == current || *owner == 0) return false;
    if (*owner == ancestor) return true;
    current = *owner;
  }
  return false;
}

std::optional<uint64_t> Document::extension_dictionary_of(uint64_t handle) const {
  if (const EntityType* entity = entity_index_lookup(handle)) {
    if (const auto& xdict = entity->common().extension_dictionary) {
      if (*xdict == 0) return std::nullopt;
      return *xdict;
    }
  }
  if (auto it = extension_dictionaries.find(handle); it != extension_dictionaries.end()) {
    if (it->second == 0) return std::nullopt;
    return it->second;
  }
  auto object = objects.find(handle);
  if (object != objects.end()) {
    if (const auto* field = object_extension_dictionary_field(object->second);
        field != nullptr && field->has_value() && **field != 0) {
      return **field;
    }
    if (as_dictionary(object->second) != nullptr) return std::nullopt;
  }
  // Last resort: a dictionary owned by the handle. The map's order decides
  // between two such dictionaries.
  for (const auto& [key, value] : objects) {
    if (const Dictionary* d = as_dictionary(value);
        d != nullptr && d->owner == handle && d->handle != 0) {
      return d->handle;
    }
  }
  return std::nullopt;
}

uint64_t Document::ensure_extension_dictionary(uint64_t owner) {
  if (std::optional<uint64_t> existing = extension_dictionary_of(owner)) return *existing;
  const uint64_t dictionary = allocate_handle();
  Dictionary d;
  d.handle = dictionary;
  d.owner = owner;
  d.cloning = 1;
  d.hard_owner = 1;
  objects.insert_or_assign(dictionary, ObjectType(std::move(d)));
  if (EntityType* entity = entity_mut(owner)) entity->common().extension_dictionary = dictionary;
  extension_dictionaries[owner] = dictionary;
  return dictionary;
}

const XRecord* Document::extension_xrecord(uint64_t owner, std::string_view name) const {
  const std::optional<uint64_t> dictionary = extension_dictionary_of(owner);
  if (!dictionary) return nullptr;
  auto d = objects.find(*dictionary);
  if (d == objects.end()) return nullptr;
  const Dictionary* dict = as_dictionary(d->second);
  if (dict == nullptr) return nullptr;
  const DictionaryEntry* entry = dict->find(name);
  if (entry == nullptr) return nullptr;
  auto x = objects.find(entry->handle);
  if (x == objects.end()) return nullptr;
  return std::get_if<XRecord>(&x->second);
}

uint64_t Document::ensure_extension_xrecord(uint64_t owner, std::string_view name) {
  const uint64_t dictionary = ensure_extension_dictionary(owner);
  if (auto d = objects.find(dictionary); d != objects.end()) {
    if (const Dictionary* dict = as_dictionary(d->second)) {
      if (const DictionaryEntry* entry = dict->find(name)) {
        if (auto x = objects.find(entry->handle);
            x != objects.end() && std::holds_alternative<XRecord>(x->second)) {
          return entry->handle;
        }
      }
    }
  }
  const uint64_t xrecord = allocate_handle();
  XRecord x = XRecord::make(std::string(name));
  x.handle = xrecord;
  x.owner = dictionary;
  objects.insert_or_assign(xrecord, ObjectType(std::move(x)));
  if (auto d = objects.find(dictionary); d != objects.end()) {
    if (Dictionary* dict = as_dictionary(d->second)) {
      if (DictionaryEntry* entry = dict->find(name)) {
        entry->handle = xrecord;
      } else {
        dict->entries.push_back({std::string(name), xrecord});
      }
    }
  }
  return xrecord;
}

}  // namespace velkarin
