#include "doc/annotation_copy.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace tessary::doc {
namespace {

Entity entity(EntityKind kind) { return Entity{std::move(kind), EntityProps{}, Handle{0x300}}; }

TEST(AnnotationCopy, TextAndBadFactors) {
  Text t;
  t.height = 2.5;
  const Entity stored = entity(t);
  EXPECT_EQ(get<Text>(at_annotation_scale(stored, 2.0).kind).height, 5.0);
  EXPECT_EQ(get<Text>(stored.kind).height, 2.5);
  for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), 0.0, -3.0}) {
    EXPECT_EQ(at_annotation_scale(stored, bad), stored);
  }
}

TEST(AnnotationCopy, InsertScalesAttributesAboutItsPoint) {
  Insert ins;
  ins.insert = {10, 10, 0};
  Attrib a;
  a.text.insert = {12, 10, 0};
  a.text.height = 1;
  a.multiline = AttribMultiline{};
  a.multiline->mtext.insert = {11, 10, 0};
  a.multiline->mtext.height = 1;
  a.multiline->mtext.width = 3;
  a.multiline->mtext.columns = MTextColumns{};
  a.multiline->mtext.columns->height = 7;
  ins.attribs = {a};
  const auto copy = get<Insert>(at_annotation_scale(entity(ins), 2.0).kind);
  EXPECT_EQ(copy.insert, (geom::Point3{10, 10, 0}));
  EXPECT_EQ(copy.scale, (geom::Point3{2, 2, 2}));
  EXPECT_EQ(copy.attribs[0].text.insert, (geom::Point3{14, 10, 0}));
  EXPECT_EQ(copy.attribs[0].text.height, 2.0);
  EXPECT_EQ(copy.attribs[0].multiline->mtext.insert, (geom::Point3{12, 10, 0}));
  EXPECT_EQ(copy.attribs[0].multiline->mtext.width, 6.0);
  EXPECT_EQ(copy.attribs[0].multiline->mtext.columns->height, 7.0);
}

TEST(AnnotationCopy, DimensionHatchAndMultileader) {
  Dimension d;
  d.overrides["scale"] = JsonValue(nlohmann::ordered_json(4));
  d.block = "*D3";
  const auto dim = get<Dimension>(at_annotation_scale(entity(d), 2.0).kind);
  EXPECT_EQ(dim.overrides.at("scale").get(), nlohmann::ordered_json(2.0));
  EXPECT_FALSE(dim.block.has_value());

  Hatch solid;
  solid.solid = true;
  solid.scale = 0.5;
  EXPECT_EQ(get<Hatch>(at_annotation_scale(entity(solid), 4.0).kind).scale, 0.5);
  Hatch pattern = solid;
  pattern.solid = false;
  EXPECT_EQ(get<Hatch>(at_annotation_scale(entity(pattern), 4.0).kind).scale, 2.0);

  MLeader m;
  m.dogleg = 1;
  m.arrowSize = 0.5;
  m.landing = {1, 1, 0};
  m.leaders = {{{0, 0, 0}, {1, 1, 0}}};
  const auto bare = get<MLeader>(at_annotation_scale(entity(m), 3.0).kind);
  EXPECT_EQ(bare.dogleg, 3.0);
  EXPECT_EQ(bare.arrowSize, 1.5);
  EXPECT_EQ(bare.leaders, m.leaders);
  m.text = MText{};
  m.text->insert = {2, 1, 0};
  m.text->height = 1;
  m.text->columns = MTextColumns{};
  m.text->columns->heights = {4};
  m.block = Insert{};
  m.block->insert = {1, 2, 0};
  const auto full = get<MLeader>(at_annotation_scale(entity(m), 3.0).kind);
  EXPECT_EQ(full.text->insert, (geom::Point3{4, 1, 0}));
  EXPECT_EQ(full.text->columns->heights, std::vector<double>{12});
  EXPECT_EQ(full.block->insert, (geom::Point3{1, 4, 0}));
  EXPECT_EQ(full.block->scale, (geom::Point3{3, 3, 3}));
  EXPECT_EQ(full.landing, m.landing);

  Attrib def;
  def.text.height = 1;
  EXPECT_EQ(at_annotation_scale(entity(def), 2.0), entity(def));
}

}  // namespace
}  // namespace tessary::doc
