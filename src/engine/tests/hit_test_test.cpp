// Entity outlines, the segment and polygon tests, distances from a point,
// and the selections of a space built on them: pick, window, crossing,
// polygon and fence.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "doc/new_drawing.hpp"
#include "engine/cmd/layer/entity_in_window.hpp"
#include "engine/spatial/outline.hpp"
#include "engine/spatial/selection.hpp"
#include "engine/spatial/spatial_index.hpp"

namespace tessary::engine {
namespace {

using doc::Handle;
using geom::Vec2;

geom::Extents box(double x0, double y0, double x1, double y1) {
  geom::Extents b;
  b.min = {x0, y0};
  b.max = {x1, y1};
  return b;
}

doc::Entity entity(doc::EntityKind kind) { return doc::Entity{std::move(kind), {}, Handle{1}}; }

doc::Text text_at(double x, double y, double height, std::string value) {
  doc::Text t;
  t.insert = {x, y, 0};
  t.height = height;
  t.value = std::move(value);
  return t;
}

doc::HatchLoop square_loop(double x0, double y0, double x1, double y1, bool outer) {
  doc::HatchLoop loop;
  loop.vertices = {{{x0, y0}}, {{x1, y0}}, {{x1, y1}}, {{x0, y1}}, {{x0, y0}}};
  loop.outer = outer;
  return loop;
}

doc::Solid solid(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  return doc::Solid{{geom::Point3{a.x, a.y, 0}, {b.x, b.y, 0}, {c.x, c.y, 0}, {d.x, d.y, 0}}};
}

TEST(Outline, CircleChordsFollowTheTolerance) {
  const doc::Document d = doc::new_document();
  auto circle = entity(doc::Circle{{0, 0, 0}, 10});
  Outline o = entity_outline_segments(d, circle, 0.01);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].size(), 72u);  // 71 chords
  EXPECT_EQ(o[0].front(), o[0].back());
  for (double r : {1e-9, std::nan(""), std::numeric_limits<double>::infinity()}) {
    Outline tiny = entity_outline_segments(d, entity(doc::Circle{{0, 0, 0}, r}), 0.01);
    ASSERT_EQ(tiny[0].size(), 2u) << r;
  }
  // The tolerance never falls below a millionth of the radius.
  EXPECT_EQ(entity_outline_segments(d, entity(doc::Circle{{0, 0, 0}, 1e6}), 1e-12)[0].size(),
            entity_outline_segments(d, entity(doc::Circle{{0, 0, 0}, 1e6}), 1.0)[0].size());
}

TEST(Outline, PointsRaysAndTextsHaveTheirOwnShapes) {
  const doc::Document d = doc::new_document();
  EXPECT_EQ(entity_outline_segments(d, entity(doc::Point{{2, 3, 0}}), 1)[0],
            (std::vector<Vec2>{{2, 3}, {2, 3}}));
  EXPECT_EQ(entity_outline_segments(d, entity(doc::Ray{{{1, 0, 0}, {0, 1, 0}}}), 1)[0],
            (std::vector<Vec2>{{1, 0}, {1, 1e9}}));
  EXPECT_EQ(entity_outline_segments(d, entity(doc::XLine{{{0, 0, 0}, {1, 0, 0}}}), 1)[0],
            (std::vector<Vec2>{{-1e9, 0}, {1e9, 0}}));
  Outline t = entity_outline_segments(d, entity(text_at(0, 0, 2, "Label")), 1);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].size(), 5u);
  EXPECT_EQ(t[0].front(), t[0].back());
  EXPECT_TRUE(entity_outline_segments(d, entity(text_at(0, 0, 2, "")), 1).empty());
  EXPECT_EQ(entity_distance_to_point(d, entity(text_at(0, 0, 2, "")), {0, 0}, 1),
            std::numeric_limits<double>::infinity());
}

TEST(Outline, SegmentsCrossOnlyWhenNotParallel) {
  EXPECT_TRUE(segments_cross({0, 0}, {2, 2}, {0, 2}, {2, 0}));
  EXPECT_FALSE(segments_cross({0, 0}, {4, 0}, {1, 0}, {3, 0}));  // collinear overlap
  EXPECT_FALSE(segments_cross({0, 0}, {4, 0}, {0, 1}, {4, 1}));  // parallel
  EXPECT_FALSE(segments_cross({1, 1}, {1, 1}, {0, 0}, {2, 2}));  // zero length
  EXPECT_TRUE(segments_cross({0, 0}, {1, 0}, {1 + 5e-10, -1}, {1 + 5e-10, 1}));  // end touch
  EXPECT_FALSE(segments_cross({0, 0}, {1, 0}, {1.01, -1}, {1.01, 1}));
}

