#include <gtest/gtest.h>

#include <numbers>

#include "doc/entity_edits.hpp"

using namespace tessary::doc;
using tessary::geom::Affine2;
using tessary::geom::LwVertex;

namespace {

const Entity& stored(const EntitySpace& space, Handle h) { return **space.find(h); }

}  // namespace

TEST(EntityEdits, VisibleFlagChangesOnlyInTheEditedCopy) {
  EntitySpace space;
  space.insert(Entity{Line{}, {}, Handle{0x10}});
  const EntitySpace snapshot = space;
  EXPECT_TRUE(set_entity_visible(space, Handle{0x10}, false));
  EXPECT_FALSE(stored(space, Handle{0x10}).props.visible);
  EXPECT_TRUE(stored(snapshot, Handle{0x10}).props.visible);
  EXPECT_FALSE(set_entity_visible(space, Handle{0x11}, false));
}

TEST(EntityEdits, HatchLoopsFollowTheirOnlySource) {
  EntitySpace space;
  Hatch hatch;
  const std::vector<LwVertex> old{{{0, 0}, 0, 0, 0}};
  hatch.loops = {HatchLoop{old, true, {Handle{0x1A}}},
                 HatchLoop{old, false, {Handle{0x1A}, Handle{0x1B}}},
                 HatchLoop{old, false, {Handle{0x1C}}}};
  space.insert(Entity{hatch, {}, Handle{5}});
  space.insert(Entity{Line{}, {}, Handle{6}});
  const std::vector<LwVertex> fresh{{{1, 1}, 0.5, 0, 0}, {{2, 1}, 0, 0, 0}};
  const std::unordered_map<Handle, std::vector<LwVertex>> table{
      {Handle{0x1A}, fresh}, {Handle{0x1B}, fresh}, {Handle{0x1C}, {}}};
  EXPECT_TRUE(refresh_hatch_loops(space, Handle{6}, table));
  EXPECT_TRUE(refresh_hatch_loops(space, Handle{5}, table));
  const auto& loops = get<Hatch>(stored(space, Handle{5}).kind).loops;
  EXPECT_EQ(loops[0].vertices, fresh);
  EXPECT_TRUE(loops[0].outer);
  EXPECT_EQ(loops[1].vertices, old);
  EXPECT_TRUE(loops[2].vertices.empty());
}

TEST(EntityEdits, RetargetMovesAttributesByTheirTurnedOffset) {
  EntitySpace space;
  Insert ins;
  ins.block = "A";
  Attrib width;
  width.tag = "width";
  Attrib other;
  other.tag = "Other";
  ins.attribs = {width, other};
  space.insert(Entity{ins, {}, Handle{7}});
  RetargetRequest req{"B", {{"WIDTH", {2, 3}}}, Affine2{}, {0, 0}};
  EXPECT_TRUE(retarget_reference(space, Handle{7}, req));
  auto got = get<Insert>(stored(space, Handle{7}).kind);
  EXPECT_EQ(got.block, "B");
  EXPECT_EQ(got.attribs[0].text.insert, (tessary::geom::Point3{2, 3, 0}));
  EXPECT_EQ(got.attribs[1].text.insert, (tessary::geom::Point3{0, 0, 0}));

  const Affine2 turn = Affine2::rotate_about({5, 5}, std::numbers::pi / 2);
  req.to_world = turn;
  req.origin = turn.apply({0, 0});
  retarget_reference(space, Handle{7}, req);
  got = get<Insert>(stored(space, Handle{7}).kind);
  EXPECT_NEAR(got.attribs[0].text.insert.x, 2 - 3, 1e-12);
  EXPECT_NEAR(got.attribs[0].text.insert.y, 3 + 2, 1e-12);

  RetargetRequest mixed{"C", {{"Width", {9, 9}}}, Affine2{}, {0, 0}};
  retarget_reference(space, Handle{7}, mixed);
  EXPECT_NEAR(get<Insert>(stored(space, Handle{7}).kind).attribs[0].text.insert.x, -1, 1e-12);
}
