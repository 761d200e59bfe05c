#pragma once
// What the scene tests share: drawings made entity by entity and the
// primitives of a build in a form that compares whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc/document.hpp"
#include "doc/new_drawing.hpp"
#include "io/scene/scene_builder.hpp"

namespace tessary::io::testing {

inline doc::Handle add(doc::Document& drawing, doc::EntityKind kind, doc::EntityProps props = {},
                       const doc::SpaceRef& space = doc::SpaceRef::model()) {
  auto handle = drawing.add_entity(space, std::move(props), std::move(kind));
  EXPECT_TRUE(handle.has_value());
  return handle.value_or(doc::Handle{});
}

inline doc::Line line(double x0, double y0, double x1, double y1) {
  return doc::Line{{x0, y0, 0}, {x1, y1, 0}};
}

inline doc::EntityProps on_layer(std::string layer) {
  doc::EntityProps props;
  props.layer = std::move(layer);
  return props;
}

inline SceneOptions canvas_options() {
  SceneOptions o;
  o.tolerance = 0.01;
  return o;
}

inline Scene build_model(const doc::Document& drawing, const SceneOptions& options = {}) {
  return build_plot_scene(drawing, std::nullopt, options, false);
}

// The vertices of each primitive, with its kind and colour, in order.
struct DrawnPrimitive {
  ScenePrimitive record;
  std::vector<geom::Vec2> points;
  bool operator==(const DrawnPrimitive& o) const {
    ScenePrimitive a = record;
    ScenePrimitive b = o.record;
    a.first = b.first = 0;
    return a == b && points == o.points;
  }
};

inline std::vector<DrawnPrimitive> drawn(const Scene& scene) {
  std::vector<DrawnPrimitive> out;
  for (const auto& p : scene.primitives) {
    const auto points = scene.points_of(p);
    out.push_back({p, {points.begin(), points.end()}});
  }
  return out;
}

}  // namespace tessary::io::testing