TEST(Outline, DistanceIsZeroInsideFilledShapesOnly) {
  const doc::Document d = doc::new_document();
  doc::Hatch filled;
  filled.solid = true;
  filled.pattern = "SOLID";
  filled.loops = {square_loop(0, 0, 10, 10, true), square_loop(4, 4, 6, 6, false)};
  EXPECT_EQ(entity_distance_to_point(d, entity(filled), {2, 2}, 0.01), 0.0);
  EXPECT_NEAR(entity_distance_to_point(d, entity(filled), {5, 5}, 0.01), 1.0, 1e-12);
  doc::Hatch pattern = filled;
  pattern.solid = false;
  pattern.pattern = "ANSI31";
  EXPECT_NEAR(entity_distance_to_point(d, entity(pattern), {2, 2}, 0.01), 2.0, 1e-12);

  const doc::Solid s = solid({0, 0}, {10, 0}, {0, 10}, {10, 10});
  EXPECT_EQ(entity_distance_to_point(d, entity(s), {3, 4}, 0.01), 0.0);
  EXPECT_NEAR(entity_distance_to_point(d, entity(doc::Trace{s}), {3, 4}, 0.01), 3.0, 1e-12);
  EXPECT_EQ(entity_distance_to_point(d, entity(text_at(0, 0, 2, "Label")), {0.5, 0.5}, 0.01), 0.0);
}

TEST(Outline, MultileaderTextIsHitInsideItsTurnedGlyphBoxOnly) {
  const doc::Document d = doc::new_document();
  doc::MText text;
  text.height = 1;
  text.attach = 7;  // bottom left: the glyphs stand on the insertion point
  text.rotation = std::numbers::pi / 4;
  text.contents = "MMMMMMMM";
  doc::MLeader leader;
  leader.text = text;
  const doc::Entity e = entity(leader);
  const double c = std::cos(text.rotation);
  auto turned = [&](double x, double y) { return Vec2{c * x - c * y, c * x + c * y}; };
  EXPECT_EQ(entity_distance_to_point(d, e, turned(3, 0.5), 0.01), 0.0);
  // Inside the entity's axis-aligned box, three heights beside the text.
  EXPECT_GT(entity_distance_to_point(d, e, turned(4, 3), 0.01), 0.5);
}

TEST(Outline, PreviewFilterBits) {
  doc::Document d = doc::new_document();
  d.layers.push_back(doc::Layer::make("Locked"));
  d.layers.back().locked = true;
  doc::Entity on_locked = entity(doc::Line{{0, 0, 0}, {1, 1, 0}});
  on_locked.props.layer = "LOCKED";
  doc::Entity on_missing = on_locked;
  on_missing.props.layer = "Nowhere";
  EXPECT_FALSE(preview_filter_excludes(d, on_locked, 0));
  EXPECT_TRUE(preview_filter_excludes(d, on_locked, 1));
  EXPECT_FALSE(preview_filter_excludes(d, on_missing, 1));
  EXPECT_TRUE(preview_filter_excludes(d, entity(doc::MText{}), 8));
  EXPECT_FALSE(preview_filter_excludes(d, entity(doc::MText{}), 16));
  d.groups.push_back(doc::Group{"G", "", {Handle{1}}});
  EXPECT_TRUE(preview_filter_excludes(d, on_missing, 32));
}

TEST(EntityInWindow, WindowAndCrossingRules) {
  const doc::Document d = doc::new_document();
  auto line = entity(doc::Line{{1, 1, 0}, {2, 2, 0}});
  EXPECT_TRUE(entity_in_window(d, line, std::nullopt, box(0, 0, 3, 3), false, 1e-3));
  EXPECT_FALSE(entity_in_window(d, line, std::nullopt, box(1.5, 0, 3, 3), false, 1e-3));
  EXPECT_TRUE(entity_in_window(d, line, std::nullopt, box(1.5, 0, 3, 3), true, 1e-3));
  EXPECT_TRUE(entity_in_window(d, entity(doc::Line{{0, 0, 0}, {3, 0, 0}}), std::nullopt,
                               box(0, 0, 3, 3), false, 1e-3));
  auto circle = entity(doc::Circle{{0, 0, 0}, 10});
  EXPECT_FALSE(entity_in_window(d, circle, std::nullopt, box(-1, -1, 1, 1), true, 1e-3));
  auto big_text = entity(text_at(0, 0, 10, "Heading"));
  EXPECT_TRUE(entity_in_window(d, big_text, std::nullopt, box(1, 1, 2, 2), true, 1e-3));
  EXPECT_FALSE(entity_in_window(d, big_text, std::nullopt, box(1, 1, 2, 2), false, 1e-3));
  auto triangle = entity(solid({0, 0}, {10, 0}, {0, 10}, {0, 10}));
  EXPECT_TRUE(entity_in_window(d, triangle, std::nullopt, box(1, 1, 2, 2), true, 1e-3));
  EXPECT_FALSE(entity_in_window(d, triangle, std::nullopt, box(6, 6, 7, 7), true, 1e-3));
  auto ray = entity(doc::Ray{{{1, 1, 0}, {1, 0, 0}}});
  EXPECT_FALSE(entity_in_window(d, ray, std::nullopt, box(0, 0, 3, 3), false, 1e-3));
  EXPECT_TRUE(entity_in_window(d, ray, std::nullopt, box(0, 0, 3, 3), true, 1e-3));
}

