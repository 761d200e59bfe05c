#pragma once
// The working state one DXF import shares between its steps: the handle and
// name lookups the TABLES reader and the entity conversion fill, and the
// entities converted but not yet placed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "doc/entity.hpp"
#include "io/dxf_read/entity_record.hpp"

namespace tessary::io {

// Properties a BLOCK_RECORD gives its block.
struct BlockRecordProps {
  uint8_t insert_units = 0;
  bool explodable = true;
  bool operator==(const BlockRecordProps&) const = default;
};

// One entity the conversion made, not yet placed in a space. The entity is
// allocated once, here, and the space it goes to takes it as it is.
struct ConvertedEntity {
  std::optional<std::string> owner;  // the record's owner handle text
  bool paper_space = false;          // the record's group 67 is 1
  std::shared_ptr<doc::Entity> entity;
};

// A multileader whose block content is completed once all sections are read.
struct PendingLeaderRecord {
  uint64_t handle = 0;
  // (attribute-definition handle text, value text)
  std::vector<std::pair<std::string, std::string>> block_attributes;
  std::optional<std::string> content_block;
};

// Keys are upper-case handle texts or ASCII upper-case names; the names kept
// as values keep their case.
struct DxfImportContext {
  using Map = std::unordered_map<std::string, std::string>;

  // (table entity handle, upper-case table style handle text)
  std::vector<std::pair<doc::Handle, std::string>> table_style_refs;
  std::vector<PendingLeaderRecord> pending_entity_refs;
  Map text_style_names;
  Map block_record_names;
  Map linetype_names;
  Map layer_names;
  std::unordered_map<std::string, BlockRecordProps> block_record_props;
  std::unordered_set<std::string> table_block_names;
  std::unordered_set<std::string> referenced_block_names;
  Map xref_paths;
  Map plot_style_names;
  // Problems the reader met and mended (a handle given twice...): kept with
  // the opened drawing, never saved.
  std::vector<std::string> warnings;
  // Layer and linetype names, each held once for all entities.
  SharedNames names;
  // The handles the import has given entities so far, in every run.
  std::unordered_set<uint64_t> entity_handles;

  static constexpr size_t MAX_WARNINGS = 1000;
  // Adds a warning while the list is short, then one closing line.
  void warn(std::string text) {
    if (warnings.size() < MAX_WARNINGS)
      warnings.push_back(std::move(text));
    else if (warnings.size() == MAX_WARNINGS)
      warnings.push_back("more reader warnings not listed");
  }

  // The name a map gives for a key, or none.
  static const std::string* find(const Map& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
};

}  // namespace tessary::io
