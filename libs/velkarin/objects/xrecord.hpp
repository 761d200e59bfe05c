#pragma once
// XRECORD: an application's list of group-coded values, usually listed in an
// extension dictionary.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velkarin/geometry.hpp"

namespace velkarin {

struct XRecordValue {
  struct HandleRef {
    uint64_t handle = 0;
    bool operator==(const HandleRef&) const = default;
  };
  using Value = std::variant<std::string, double, uint8_t, int16_t, int32_t, int64_t, bool, Vec3,
                             std::vector<uint8_t>, HandleRef>;
  int32_t code = 0;
  Value value;
  bool operator==(const XRecordValue&) const = default;
};

struct XRecord {
  std::string name;
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<uint64_t> reactors;
  std::optional<uint64_t> extension_dictionary;
  uint8_t cloning = 1;  // DXF group 280
  std::vector<XRecordValue> values;
  std::vector<uint64_t> referenced_objects;

  static XRecord make(std::string name) {
    XRecord x;
    x.name = std::move(name);
    return x;
  }
  bool operator==(const XRecord&) const = default;
};

}  // namespace velkarin
