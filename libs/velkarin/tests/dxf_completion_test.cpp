#include <gtest/gtest.h>

#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

std::vector<std::string> app_names(const Document& doc) {
  std::vector<std::string> out;
  for (const AppId& a : doc.app_ids.records()) out.push_back(a.name);
  return out;
}

Dictionary dictionary(uint64_t handle, uint64_t owner, std::vector<DictionaryEntry> entries = {}) {
  Dictionary d;
  d.handle = handle;
  d.owner = owner;
  d.entries = std::move(entries);
  return d;
}

TEST(HandleRepair, RecordsWithoutHandlesUseTheAllocationRule) {
  Document doc;
  doc.next_handle = 20;
  doc.header.handseed = 25;
  (void)doc.layers.add(Layer::make("L"));
  LineType lt;
  lt.name = "T";
  (void)doc.line_types.add(lt);
  doc.repair_handles_first_half();
  EXPECT_EQ(doc.layers.get("l")->handle, 25u);
  EXPECT_EQ(doc.line_types.get("t")->handle, 26u);
  EXPECT_EQ(doc.next_handle, 27u);
  EXPECT_EQ(doc.header.handseed, 27u);
}

TEST(HandleRepair, ObjectKeysAndOwnHandles) {
  Document doc = Document::make();
  doc.objects.emplace(0, dictionary(0, 0xC));
  doc.objects.emplace(0x4A, dictionary(0, 0xC));
  doc.repair_handles_first_half();
  EXPECT_FALSE(doc.objects.contains(0));
  EXPECT_EQ(object_handle(doc.objects.at(0x31)), 0x31u);
  EXPECT_EQ(object_handle(doc.objects.at(0x4A)), 0x4Au);
}

TEST(HandleRepair, ClashingDictionaryMovesAndReferencesFollow) {
  Document doc = Document::make();
  // The ACAD_GROUP dictionary (0x21) is given the handle of layer "0" (0x10).
  auto node = doc.objects.extract(0x21);
  std::get<Dictionary>(node.mapped()).handle = 0x10;
  doc.objects.emplace(0x10, std::move(node.mapped()));
  std::get<Dictionary>(doc.objects.at(0xC)).entries[0].handle = 0x10;
  doc.header.group_dictionary = 0x10;
  XRecord x = XRecord::make("x");
  x.handle = 0x60;
  x.owner = 0x10;
  x.values.push_back({340, XRecordValue::HandleRef{0x10}});
  doc.objects.emplace(0x60, x);
  Group group;
  group.handle = 0x61;
  group.owner = 0x10;
  doc.objects.emplace(0x61, group);
  doc.extension_dictionaries[0x10] = 0x10;

  doc.repair_handles();
  const uint64_t moved = 0x62;  // the counter after the new document's and the two objects
  ASSERT_TRUE(doc.objects.contains(moved));
  EXPECT_EQ(object_handle(doc.objects.at(moved)), moved);
  EXPECT_EQ(doc.layers.get("0")->handle, 0x10u);
  EXPECT_EQ(std::get<Dictionary>(doc.objects.at(0xC)).entries[0].handle, moved);
  EXPECT_EQ(doc.header.group_dictionary, moved);
  EXPECT_EQ(std::get<XRecord>(doc.objects.at(0x60)).owner, moved);
  EXPECT_EQ(
      std::get<XRecordValue::HandleRef>(std::get<XRecord>(doc.objects.at(0x60)).values[0].value)
          .handle,
      moved);
  EXPECT_EQ(std::get<Group>(doc.objects.at(0x61)).owner, 0x10u);  // groups keep their references
  EXPECT_EQ(doc.extension_dictionaries.at(moved), moved);
  EXPECT_FALSE(doc.extension_dictionaries.contains(0x10));
}

TEST(HandleRepair, ClashingObjectsMoveInAscendingKeyOrder) {
  Document doc = Document::make();
  Line a;
  a.common.handle = 0x2F0;
  Line b;
  b.common.handle = 0x1C0;
  (void)doc.push_entity(EntityType(a));
  (void)doc.push_entity(EntityType(b));
  doc.objects.emplace(0x2F0, PlaceHolder{0x2F0, 0});
  doc.objects.emplace(0x1C0, PlaceHolder{0x1C0, 0});
  doc.repair_handles();
  EXPECT_EQ(std::get<PlaceHolder>(doc.objects.at(0x2F1)).handle, 0x2F1u);  // 0x1C0 first
  EXPECT_EQ(std::get<PlaceHolder>(doc.objects.at(0x2F2)).handle, 0x2F2u);
}

