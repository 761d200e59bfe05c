#include <gtest/gtest.h>

#include "doc/new_drawing.hpp"
#include "doc/space_extents.hpp"

using namespace tessary::doc;

namespace {

EntityKind circle_at(double x, double y) { return Circle{{x, y, 0}, 1}; }

EntityProps on(const char* layer) {
  EntityProps p;
  p.layer = layer;
  return p;
}

}  // namespace

TEST(SpaceExtents, OnlyShownEntitiesCount) {
  Document d = new_document();
  EXPECT_FALSE(entity_extents_in_space(d, SpaceRef::model()).is_valid());
  ASSERT_TRUE(d.add_entity(SpaceRef::model(), on("0"), circle_at(0, 0)));
  ASSERT_TRUE(d.add_entity(SpaceRef::model(), on("Off"), circle_at(100, 0)));
  ASSERT_TRUE(d.add_entity(SpaceRef::model(), on("Frozen"), circle_at(0, 100)));
  ASSERT_TRUE(d.add_entity(SpaceRef::model(), on("Nowhere"), circle_at(-10, 0)));
  const Handle hidden = *d.add_entity(SpaceRef::model(), on("0"), circle_at(0, -50));
  EntityProps invisible = on("0");
  invisible.visible = false;
  ASSERT_TRUE(d.add_entity(SpaceRef::model(), invisible, circle_at(50, 50)));
  ASSERT_TRUE(d.add_entity(SpaceRef::paper("Layout1"), on("0"), circle_at(500, 500)));
  d.layers[2].on = false;     // "Off"
  d.layers[3].frozen = true;  // "Frozen"
  d.layers.pop_back();        // "Nowhere" has no layer record: shown
  d.hidden.insert(hidden);

  const auto box = entity_extents_in_space(d, SpaceRef::model());
  EXPECT_EQ(box.min.x, -11);
  EXPECT_EQ(box.min.y, -1);
  EXPECT_EQ(box.max.x, 1);
  EXPECT_EQ(box.max.y, 1);
  const auto paper = entity_extents_in_space(d, SpaceRef::paper("Layout1"));
  EXPECT_EQ(paper.min.x, 499);
  EXPECT_FALSE(entity_extents_in_space(d, SpaceRef::paper("layout1")).is_valid());
}