// A drawing holding `filler` unit lines far away, so that the space is
// scanned (fewer than 256) or indexed, plus the shapes a test adds.
class SelectionTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    SpatialIndex::clear_cache();
    d = doc::new_document();
    for (int i = 0; i < GetParam(); ++i)
      add(doc::Line{{1000.0 + i, 1000, 0}, {1000.5 + i, 1000, 0}});
  }
  Handle add(doc::EntityKind kind, std::string layer = "0") {
    doc::EntityProps props;
    props.layer = std::move(layer);
    return *d.add_entity(doc::SpaceRef::model(), props, std::move(kind));
  }
  const doc::SpaceRef model = doc::SpaceRef::model();
  doc::Document d;
};

TEST_P(SelectionTest, FencesCrossOutlinesButNeverPoints) {
  const Handle point = add(doc::Point{{5, 5, 0}});
  const Handle line = add(doc::Line{{0, 0, 0}, {10, 0, 0}});
  const Handle label = add(text_at(20, 0, 4, "Label"));
  const std::vector<Vec2> across{{5, 6}, {5, -1}, {21, -1}, {21, 1}};
  EXPECT_EQ(select_by_fence(d, model, across), (std::vector<Handle>{line, label}));
  const std::vector<Vec2> along{{2, 0}, {8, 0}};
  EXPECT_TRUE(select_by_fence(d, model, along).empty());
  const std::vector<Vec2> one{{5, 5}};
  EXPECT_TRUE(select_by_fence(d, model, one).empty());
  (void)point;
}

TEST_P(SelectionTest, WindowsSelectInsideAndCrossingAlsoWhatCrosses) {
  const Handle a = add(doc::Line{{1, 1, 0}, {2, 2, 0}});
  const Handle b = add(doc::Line{{1, 1, 0}, {8, 8, 0}});
  const Handle ray = add(doc::Ray{{{-1e8, 5, 0}, {1, 0, 0}}});
  const Handle p = add(doc::Point{{3, 3, 0}});
  EXPECT_EQ(select_by_window(d, model, box(0, 0, 5, 5), false), (std::vector<Handle>{a, p}));
  EXPECT_EQ(select_by_window(d, model, box(0, 0, 5, 6), true), (std::vector<Handle>{a, b, ray, p}));
}

TEST_P(SelectionTest, CrossingInsideAShapeSelectsTextsAndSolidsNotCircles) {
  const Handle t = add(text_at(0, 0, 10, "Heading"));
  add(doc::Circle{{100, 0, 0}, 10});
  const Handle s = add(solid({200, 0}, {220, 0}, {200, 20}, {220, 20}));
  EXPECT_EQ(select_by_window(d, model, box(1, 1, 2, 2), true), std::vector<Handle>{t});
  EXPECT_TRUE(select_by_window(d, model, box(99, -1, 101, 1), true).empty());
  EXPECT_EQ(select_by_window(d, model, box(205, 5, 206, 6), true), std::vector<Handle>{s});
  const std::vector<Vec2> inside_text{{1, 1}, {2, 1}, {2, 2}};
  EXPECT_TRUE(select_by_polygon(d, model, inside_text, true).empty());
}

TEST_P(SelectionTest, PolygonsTakeWhollyInsideOrTouching) {
  const Handle inside = add(doc::Line{{1, 1, 0}, {2, 1, 0}});
  const Handle through = add(doc::Line{{1, 2, 0}, {9, 2, 0}});
  add(doc::Line{{50, 50, 0}, {51, 51, 0}});
  const std::vector<Vec2> triangle{{0, 0}, {6, 0}, {0, 6}};
  EXPECT_EQ(select_by_polygon(d, model, triangle, false), std::vector<Handle>{inside});
  EXPECT_EQ(select_by_polygon(d, model, triangle, true), (std::vector<Handle>{inside, through}));
  const std::vector<Vec2> two{{0, 0}, {6, 0}};
  EXPECT_TRUE(select_by_polygon(d, model, two, true).empty());
}

