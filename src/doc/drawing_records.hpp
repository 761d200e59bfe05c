#pragma once
// The smaller named records a drawing keeps: views, viewport
// configurations, coordinate systems, layer states, groups and parameters.
// The commands that own each table add the members they need.

#include <optional>
#include <string>
#include <vector>

#include "doc/handle.hpp"
#include "doc/layer.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

struct NamedView {
  std::string name;
  geom::Vec2 center;
  double height = 0.0;
  double width = 0.0;
  double twist = 0.0;                     // radians
  std::optional<std::string> layout;      // a paper-space view's layout
  std::optional<std::string> layerState;  // the layer state it restores
  bool operator==(const NamedView&) const = default;
};

// One viewport of a configuration: its corners as fractions of the drawing
// area, and the view it shows.
struct ViewportTile {
  geom::Vec2 lowerLeft;
  geom::Vec2 upperRight{1.0, 1.0};
  geom::Vec2 center;
  double height = 0.0;
  double aspect = 1.0;
  bool operator==(const ViewportTile&) const = default;
};

// A named model-space viewport arrangement ("*Active" is the current one).
struct ViewportConfig {
  std::string name;
  std::vector<ViewportTile> tiles;
  bool operator==(const ViewportConfig&) const = default;
};

// A named user coordinate system; the axes are kept as read.
struct Ucs {
  std::string name;
  geom::Point3 origin;
  geom::Point3 xAxis{1.0, 0.0, 0.0};
  geom::Point3 yAxis{0.0, 1.0, 0.0};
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
