#pragma once

#include <string>

#include "geom/vec.hpp"

namespace tessary::doc {

// A geometric tolerance frame; `text` holds the frame's codes.
struct Tolerance {
  geom::Point3 insert;
  geom::Point3 dir{1.0, 0.0, 0.0};  // the frame's x axis
  std::string style = "Standard";
  std::string text;
  bool operator==(const Tolerance&) const = default;
};

}  // namespace tessary::doc