TEST_P(SelectionTest, PicksPreferZeroDistanceThenTheNewer) {
  const Handle older = add(doc::Line{{0, 0, 0}, {10, 0, 0}});
  const Handle newer = add(doc::Line{{0, 2, 0}, {10, 2, 0}});
  EXPECT_EQ(pick_entity_at_point(d, model, {5, 1}, 1.5), newer);
  EXPECT_EQ(pick_entity_at_point(d, model, {5, 0.5}, 1.5), older);
  EXPECT_EQ(pick_entity_at_point(d, model, {5, 5}, 1.5), std::nullopt);
  const Handle label = add(text_at(4, -5, 20, "Big"));
  EXPECT_EQ(pick_entity_at_point(d, model, {5, 0}, 1.5), label);
  EXPECT_EQ(pick_entity_at_point(d, model, {std::nan(""), 0}, 1.5), std::nullopt);
  (void)older;
}

TEST_P(SelectionTest, DimensionsAreHitOnWhatTheyDrawNotAnywhereInTheirBox) {
  doc::Block block = doc::Block::make("*D1");
  doc::Entity diagonal;
  diagonal.kind = doc::Line{{0, 0, 0}, {10, 10, 0}};
  diagonal.handle = Handle{9000};
  block.entities.insert(diagonal);
  d.blocks.emplace(block.name, std::move(block));
  doc::Dimension dim;
  dim.block = "*D1";
  const Handle h = add(dim);
  EXPECT_EQ(pick_entity_at_point(d, model, {5, 5.2}, 0.5), h);
  EXPECT_EQ(pick_entity_at_point(d, model, {8, 2}, 0.5), std::nullopt);
  EXPECT_EQ(select_by_window(d, model, box(4.9, 4.9, 5.1, 5.1), true), std::vector<Handle>{h});
  EXPECT_TRUE(select_by_window(d, model, box(8, 1, 9, 2), true).empty());
  const std::vector<Vec2> across{{0, 5}, {5, 0}};
  EXPECT_EQ(select_by_fence(d, model, across), std::vector<Handle>{h});
}

TEST_P(SelectionTest, HiddenEntitiesAreNeverSelectedLockedOnesAre) {
  d.layers.push_back(doc::Layer::make("Off"));
  d.layers.back().on = false;
  d.layers.push_back(doc::Layer::make("Locked"));
  d.layers.back().locked = true;
  add(doc::Line{{0, 0, 0}, {1, 0, 0}}, "off");
  const Handle locked = add(doc::Line{{0, 1, 0}, {1, 1, 0}}, "Locked");
  const Handle isolated = add(doc::Line{{0, 2, 0}, {1, 2, 0}});
  d.hidden.insert(isolated);
  EXPECT_EQ(select_by_window(d, model, box(-1, -1, 2, 3), false), std::vector<Handle>{locked});
  EXPECT_EQ(pick_entity_at_point(d, model, {0.5, 0}, 0.1), std::nullopt);
  EXPECT_TRUE(
      select_by_window(d, doc::SpaceRef::paper("Nowhere"), box(-1, -1, 2, 3), false).empty());
}

INSTANTIATE_TEST_SUITE_P(ScannedAndIndexed, SelectionTest, ::testing::Values(0, 300),
                         [](const auto& info) { return info.param ? "Indexed" : "Scanned"; });

TEST(SelectionCandidates, ScanAndIndexGiveTheSameOrder) {
  SpatialIndex::clear_cache();
  doc::Document d = doc::new_document();
  for (int i = 0; i < 255; ++i)
    ASSERT_TRUE(d.add_entity(
        doc::SpaceRef::model(), {},
        doc::Line{{double(i % 16), double(i / 16), 0}, {i % 16 + 0.5, i / 16 + 0.5, 0}}));
  const auto scanned = select_by_window(d, doc::SpaceRef::model(), box(2, 2, 9, 9), true);
  ASSERT_TRUE(d.add_entity(doc::SpaceRef::model(), {}, doc::Line{{500, 500, 0}, {501, 501, 0}}));
  ASSERT_NE(SpatialIndex::for_space(d, doc::SpaceRef::model()), nullptr);
  EXPECT_EQ(select_by_window(d, doc::SpaceRef::model(), box(2, 2, 9, 9), true), scanned);
  auto none = select_candidates_in_box(d, doc::SpaceRef::paper("x"), nullptr, box(0, 0, 1, 1),
                                       false, false);
  EXPECT_FALSE(none);
}

}  // namespace
}  // namespace tessary::engine
