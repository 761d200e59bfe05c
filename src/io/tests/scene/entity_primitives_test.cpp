// What each kind of entity becomes in the scene.

#include <gtest/gtest.h>

#include <numbers>

#include "test_scene.hpp"

namespace tessary::io {
namespace {

using geom::Vec2;
using testing::add;
using testing::build_model;
using testing::drawn;
using testing::line;

std::vector<Vec2> points(const Scene& s, std::size_t i) {
  const auto span = s.points_of(s.primitives.at(i));
  return {span.begin(), span.end()};
}

doc::Solid solid() { return doc::Solid{{geom::Point3{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}}}; }

TEST(EntityPrimitives, SolidsFillOrOutlineByFillmodeAndTheFillSwitch) {
  doc::Document d = doc::new_document();
  add(d, solid());
  Scene filled = build_model(d);
  ASSERT_EQ(filled.primitives.size(), 1u);
  EXPECT_EQ(filled.primitives[0].kind, PrimitiveKind::Fill);
  EXPECT_EQ(points(filled, 0), (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {0, 0}, {2, 1}, {0, 1}}));
  d.header.set("FILLMODE", doc::HeaderValue::integer(0));
  const std::vector<Vec2> outline{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};
  EXPECT_EQ(points(build_model(d), 0), outline);
  d.header.set("FILLMODE", doc::HeaderValue::integer(1));
  SceneOptions no_fills;
  no_fills.draw_fills = false;
  EXPECT_EQ(points(build_model(d, no_fills), 0), outline);
}

TEST(EntityPrimitives, ImagesAreAFrameWithBothDiagonals) {
  doc::Document d = doc::new_document();
  doc::Image image;
  image.insert = {1, 1, 0};
  image.u = {0.5, 0, 0};
  image.v = {0, 0.5, 0};
  image.size = {4, 2};
  add(d, image);
  const Scene scene = build_model(d);
  ASSERT_EQ(scene.primitives.size(), 3u);
  EXPECT_EQ(points(scene, 0), (std::vector<Vec2>{{1, 1}, {3, 1}, {3, 2}, {1, 2}, {1, 1}}));
  EXPECT_EQ(points(scene, 1), (std::vector<Vec2>{{1, 1}, {3, 2}}));
  EXPECT_EQ(points(scene, 2), (std::vector<Vec2>{{3, 1}, {1, 2}}));
}

TEST(EntityPrimitives, WipeoutsMaskAndFrameByWipeoutframe) {
  doc::Document d = doc::new_document();
  add(d, doc::Wipeout{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  Scene scene = build_model(d);
  ASSERT_EQ(scene.primitives.size(), 2u);
  EXPECT_EQ(scene.primitives[0].kind, PrimitiveKind::BackgroundFill);
  EXPECT_EQ(points(scene, 1).size(), 5u);
  d.header.set("WIPEOUTFRAME", doc::HeaderValue::integer(2));
  EXPECT_EQ(build_model(d).primitives.size(), 2u);
  EXPECT_EQ(build_plot_scene(d, std::nullopt, {}, true).primitives.size(), 1u);
  d.header.set("WIPEOUTFRAME", doc::HeaderValue::integer(0));
  EXPECT_EQ(build_model(d).primitives.size(), 1u);
}

TEST(EntityPrimitives, ConstructionLinesKeepAUnitDirectionOutsideTheBounds) {
  doc::Document d = doc::new_document();
  add(d, doc::XLine{{{5, 5, 0}, {3, 4, 0}}});
  add(d, doc::Ray{{{0, 0, 0}, {0, 0, 0}}});
  const Scene scene = build_model(d);
  ASSERT_EQ(scene.primitives.size(), 2u);
  EXPECT_EQ(scene.primitives[0].kind, PrimitiveKind::XLine);
  EXPECT_EQ(points(scene, 0)[1], (Vec2{0.6, 0.8}));
  EXPECT_EQ(scene.primitives[1].kind, PrimitiveKind::Ray);
  EXPECT_EQ(points(scene, 1)[1], (Vec2{0, 0}));
  EXPECT_TRUE(bounds_empty(scene.bounds));
}

TEST(EntityPrimitives, ProxiesAndKindsWithoutBuildersYetDrawNothing) {
  doc::Document d = doc::new_document();
  add(d, doc::Unknown{});
  add(d, doc::Point{{1, 1, 0}, 0});
  EXPECT_TRUE(build_model(d).primitives.empty());
}

TEST(EntityPrimitives, LinetypesRestartAtPolylineVerticesUnlessGenerated) {
  doc::Document d = doc::new_document();
  d.linetypes.push_back(
      doc::Linetype{"D", "", {doc::LinetypeElement::dash(0.6), doc::LinetypeElement::dash(-0.6)}});
  doc::LwPolyline pl;
  pl.vertices = {{{0, 0}}, {{1, 0}}, {{1, 1}}};
  doc::EntityProps props;
  props.linetype = "D";
  add(d, pl, props);
  EXPECT_EQ(build_model(d).primitives.size(), 2u);  // one dash per side
  pl.plinegen = true;
  doc::Document generated = doc::new_document();
  generated.linetypes = d.linetypes;
  add(generated, pl, props);
  const Scene run_on = build_model(generated);
  ASSERT_EQ(run_on.primitives.size(), 2u);  // 0..0.6 and 1.2..1.8 along the whole
  EXPECT_NEAR(points(run_on, 1).front().x, 1.0, 1e-12);
  EXPECT_NEAR(points(run_on, 1).front().y, 0.2, 1e-12);
}

TEST(EntityPrimitives, WidePolylinesDrawTheirCentrelineForNow) {
  doc::Document d = doc::new_document();
  doc::LwPolyline pl;
  pl.vertices = {{{0, 0}}, {{4, 0}}};
  pl.const_width = 1;
  add(d, pl);
  const Scene scene = build_model(d);
  ASSERT_EQ(scene.primitives.size(), 1u);
  EXPECT_EQ(points(scene, 0), (std::vector<Vec2>{{0, 0}, {4, 0}}));
}

TEST(EntityPrimitives, DimensionBlocksDrawTheirMembersWithTheHandleOfTheDimension) {
  doc::Document d = doc::new_document();
  d.ensure_layer("Dims");
  d.layers.back().color = color::Color::index(5);
  doc::Block block = doc::Block::make("*D1");
  doc::Entity member;
  member.kind = line(0, 0, 1, 0);
  member.handle = doc::Handle{9000};
  block.entities.insert(member);
  d.blocks.emplace(block.name, std::move(block));
  doc::Dimension dim;
  dim.block = "*D1";
  const doc::Handle h = add(d, dim, testing::on_layer("Dims"));
  const Scene scene = build_model(d);
  ASSERT_EQ(scene.primitives.size(), 1u);
  EXPECT_EQ(scene.primitives[0].id, h.value);
  EXPECT_EQ(scene.primitives[0].color, color::index_palette()[5]);  // layer 0 → "Dims"
  EXPECT_EQ(scene.expanded_count, 1u);
}

TEST(EntityPrimitives, MultileaderArrowsAreFilledWhateverTheFillSwitch) {
  doc::Document d = doc::new_document();
  doc::MLeader m;
  m.leaders = {{{0, 0, 0}, {6, 0, 0}}};
  m.arrowSize = 3;
  add(d, m);
  SceneOptions no_fills;
  no_fills.draw_fills = false;
  const Scene scene = build_model(d, no_fills);
  ASSERT_EQ(scene.primitives.size(), 2u);
  EXPECT_EQ(scene.primitives[1].kind, PrimitiveKind::Fill);
  EXPECT_EQ(points(scene, 1), (std::vector<Vec2>{{0, 0}, {3, -0.5}, {3, 0.5}}));
}

TEST(EntityPrimitives, TransparencyFromTheLayerOrTheEntityUpToNinety) {
  doc::Document d = doc::new_document();
  d.ensure_layer("Glass");
  d.layers.back().transparency = 50;
  add(d, line(0, 0, 1, 0), testing::on_layer("Glass"));
  doc::EntityProps own;
  own.transparency = doc::Transparency::percent(95);
  add(d, line(0, 0, 1, 0), own);
  const Scene scene = build_model(d);
  EXPECT_EQ(scene.primitives[0].transparency, 50);
  EXPECT_EQ(scene.primitives[1].transparency, 90);
  SceneOptions opaque;
  opaque.show_transparency = false;
  EXPECT_EQ(build_model(d, opaque).primitives[0].transparency, 0);
}

TEST(EntityPrimitives, AnnotativeTextHiddenWhenNoScaleMatchesAndAllVisibleIsOff) {
  doc::Document d = doc::new_document();
  d.header.set("CANNOSCALE", doc::HeaderValue::text("1:1"));
  doc::Text text;
  text.value = "A";
  text.height = 1;
  doc::EntityProps props;
  props.annoScales = {doc::AnnoScale{"1:50", 1, 50}};
  add(d, text, props);
  EXPECT_FALSE(build_model(d).primitives.empty());
  d.header.set("ANNOALLVISIBLE", doc::HeaderValue::integer(0));
  EXPECT_TRUE(build_model(d).primitives.empty());
}

}  // namespace
}  // namespace tessary::io
