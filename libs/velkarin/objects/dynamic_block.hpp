#pragma once
// Dynamic-block and evaluation-graph objects (parameters, actions, grips and
// the others): the references each kind carries are kept by shape, so every
// handle they hold can be followed when handles are renumbered.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velkarin {

// A value of an object's own data that may hold a handle.
struct DynamicBlockValue {
  std::variant<std::monostate, int64_t, double, std::string, uint64_t> value;  // uint64_t: a handle
  bool operator==(const DynamicBlockValue&) const = default;
};

struct DynamicBlockEntry {
  std::string name;
  uint64_t handle = 0;
  bool operator==(const DynamicBlockEntry&) const = default;
};

// The references of one dynamic-block kind, by shape.
struct DynamicBlockReferences {
  std::vector<uint64_t> handles;  // single handle fields
  std::vector<std::optional<uint64_t>> optional_handles;
  std::vector<DynamicBlockValue> values;  // typed values, some holding a handle
  std::vector<std::vector<uint64_t>> handle_lists;
  std::vector<std::vector<DynamicBlockEntry>> entry_lists;
  bool operator==(const DynamicBlockReferences&) const = default;
};

struct DynamicBlockObject {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  std::string record_name;
  std::string class_name;
  // The plain kind carries no further references.
  std::variant<std::monostate, DynamicBlockReferences> kind;

  static DynamicBlockObject make(std::string_view record_name, std::string_view class_name) {
    DynamicBlockObject o;
    o.record_name = std::string(record_name);
    o.class_name = std::string(class_name);
    return o;
  }
  bool operator==(const DynamicBlockObject&) const = default;
};

}  // namespace velkarin
