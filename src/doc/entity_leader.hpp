#pragma once

#include <optional>
#include <string>
#include <vector>

#include "doc/entity_insert.hpp"
#include "doc/entity_text.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

struct Leader {
  std::vector<geom::Point3> vertices;
  bool arrow = true;
  bool spline = false;
  std::string style;
  bool operator==(const Leader&) const = default;
};

// A multileader: leader lines meeting at `landing`, with text or block
// content.
struct MLeader {
  std::vector<std::vector<geom::Point3>> leaders;
  geom::Point3 landing;
  double dogleg = 0.0;
  std::optional<MText> text;
  std::string style = "Standard";
  double arrowSize = 0.0;
  bool spline = false;
  std::optional<Insert> block;
  bool operator==(const MLeader&) const = default;
};

}  // namespace tessary::doc
