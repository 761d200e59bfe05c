#pragma once
// FIELD and FIELDLIST objects: a field of a text with its evaluated value, and
// the list of a drawing's fields.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "velkarin/geometry.hpp"

namespace velkarin {

// A field's value; it may hold a reference to an object.
struct FieldValue {
  struct ObjectRef {
    uint64_t handle = 0;
    bool operator==(const ObjectRef&) const = default;
  };
  int32_t flags = 0;
  int32_t data_type = 0;
  std::variant<std::monostate, int32_t, double, std::string, Vec3, std::vector<uint8_t>, ObjectRef>
      value;
  std::string format;
  std::string value_string;
  bool operator==(const FieldValue&) const = default;

  bool holds_object() const { return std::holds_alternative<ObjectRef>(value); }
};

struct FieldDataEntry {
  std::string key;
  FieldValue value;
  bool operator==(const FieldDataEntry&) const = default;
};

struct FieldObject {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  std::string evaluator_id;
  std::string field_code;
  std::string format;  // empty from R2007 on
  int32_t evaluation_options = 0;
  int32_t filing_options = 0;
  int32_t field_state = 0;
  int32_t evaluation_status = 0;
  int32_t evaluation_error_code = 0;
  std::string evaluation_error;
  FieldValue value;
  std::string value_string;
  int32_t value_string_length = 0;
  std::vector<FieldDataEntry> data;    // the child values
  std::vector<uint64_t> child_fields;  // 360
  std::vector<uint64_t> objects;       // 331
  bool operator==(const FieldObject&) const = default;
};

struct FieldList {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  bool flag = false;
  std::vector<uint64_t> fields;
  bool operator==(const FieldList&) const = default;
};

}  // namespace velkarin
