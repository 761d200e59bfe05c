#pragma once
// What the import keeps of the OBJECTS section for its later steps: scales,
// style, group and association records, layout views, draw orders, every
// dictionary entry and every extension record. The records borrow their
// groups from the import's group list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "doc/anno_scale.hpp"
#include "io/dxf_read/layouts.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::io {

// The caps of the collection's lists and maps.
inline constexpr size_t MAX_COLLECTED = 1'000'000;
inline constexpr size_t MAX_SCALES = 1000;
// The most text one named record is joined to (64 MiB).
inline constexpr size_t MAX_NAMED_RECORD_TEXT = 67'108'864;

struct LayoutViewItem {
  std::string layout;
  double x = 0.0, y = 0.0, height = 0.0;
};

struct SortTable {
  std::string owner;  // trimmed, upper-case handle text of the block record
  std::unordered_map<uint64_t, uint64_t> sort_handles;  // entity -> sort handle
};

struct ObjectCollection {
  std::vector<doc::AnnoScale> scales;
  std::vector<std::pair<std::string, Groups>> table_style_records;
  std::vector<Groups> dimassoc_records;
  std::vector<std::pair<std::string, Groups>> mleader_style_records;
  std::vector<std::pair<std::string, Groups>> group_records;
  std::vector<LayoutViewItem> layout_views;
  std::vector<SortTable> sort_tables;
  std::unordered_map<std::string, std::string> entry_names;  // handle -> entry name
  std::unordered_map<std::string, Groups> xrecords;          // handle -> groups
  std::vector<LayoutItem> layout_items;
};

// (name, handle) entries of one DICTIONARY record in order; handles trimmed
// and upper-cased.
std::vector<std::pair<std::string, std::string>> read_dictionary_entries(Groups groups);

// Collects the records of one OBJECTS section.
void collect_objects(Groups section, ObjectCollection& collection);

// The joined group 1 and 3 texts of the extension record that a dictionary
// entry of exactly this name names; none when there is none.
std::optional<std::string> named_record_text(const ObjectCollection& collection,
                                             std::string_view name);

// A SCALE object as an annotation scale, or none when it is unusable.
std::optional<doc::AnnoScale> read_scale_object(Groups groups);

}  // namespace tessary::io
