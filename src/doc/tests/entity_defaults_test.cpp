#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "doc/entity_defaults.hpp"

using namespace tessary::doc;
using tessary::color::Color;

TEST(EntityDefaults, PropertyTexts) {
  EXPECT_EQ(to_text(Transparency::by_layer()), "ByLayer");
  EXPECT_EQ(to_text(Transparency::by_block()), "ByBlock");
  EXPECT_EQ(to_text(Transparency::percent(0)), "0");
  EXPECT_EQ(to_text(Transparency::percent(40)), "40");
  EXPECT_EQ(to_text(Lineweight::default_width()), "Default");
  EXPECT_EQ(to_text(Lineweight::mm100(0)), "0.00 mm");
  EXPECT_EQ(to_text(Lineweight::mm100(25)), "0.25 mm");
  EXPECT_EQ(to_text(Lineweight::mm100(211)), "2.11 mm");
}

TEST(EntityDefaults, OverridesReplaceOnlyWhatTheyHold) {
  EntityProps base;
  base.layer = "Walls";
  base.linetype = "DASHED";
  base.lineweight = Lineweight::mm100(50);
  AttribProps colour_only;
  colour_only.color = Color::index(1);
  const EntityProps got = apply(colour_only, base);
  EXPECT_EQ(got.color, Color::index(1));
  EXPECT_EQ(got.layer, "Walls");
  EXPECT_EQ(got.linetype, "DASHED");
  EXPECT_EQ(got.lineweight, Lineweight::mm100(50));
  AttribProps blue = colour_only;
  blue.color = Color::rgb(1, 2, 3);
  AttribProps bluer = colour_only;
  bluer.color = Color::rgb(1, 2, 4);
  EXPECT_NE(blue, bluer);
}

TEST(EntityDefaults, AnnoScaleMembershipIgnoresAsciiCase) {
  EntityProps p;
  p.annoScales = {AnnoScale{"1:50", 1, 50}, AnnoScale{"Half", 2, 1}};
  EXPECT_TRUE(has_anno_scale(p, "half"));
  EXPECT_FALSE(has_anno_scale(p, "1:5"));
}

TEST(EntityDefaults, BlockPlacement) {
  Insert ins;
  ins.insert = {10, 20, 0};
  ins.rotation = std::numbers::pi / 2;
  ins.scale = {2, 3, 1};
  const auto t = block_to_world(ins, {1, 0});
  const auto at_base = t.apply({1, 0});
  EXPECT_NEAR(at_base.x, 10, 1e-12);
  EXPECT_NEAR(at_base.y, 20, 1e-12);
  const auto one_more = t.apply({2, 0});
  EXPECT_NEAR(one_more.x, 10, 1e-12);
  EXPECT_NEAR(one_more.y, 22, 1e-12);
}

TEST(EntityDefaults, DefaultTableAndMTextEscape) {
  const Table t = default_table();
  EXPECT_EQ(t.textHeight, 0.18);
  EXPECT_EQ(t.style, "Standard");
  EXPECT_TRUE(t.cells.empty());
  EXPECT_FALSE(t.title || t.header || t.breaks || t.dataLink);
  EXPECT_EQ(mtext_escape("a{b}\\c\n\r"), "a\\{b\\}\\\\c\\P");
}
