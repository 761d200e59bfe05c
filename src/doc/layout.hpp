#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doc/entity_space.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// The plot settings of a layout.
struct PageSetup {
  std::string device = "None";
  std::string paper = "ANSI A (8.50 x 11.00 Inches)";
  double widthMm = 215.9;
  double heightMm = 279.4;
  std::array<double, 4> marginsMm{6.35, 6.35, 6.35, 6.35};
  bool landscape = true;
  std::string plotArea = "layout";
  bool scaleToFit = false;
  double scale = 1.0;
  std::string plotStyleTable;
  bool center = false;
  bool lineweights = true;
  bool showPlotStyles = false;
  bool plotTransparency = false;

  bool operator==(const PageSetup&) const = default;
};

// A saved view of a layout's paper space.
struct LayoutView {
  geom::Vec2 center;
  double height = 0.0;
  bool operator==(const LayoutView&) const = default;
};

// A paper-space layout with its own entities.
struct DrawingLayout {
  std::optional<LayoutView> view;
  std::string name;
  PageSetup page_setup;
  EntitySpace space;
  int32_t tab_order = 0;

  // The default page setup, an empty space and no saved view.
  static DrawingLayout make(std::string_view name, int32_t tab_order) {
    DrawingLayout l;
    l.name = std::string(name);
    l.tab_order = tab_order;
    return l;
  }
};

}  // namespace tessary::doc
