#pragma once
// The smaller named records a drawing keeps: views, viewport
// configurations, coordinate systems, layer states, groups and parameters.
// The commands that own each table add the members they need.

#include <string>
#include <vector>

#include "doc/handle.hpp"
#include "doc/layer.hpp"

namespace tessary::doc {

struct NamedView {
  std::string name;
  bool operator==(const NamedView&) const = default;
};

// A named model-space viewport arrangement ("*Active" is the current one).
struct ViewportConfig {
  std::string name;
  bool operator==(const ViewportConfig&) const = default;
};

struct Ucs {
  std::string name;
  bool operator==(const Ucs&) const = default;
};

// The saved properties of every layer under one name.
struct LayerState {
  std::string name;
  std::vector<Layer> layers;
  bool operator==(const LayerState&) const = default;
};

// A named or unnamed ("*A1", "*A2" …) group of entities.
struct Group {
  std::string name;
  std::string description;
  std::vector<Handle> handles;
  bool selectable = true;
  bool operator==(const Group&) const = default;
};

// A user parameter of the parametric system.
struct Parameter {
  std::string name;
  std::string expr;
  std::string description;
  bool operator==(const Parameter&) const = default;
};

}  // namespace tessary::doc