TEST(HandleRepair, ObjectClashingWithABlockMarkerStaysAndTheMarkerMoves) {
  Document doc = Document::make();
  doc.objects.emplace(0x17, PlaceHolder{0x17, 0});  // *Model_Space's block end
  BlockRecord& paper = *doc.block_records.get_mut("*Paper_Space");
  paper.block_begin = 0;
  doc.repair_handles();
  EXPECT_TRUE(std::holds_alternative<PlaceHolder>(doc.objects.at(0x17)));
  const BlockRecord& model = *doc.block_records.get("*Model_Space");
  EXPECT_EQ(model.block_end, 0x31u);
  EXPECT_EQ(doc.block_records.get("*Paper_Space")->block_begin, 0x32u);
  EXPECT_EQ(doc.header.handseed, 0x31u);  // the counter-only rule leaves it for the completion
}

TEST(HandleRepair, LayoutRawShadePlotTextFollows) {
  Document doc = Document::make();
  Line e;
  e.common.handle = 0x3A;
  (void)doc.push_entity(EntityType(e));
  doc.objects.emplace(0x3A, PlaceHolder{0x3A, 0});
  Layout& model = std::get<Layout>(doc.objects.at(0x2E));
  model.raw_groups = {{333, "+3A"}, {333, "-3A"}, {333, "3G"}, {333, ""}, {1, "3A"}};
  doc.repair_handles();
  const Layout& after = std::get<Layout>(doc.objects.at(0x2E));
  EXPECT_EQ(after.raw_groups[0].text, "3B");
  EXPECT_EQ(after.raw_groups[1].text, "-3A");
  EXPECT_EQ(after.raw_groups[2].text, "3G");
  EXPECT_EQ(after.raw_groups[3].text, "");
  EXPECT_EQ(after.raw_groups[4].text, "3A");
}

TEST(FinishDxfRead, AcadComesFirstKeepingCaseAndHandle) {
  struct Case {
    std::vector<std::string> before;
    std::vector<std::string> after;
  } cases[] = {
      {{"MYAPP", "acad"}, {"acad", "MYAPP"}},
      {{"Acad", "MYAPP"}, {"Acad", "MYAPP"}},
      {{"MYAPP", "OTHER"}, {"MYAPP", "OTHER"}},
  };
  for (const auto& c : cases) {
    Document doc;
    uint64_t h = 0x100;
    for (const auto& name : c.before) (void)doc.app_ids.add(AppId{name, h++, 0});
    doc.app_ids.control_handle = 9;
    doc.finish_dxf_read();
    EXPECT_EQ(app_names(doc), c.after);
    EXPECT_EQ(doc.app_ids.control_handle, 9u);
  }
  Document doc;
  (void)doc.app_ids.add(AppId{"MYAPP", 0x100, 0});
  (void)doc.app_ids.add(AppId{"acad", 0x101, 0});
  doc.finish_dxf_read();
  EXPECT_EQ(doc.app_ids.get("ACAD")->handle, 0x101u);
}

TEST(FinishDxfRead, OwnersAndSpaceMarkers) {
  Document doc = Document::make();
  BlockRecord door;
  door.name = "Door";
  door.handle = 0x40;
  door.block_begin = 0x41;
  door.block_end = 0x42;
  Line in_door;
  in_door.common.handle = 0x50;
  door.entities = {0x50, 0x51, 0x999};
  Line owned_elsewhere;
  owned_elsewhere.common.handle = 0x51;
  owned_elsewhere.common.owner = 0x18;
  (void)doc.block_records.add(door);
  Line paper;
  paper.common.handle = 0x52;
  paper.common.space_marker = 1;
  Line model;
  model.common.handle = 0x53;
  for (const Line& l : {in_door, owned_elsewhere, paper, model})
    (void)doc.push_entity(EntityType(l));
  doc.finish_dxf_read();

  auto owner_and_marker = [&](uint64_t h) {
    const EntityCommon& c = doc.entity_index_lookup(h)->common();
    return std::pair<uint64_t, std::optional<uint8_t>>(c.owner, c.space_marker);
  };
  EXPECT_EQ(owner_and_marker(0x50), (std::pair<uint64_t, std::optional<uint8_t>>(0x40, 0)));
  EXPECT_EQ(owner_and_marker(0x51), (std::pair<uint64_t, std::optional<uint8_t>>(0x18, 1)));
  EXPECT_EQ(owner_and_marker(0x52), (std::pair<uint64_t, std::optional<uint8_t>>(0x18, 1)));
  EXPECT_EQ(owner_and_marker(0x53), (std::pair<uint64_t, std::optional<uint8_t>>(0x15, 2)));
  EXPECT_GE(doc.header.handseed, doc.next_handle);
  EXPECT_GT(doc.next_handle, 0x53u);
}

