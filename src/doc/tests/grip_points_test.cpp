#include "doc/grip_points.hpp"

#include <gtest/gtest.h>

namespace tessary::doc {
namespace {

using geom::Vec2;

TEST(GripPoints, MultileaderListsLeaderPointsThenLanding) {
  MLeader m;
  m.leaders = {{{0, 0, 0}, {1, 1, 0}}};
  m.landing = {2, 1, 0};
  EXPECT_EQ(multileader_grip_points(m), (std::vector<Vec2>{{0, 0}, {1, 1}, {2, 1}}));
  m.leaders.push_back({{1, 1, 5}});
  EXPECT_EQ(multileader_grip_points(m), (std::vector<Vec2>{{0, 0}, {1, 1}, {1, 1}, {2, 1}}));
}

TEST(GripPoints, TextReferencePointByAlignment) {
  struct Case {
    HAlign h;
    VAlign v;
    bool has_align;
    Vec2 want;
  } cases[] = {
      {HAlign::Center, VAlign::Baseline, false, {1, 2}},
      {HAlign::Left, VAlign::Top, true, {7, 8}},
      {HAlign::Left, VAlign::Baseline, true, {1, 2}},
      {HAlign::Fit, VAlign::Top, true, {1, 2}},
      {HAlign::Aligned, VAlign::Baseline, true, {1, 2}},
      {HAlign::Right, VAlign::Baseline, true, {7, 8}},
  };
  for (const Case& c : cases) {
    Text t;
    t.insert = {1, 2, 3};
    if (c.has_align) t.alignPt = geom::Point3{7, 8, 9};
    t.halign = c.h;
    t.valign = c.v;
    EXPECT_EQ(text_reference_point(t), c.want) << int(c.h) << " " << int(c.v);
  }
}

TEST(GripPoints, InsertThenAttributes) {
  Insert ins;
  ins.insert = {4, 5, 6};
  EXPECT_EQ(insert_grip_points(ins), (std::vector<Vec2>{Vec2{4, 5}}));
  Attrib a;
  a.text.insert = {1, 1, 0};
  a.text.halign = HAlign::Middle;
  a.text.alignPt = geom::Point3{3, 3, 0};
  ins.attribs = {a, Attrib{}};
  EXPECT_EQ(insert_grip_points(ins), (std::vector<Vec2>{{4, 5}, {3, 3}, {0, 0}}));
}

}  // namespace
}  // namespace tessary::doc
