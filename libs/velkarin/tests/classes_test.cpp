#include "velkarin/classes/dxf_class.hpp"

#include <gtest/gtest.h>

namespace velkarin {
namespace {

TEST(DxfClass, NewClassIsAnObjectClassWithZeroNumbers) {
  const DxfClass c = DxfClass::make("MESH", "AcDbSubDMesh");
  EXPECT_EQ(c.application_name, "ObjectDBX Classes");
  EXPECT_EQ(c.item_class_id, 499);
  EXPECT_FALSE(c.is_an_entity);
  EXPECT_EQ(c.class_number, 0);
  EXPECT_EQ(c.instance_count, 0);
}

TEST(DxfClassCollection, AddDefaultsNumbersTheStandardClassesOnce) {
  DxfClassCollection classes;
  classes.add_defaults();
  ASSERT_EQ(classes.size(), 260u);
  EXPECT_EQ(classes.classes().front().dxf_name, "MESH");
  EXPECT_EQ(classes.classes().front().class_number, 500);
  EXPECT_EQ(classes.classes().front().item_class_id, 0x1F2);
  EXPECT_EQ(classes.classes().front().proxy_flags, 4095);
  EXPECT_EQ(classes.classes()[1].dxf_name, "ACAD_TABLE");
  EXPECT_EQ(classes.classes()[1].class_number, 501);
  EXPECT_EQ(classes.classes().back().dxf_name, "MLINESTYLE");
  EXPECT_EQ(classes.classes().back().class_number, 759);
  EXPECT_FALSE(classes.classes().back().is_an_entity);
  classes.add_defaults();
  EXPECT_EQ(classes.size(), 260u);
}

TEST(DxfClassCollection, KeepsARegisteredClassAndItsNumber) {
  DxfClassCollection classes;
  DxfClass layout = DxfClass::make("LAYOUT", "AcDbLayout");
  layout.class_number = 512;
  classes.add_or_update(layout);
  classes.add_defaults();
  EXPECT_EQ(classes.size(), 260u);
  EXPECT_EQ(classes.get("layout")->class_number, 512);
  EXPECT_EQ(classes.classes().front().dxf_name, "LAYOUT");
}

TEST(DxfClassCollection, AddOrUpdateTakesOnlyTheInstanceCount) {
  DxfClassCollection classes;
  classes.add_or_update(DxfClass::make("LAYOUT", "AcDbLayout"));
  DxfClass again = DxfClass::make("layout", "Other");
  again.instance_count = 7;
  again.class_number = 900;
  classes.add_or_update(again);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes.get("LAYOUT")->instance_count, 7);
  EXPECT_EQ(classes.get("LAYOUT")->class_name, "AcDbLayout");
  EXPECT_EQ(classes.get("LAYOUT")->class_number, 500);
  EXPECT_TRUE(classes.contains("Layout"));
  EXPECT_FALSE(classes.contains("MESH"));
}

TEST(DxfClassCollection, NumbersBelowFiveHundredAreReplaced) {
  DxfClassCollection classes;
  DxfClass a = DxfClass::make("A", "A");
  a.class_number = 600;
  DxfClass b = DxfClass::make("B", "B");
  b.class_number = -1;
  DxfClass c = DxfClass::make("C", "C");
  classes.add_or_update(a);
  classes.add_or_update(b);
  classes.add_or_update(c);
  EXPECT_EQ(classes.get("A")->class_number, 600);
  EXPECT_EQ(classes.get("B")->class_number, 501);
  EXPECT_EQ(classes.get("C")->class_number, 502);
}

TEST(DxfClassCollection, PushKeepsDuplicatesAndFindsTheLater) {
  DxfClassCollection classes;
  DxfClass first = DxfClass::make("XRECORD", "first");
  DxfClass second = DxfClass::make("XRECORD", "second");
  classes.push(first);
  classes.push(second);
  EXPECT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes.get("xrecord")->class_name, "second");
}

TEST(DxfClassCollection, ResetForWriteKeepsKnownClassesWithoutGaps) {
  DxfClassCollection classes;
  classes.add_defaults();
  classes.reset_for_write();
  EXPECT_EQ(classes.size(), 38u);
  EXPECT_TRUE(classes.contains("MESH"));
  EXPECT_FALSE(classes.contains("HELIX"));
  for (size_t i = 0; i < classes.size(); ++i) {
    EXPECT_EQ(classes.classes()[i].class_number, static_cast<int16_t>(500 + i));
  }
}

TEST(DxfClassCollection, UnicodeNamesFoldFully) {
  DxfClassCollection classes;
  classes.add_or_update(DxfClass::make("STRASSE", "x"));
  EXPECT_TRUE(classes.contains("straße"));
}

}  // namespace
}  // namespace velkarin
