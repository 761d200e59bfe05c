// The build driver: serial and parallel model space, layouts and their
// viewports, cancelling, and per-primitive layers.

#include <gtest/gtest.h>

#include "io/scene/entity_primitives.hpp"
#include "io/scene/paper_area.hpp"
#include "test_scene.hpp"

namespace tessary::io {
namespace {

using testing::add;
using testing::build_model;
using testing::drawn;
using testing::line;

doc::Document lines_and_circles(int count) {
  doc::Document d = doc::new_document();
  for (int i = 0; i < count; ++i) {
    if (i % 3 == 0) {
      add(d, doc::Circle{{double(i), 0, 0}, 1.0 + i % 5});
    } else {
      doc::EntityProps props;
      props.color = color::Color::index(static_cast<std::uint8_t>(1 + i % 200));
      add(d, line(i, 0, i + 1, i % 7), props);
    }
  }
  return d;
}

// The same entities drawn one after the other by one builder.
Scene serial_build(const doc::Document& d, const SceneOptions& options) {
  const SceneContext context = SceneContext::make(options, d, doc::SpaceRef::model());
  SceneBuilder builder;
  builder.context = &context;
  for (const auto& e : d.model_space) {
    build_entity_graphics(builder, DrawState::top_level(d, e->handle.value), *e);
  }
  return std::move(builder.scene);
}

TEST(SceneBuild, ParallelChunksGiveTheSerialPrimitives) {
  for (int count : {511, 512, 1000}) {
    const doc::Document d = lines_and_circles(count);
    const Scene built = build_model(d, testing::canvas_options());
    const Scene serial = serial_build(d, testing::canvas_options());
    EXPECT_EQ(drawn(built), drawn(serial)) << count;
    EXPECT_EQ(built.bounds, serial.bounds) << count;
    EXPECT_EQ(built.primitives.size(), static_cast<std::size_t>(count)) << count;
    // Every primitive carries its entity's handle, in drawing order.
    std::uint64_t last = 0;
    for (const auto& p : built.primitives) {
      EXPECT_GT(p.id, last);
      last = p.id;
    }
  }
}

TEST(SceneBuild, CirclesTakeTheirSegmentCountFromTheChordTolerance) {
  EXPECT_EQ(circle_points({0, 0}, 10, 0.01).size(), 72u);  // 71 segments
  EXPECT_EQ(circle_points({0, 0}, 1, 1e-12).size(), 2223u);
  const auto tiny = circle_points({3, 4}, 1e-10, 0.01);
  ASSERT_EQ(tiny.size(), 2u);
  EXPECT_EQ(tiny[0], tiny[1]);
  doc::Document d = doc::new_document();
  add(d, doc::Circle{{0, 0, 0}, 10});
  SceneOptions options;
  options.tolerance = 0.01;
  const Scene scene = build_model(d, options);
  ASSERT_EQ(scene.primitives.size(), 1u);
  EXPECT_EQ(scene.primitives[0].count, 72u);
}

TEST(SceneBuild, CancelledBuildsDrawNothingFurther) {
  const doc::Document d = lines_and_circles(600);
  SceneOptions options = testing::canvas_options();
  auto flag = std::make_shared<std::atomic<bool>>(true);
  options.cancel = flag;
  EXPECT_TRUE(build_model(d, options).primitives.empty());
  flag->store(false);
  EXPECT_EQ(build_model(d, options).primitives.size(), 600u);
}

TEST(SceneBuild, HiddenObjectsAreNotDrawn) {
  doc::Document d = doc::new_document();
  const doc::Handle a = add(d, line(0, 0, 1, 0));
  add(d, line(0, 1, 1, 1));
  d.hidden.insert(a);
  EXPECT_EQ(build_model(d).primitives.size(), 1u);
}

doc::Viewport viewport(std::uint32_t id) {
  doc::Viewport v;
  v.center = {50, 50, 0};
  v.width = 20;
  v.height = 10;
  v.id = id;
  return v;
}

TEST(SceneBuild, LayoutsGetTheirPaperAndViewportFrames) {
  doc::Document d = doc::new_document();
  ASSERT_FALSE(d.layouts.empty());
  const std::string name = d.layouts.front().name;
  d.layouts.front().page_setup.widthMm = 420;
  d.layouts.front().page_setup.heightMm = 297;
  d.layouts.front().page_setup.landscape = false;
  add(d, viewport(1), {}, doc::SpaceRef::paper(name));
  add(d, viewport(2), {}, doc::SpaceRef::paper(name));
  d.ensure_layer("Frozen");
  d.layers.back().frozen = true;
  add(d, viewport(3), testing::on_layer("Frozen"), doc::SpaceRef::paper(name));
  add(d, line(0, 0, 10, 0), {}, doc::SpaceRef::paper(name));
  const Scene scene = build_plot_scene(d, name, {}, false);
  ASSERT_TRUE(scene.paper.has_value());
  EXPECT_NEAR(scene.paper->size.x, 297 / 25.4, 1e-12);
  EXPECT_NEAR(scene.paper->size.y, 420 / 25.4, 1e-12);
  // The frame of viewport 2 (four sides) and the line.
  EXPECT_EQ(scene.primitives.size(), 5u);

  std::string other_case = name;
  for (char& c : other_case) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_NE(other_case, name);
  const Scene wrong_case = build_plot_scene(d, other_case, {}, false);
  EXPECT_TRUE(wrong_case.paper.has_value());
  EXPECT_TRUE(wrong_case.primitives.empty());
  const Scene missing = build_plot_scene(d, std::string("No such layout"), {}, false);
  EXPECT_FALSE(missing.paper.has_value());
  EXPECT_TRUE(missing.primitives.empty());
}

TEST(SceneBuild, OnlyTheFirst256ViewportsAreLookedAt) {
  doc::Document d = doc::new_document();
  const std::string name = d.layouts.front().name;
  for (int i = 0; i < 300; ++i) {
    // The layout's own viewport counts too.
    add(d, viewport(i == 0 ? 1 : 2 + i), {}, doc::SpaceRef::paper(name));
  }
  const Scene scene = build_plot_scene(d, name, {}, false);
  EXPECT_EQ(scene.primitives.size(), 255u * 4);
}

TEST(SceneBuild, PaperAreaRules) {
  doc::Document d = doc::new_document();
  doc::PageSetup& page = d.layouts.front().page_setup;
  const std::string name = d.layouts.front().name;
  page.widthMm = 100;
  page.heightMm = 100;
  page.marginsMm = {10, 10, 10, 10};
  d.header.set("MEASUREMENT", doc::HeaderValue::integer(1));
  auto area = layout_paper_area(d, name);
  ASSERT_TRUE(area.has_value());
  EXPECT_EQ(area->printable_min, (geom::Vec2{10, 10}));
  EXPECT_EQ(area->printable_max, (geom::Vec2{90, 90}));
  page.marginsMm = {60, 0, 50, 0};
  EXPECT_EQ(layout_paper_area(d, name)->printable_max, (geom::Vec2{100, 100}));
  page.widthMm = 250000;
  page.heightMm = 0;
  page.landscape = true;
  area = layout_paper_area(d, name);
  EXPECT_EQ(area->size, (geom::Vec2{100000, 279.4}));
  EXPECT_FALSE(layout_paper_area(d, "nowhere").has_value());
}

TEST(SceneBuild, KeptLayersGiveOneEntryPerPrimitive) {
  doc::Document d = doc::new_document();
  d.ensure_layer("Walls");
  add(d, line(0, 0, 1, 0), testing::on_layer("walls"));
  add(d, doc::Circle{{0, 0, 0}, 1}, testing::on_layer("Nowhere"));
  add(d, line(0, 0, 1, 0));
  std::erase_if(d.layers, [](const doc::Layer& l) { return l.name == "Nowhere"; });
  const Scene scene = build_plot_scene(d, std::nullopt, {}, true);
  ASSERT_EQ(scene.primitive_layers.size(), scene.primitives.size());
  EXPECT_EQ(scene.primitive_layers[0], 2u);  // after "0" and "Defpoints"
  EXPECT_EQ(scene.primitive_layers[1], 0xFFFFFFFFu);
  EXPECT_EQ(scene.primitive_layers[2], 0u);
}

}  // namespace
}  // namespace tessary::io
