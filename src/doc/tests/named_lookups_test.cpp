#include <gtest/gtest.h>

#include "doc/named_lookups.hpp"
#include "doc/new_drawing.hpp"

using namespace tessary::doc;

TEST(NamedLookups, TrimmedAndCaseRules) {
  Document d = new_document();
  EXPECT_EQ(mline_style_by_name(d, " Standard ")->name, "STANDARD");
  EXPECT_EQ(d.text_style_by_name(" Standard "), nullptr);
  EXPECT_EQ(anno_scale_by_name(d, "\t1:50 ")->drawingUnits, 50);
  std::vector<Layer> layers{Layer::make("walls"), Layer::make("Walls")};
  EXPECT_EQ(find_layer_in(layers, "Walls"), &layers[0]);
  EXPECT_EQ(find_layer_in(layers, "\xC3\x84"), nullptr);
  EXPECT_EQ(d.layout_by_name("LAYOUT1")->name, "Layout1");
  EXPECT_EQ(d.space_by_ref(SpaceRef::paper("LAYOUT1")), nullptr);
}

TEST(NamedLookups, UniqueBlockNames) {
  Document d = new_document();
  d.blocks.emplace("*U1", Block::make("*U1"));
  d.blocks.emplace("*u2", Block::make("*u2"));
  EXPECT_EQ(unique_block_name(d, "*U"), "*U3");
  EXPECT_EQ(unique_block_name(d, "A"), "A1");
}

TEST(NamedLookups, GripPartsAndSpaceTexts) {
  EXPECT_EQ(parse_grip_part(" END "), GripPart::End);
  EXPECT_EQ(parse_grip_part("Base"), GripPart::Base);
  EXPECT_EQ(parse_grip_part("at"), GripPart::At);
  EXPECT_EQ(parse_grip_part("ends"), std::nullopt);
  EXPECT_EQ(parse_grip_part(""), std::nullopt);
  EXPECT_EQ(space_ref_text(SpaceRef::model()), "Model");
  EXPECT_EQ(space_ref_text(SpaceRef::paper("layout1")), "Paper(\"layout1\")");
  EXPECT_EQ(space_ref_text(SpaceRef::paper("a\"b\\c\td\x01\xC3\xA9")),
            "Paper(\"a\\\"b\\\\c\\td\\u{1}\xC3\xA9\")");
}
