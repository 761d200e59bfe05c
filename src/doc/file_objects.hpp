#pragma once
// The objects of a drawing file that the database does not model, kept so
// that writing the drawing can reproduce them. Shared whole by every copy of
// a drawing.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "doc/entity_unknown.hpp"
#include "doc/handle.hpp"

namespace tessary::doc {

// One kept object with its DXF groups in file order.
struct KeptObject {
  std::string type;  // object type name, such as "DICTIONARY"
  Handle handle;
  std::vector<RawTag> groups;
  bool operator==(const KeptObject&) const = default;
};

// File data of one entity that its record does not carry.
struct EntityFileData {
  std::optional<Handle> extension_dictionary;
  std::vector<RawTag> groups;
  bool operator==(const EntityFileData&) const = default;
};

// A table record of the file: its table type and record name.
struct TableRecordRef {
  std::string table;  // such as "BLOCK_RECORD"
  std::string name;
  bool operator==(const TableRecordRef&) const = default;
};

struct FileObjects {
  std::vector<KeptObject> objects;
  std::unordered_map<Handle, EntityFileData> entity_data;
  std::unordered_map<Handle, TableRecordRef> table_records;

  const KeptObject* object_by_handle(Handle h) const {
    for (const auto& o : objects)
      if (o.handle == h) return &o;
    return nullptr;
  }
  std::optional<Handle> extension_dictionary_of(Handle entity) const {
    const auto it = entity_data.find(entity);
    if (it == entity_data.end()) return std::nullopt;
    return it->second.extension_dictionary;
  }
  const TableRecordRef* table_record(Handle h) const {
    const auto it = table_records.find(h);
    return it == table_records.end() ? nullptr : &it->second;
  }

  bool operator==(const FileObjects&) const = default;
};

}  // namespace tessary::doc
