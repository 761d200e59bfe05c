#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doc/entity_space.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// A block definition: its entities and base point.
struct Block {
  std::string name;
  EntitySpace entities;
  std::string description;
  std::optional<std::string> xrefPath;  // the file of an external reference
  geom::Point3 base;
  bool annotative = false;
  bool overlay = false;    // an external reference attached as an overlay
  bool anonymous = false;  // names beginning with "*"
  bool explodable = true;
  uint8_t xrefStatus = 0;
  uint8_t insertUnits = 0;

  // An empty definition; anonymous exactly when the name begins with "*".
  static Block make(std::string_view name) {
    Block b;
    b.name = std::string(name);
    b.anonymous = !name.empty() && name.front() == '*';
    return b;
  }
};

}  // namespace tessary::doc
