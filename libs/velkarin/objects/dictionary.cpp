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

void Dictionary::set_hard_owned(std::string_view name, bool add) {
  std::erase_if(hard_owned,
                [&](const std::string& n) { return equals_ascii_case_insensitive(n, name); });
  if (add) hard_owned.emplace_back(name);
}

bool is_field_dictionary_name(std::string_view name) {
  return equals_ascii_case_insensitive(name, "ACAD_FIELD");
}

}  // namespace velkarin