TEST(FinishDxfRead, ImagesTakeTheirDefinitionsFileName) {
  Document doc = Document::make();
  ImageDefinition plan = ImageDefinition::make("plan.png");
  plan.handle = 0x70;
  ImageDefinition other = ImageDefinition::make("b.png");
  other.handle = 0x71;
  ImageDefinition empty = ImageDefinition::make("");
  empty.handle = 0x72;
  doc.objects.emplace(0x70, plan);
  doc.objects.emplace(0x71, other);
  doc.objects.emplace(0x72, empty);
  RasterImage a;
  a.common.handle = 0x80;
  a.frame.image_definition = 0x70;
  RasterImage b = a;
  b.common.handle = 0x81;
  b.file_name = "a.png";
  b.frame.image_definition = 0x71;
  RasterImage c = a;
  c.common.handle = 0x82;
  c.frame.image_definition = 0x72;
  for (const RasterImage& i : {a, b, c}) (void)doc.push_entity(EntityType(i));
  doc.finish_dxf_read();
  EXPECT_EQ(doc.entity_index_lookup(0x80)->get_if<RasterImage>()->file_name, "plan.png");
  EXPECT_EQ(doc.entity_index_lookup(0x81)->get_if<RasterImage>()->file_name, "a.png");
  EXPECT_EQ(doc.entity_index_lookup(0x82)->get_if<RasterImage>()->file_name, "");
}

XRecord xrecord(uint64_t handle, std::vector<XRecordValue> values) {
  XRecord x = XRecord::make("");
  x.handle = handle;
  x.values = std::move(values);
  return x;
}

XRecordValue text(int32_t code, std::string t) { return {code, std::move(t)}; }

TEST(MaterialRoundTrip, AdvancedValuesAndCheckers) {
  Document doc;
  Material m;
  m.handle = 0x10;
  m.extension_dictionary = 0x20;
  m.maps[0].file_name = "wood.png";
  m.maps[0].source = 1;
  m.luminance_mode = 3;
  doc.objects.emplace(0x10, m);
  doc.objects.emplace(
      0x20, dictionary(0x20, 0x10, {{"ADVMATERIAL", 0x30}, {"BUMP", 0x31}, {"DIFFUSE ", 0x32}}));
  doc.objects.emplace(0x30,
                      xrecord(0x30, {{460, 50.0}, {464, 50.0}, {270, int32_t{7}}, {290, true}}));
  doc.objects.emplace(0x31, xrecord(0x31, {text(301, "checker"),
                                           text(300, "mapper"),
                                           {420, int32_t{1}},
                                           text(300, "map2"),
                                           {420, int16_t{-1}},
                                           text(300, "map1"),
                                           {420, uint8_t{255}}}));
  doc.objects.emplace(0x32, xrecord(0x32, {text(301, "checker"),
                                           text(300, "map1"),
                                           {420, int32_t{5}},
                                           text(300, "map2"),
                                           {420, int32_t{6}}}));
  doc.apply_material_roundtrip_records();
  const Material& after = std::get<Material>(doc.objects.at(0x10));
  EXPECT_TRUE(after.advanced_values);
  EXPECT_EQ(after.color_bleed_scale, 0.5);
  EXPECT_EQ(after.luminance, 50.0);
  EXPECT_EQ(after.luminance_mode, 3);  // a 32-bit value under 270 is skipped
  EXPECT_TRUE(after.two_sided);
  const MaterialMap& bump = after.maps[4];
  EXPECT_EQ(bump.source, 2);
  ASSERT_TRUE(bump.procedural.has_value());
  EXPECT_EQ(bump.procedural->color1.value, 255u);
  EXPECT_EQ(bump.procedural->color2.value, 4294967295u);
  EXPECT_EQ(bump.procedural->color1.method, 1);
  EXPECT_EQ(bump.procedural->generic_kind, 255);
  // "DIFFUSE " with a blank is not the diffuse channel.
  EXPECT_EQ(after.maps[0].file_name, "wood.png");
  EXPECT_EQ(after.maps[0].source, 1);
}

TEST(MaterialRoundTrip, CheckerNeedsBothColoursAndTheMarker) {
  Document doc;
  Material m;
  m.handle = 0x10;
  m.extension_dictionary = 0x20;
  doc.objects.emplace(0x10, m);
  doc.objects.emplace(0x20, dictionary(0x20, 0x10, {{"DIFFUSE", 0x31}, {"SPECULAR", 0x32}}));
  doc.objects.emplace(
      0x31,
      xrecord(0x31,
              {text(301, "checker"), text(300, "map1"), {420, int32_t{1}}, {420, int32_t{3}}}));
  doc.objects.emplace(0x32, xrecord(0x32, {text(301, "checkers"),
                                           text(300, "map1"),
                                           {420, int32_t{1}},
                                           text(300, "map2"),
                                           {420, int32_t{2}}}));
  doc.apply_material_roundtrip_records();
  const Material& after = std::get<Material>(doc.objects.at(0x10));
  EXPECT_FALSE(after.maps[0].procedural.has_value());
  EXPECT_FALSE(after.maps[1].procedural.has_value());
  EXPECT_FALSE(after.advanced_values);
}

}  // namespace
}  // namespace velkarin
