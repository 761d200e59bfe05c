#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessary::doc {

// One DXF group as read.
struct RawTag {
  int32_t code = 0;
  std::string value;
  bool operator==(const RawTag&) const = default;
};

// An entity of a type the database does not model (shown as "Proxy"); it
// keeps its type and groups so that writing it loses nothing.
struct Unknown {
  std::string dxf_type;
  std::vector<RawTag> tags;
  bool operator==(const Unknown&) const = default;
};

}  // namespace tessary::doc
