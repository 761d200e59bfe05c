#pragma once
// Dictionary objects: an ordered list of named entries, each naming an object
// by handle. Entry names compare with ASCII letters folded only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkarin {

struct DictionaryEntry {
  std::string name;
  uint64_t handle = 0;
  bool operator==(const DictionaryEntry&) const = default;
};

struct Dictionary {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  std::vector<DictionaryEntry> entries;
  // The names whose objects the dictionary owns outright (entries from group
  // 360, of a hard-owner dictionary, or named "ACAD_FIELD"): one per name
  // under ASCII case folding, in the order of their latest entry.
  std::vector<std::string> hard_owned;
  int16_t cloning = 1;     // DXF group 281
  uint8_t hard_owner = 0;  // DXF group 280

  // Removes the name (ASCII case folded) from the hard-owned names and, with
  // `add`, appends it.
  void set_hard_owned(std::string_view name, bool add);

  // The first entry whose name matches (ASCII case folded), or none.
  const DictionaryEntry* find(std::string_view name) const;
  DictionaryEntry* find(std::string_view name);
  bool operator==(const Dictionary&) const = default;
};

// "ACAD_FIELD" with ASCII letters in either case.
bool is_field_dictionary_name(std::string_view name);

// "ACDBDICTIONARYWDFLT": a dictionary with a default entry.
struct DictionaryWithDefault {
  Dictionary dictionary;
  uint64_t default_entry = 0;  // DXF group 340
  bool operator==(const DictionaryWithDefault&) const = default;
};

}  // namespace velkarin
