#pragma once
// Extended data: values attached to an entity, table record or object by
// registered applications, each application's values kept apart in the order
// in which they are written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "velkarin/geometry.hpp"

namespace velkarin {

// One extended-data value; the alternatives are in the order of their kinds
// (DXF groups 1000, 1002, 1003, 1004, 1005, 1010, 1011, 1012, 1013, 1040,
// 1041, 1042, 1070, 1071).
struct XDataValue {
  struct String {
    std::string text;
  };
  struct ControlString {
    std::string text;
  };
  struct LayerName {
    std::string text;
  };
  struct BinaryData {
    std::vector<uint8_t> bytes;
  };
  struct Handle {
    uint64_t handle = 0;
  };
  struct Point {
    Vec3 p;
  };
  struct WorldPosition {
    Vec3 p;
  };
  struct WorldDisplacement {
    Vec3 p;
  };
  struct WorldDirection {
    Vec3 p;
  };
  struct Real {
    double value = 0.0;
  };
  struct Distance {
    double value = 0.0;
  };
  struct ScaleFactor {
    double value = 0.0;
  };
  struct Integer16 {
    int16_t value = 0;
  };
  struct Integer32 {
    int32_t value = 0;
  };

  using Value = std::variant<String, ControlString, LayerName, BinaryData, Handle, Point,
                             WorldPosition, WorldDisplacement, WorldDirection, Real, Distance,
                             ScaleFactor, Integer16, Integer32>;
  Value value;

  static XDataValue string(std::string text) { return {String{std::move(text)}}; }
  static XDataValue control(std::string text) { return {ControlString{std::move(text)}}; }
  static XDataValue point(const Vec3& p) { return {Point{p}}; }
  static XDataValue int16(int16_t v) { return {Integer16{v}}; }

  // The DXF group code of the value's kind (a point's X code).
  int group_code() const;
  // The text of a control string, or nothing for another kind.
  std::optional<std::string_view> control_text() const;

  // Same kind and equal payloads; reals compare numerically, so NaN equals
  // nothing.
  bool eq(const XDataValue& other) const;
  bool same_kind(const XDataValue& other) const { return value.index() == other.value.index(); }
};

struct XDataRecord {
  std::string application_name;
  std::vector<XDataValue> values;

  static XDataRecord make(std::string_view application_name) {
    return {std::string(application_name), {}};
  }
};

// The ordered list of application records. Two records may share a name; every
// look-up by name acts on the first.
class ExtendedData {
 public:
  std::vector<XDataRecord> records;

  bool empty() const { return records.empty(); }
  void push_record(XDataRecord record) { records.push_back(std::move(record)); }
  const XDataRecord* find_application(std::string_view name) const;
  XDataRecord* find_application(std::string_view name);
  std::optional<XDataRecord> remove_application(std::string_view name);
  // Replaces the first record of the same name in place, or appends.
  void add_or_replace(XDataRecord record);
  // Merges the incoming values into the record of the same name (brace group
  // or kind by kind) and moves that record to the end.
  void merge_application(const XDataRecord& incoming);
};

}  // namespace velkarin
