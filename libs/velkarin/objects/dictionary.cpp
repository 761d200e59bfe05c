#include "velkarin/objects/dictionary.hpp"

#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

const DictionaryEntry* Dictionary::find(std::string_view name) const {
  for (const DictionaryEntry& e : entries) {
    if (equals_ascii_case_insensitive(e.name, name)) return &e;
  }
  return nullptr;
}

DictionaryEntry* Dictionary::find(std::string_view name) {
  for (DictionaryEntry& e : entries) {
    if (equals_ascii_case_insensitive(e.name, name)) return &e;
  }
  return nullptr;
}

}  // namespace velkarin
