#include <algorithm>

#include "velkarin/document/book_colors.hpp"
#include "velkarin/document/book_names.hpp"
#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {

void Document::link_book_colors() {
  const std::vector<BookColorEntry> entries = book_color_entries(*this);
  if (entries.empty()) return;
  for (EntityCell& cell : entities) {
    EntityType& entity = entity_make_mut(cell);
    link_book_color(entity.common(), entries);
    if (Insert* insert = entity.get_if<Insert>()) {
      for (Attribute& attribute : insert->attributes) link_book_color(attribute.common, entries);
    }
  }
}

void Document::name_xrecords_from_dictionaries() {
  std::vector<std::pair<uint64_t, std::string>> pairs;
  for (const auto& [key, object] : objects) {
    if (const Dictionary* d = as_dictionary(object)) {
      for (const DictionaryEntry& e : d->entries) pairs.emplace_back(e.handle, e.name);
    }
  }
  std::stable_sort(pairs.begin(), pairs.end());
  for (auto& [handle, name] : pairs) {
    auto it = objects.find(handle);
    if (it == objects.end()) continue;
    if (auto* x = std::get_if<XRecord>(&it->second)) x->name = std::move(name);
  }
}

}  // namespace velkarin
