#pragma once
// Groups that records keep as they came from a DXF file, so that what the
// library does not model is written back unchanged: a code with its text
// (RawGroup), or a code with a value typed by the code's kind and the
// subclass marker it stood under (TypedGroup).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace velkarin {

struct RawGroup {
  int32_t code = 0;
  std::string text;
  bool operator==(const RawGroup&) const = default;
};

// A handle value, told apart from a 64-bit integer.
struct HandleValue {
  uint64_t handle = 0;
  bool operator==(const HandleValue&) const = default;
};

// Text (text and unknown kinds, and numbers whose text did not parse),
// boolean, integer (the code says its width), real, handle or bytes.
using TypedValue =
    std::variant<std::string, bool, int64_t, double, HandleValue, std::vector<uint8_t>>;

struct TypedGroup {
  std::string subclass;  // the text of the last group 100 before it; empty before any
  int32_t code = 0;
  TypedValue value;
  bool operator==(const TypedGroup&) const = default;
};

}  // namespace velkarin
