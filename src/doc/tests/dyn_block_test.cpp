#include "doc/dynblock/dyn_block.hpp"
#include "doc/document.hpp"
#include "doc/dynblock/dyn_block_json.hpp"
#include "doc/dynblock/object_index.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tessary::doc {
namespace {

using Groups = std::vector<RawTag>;

// A drawing with the dynamic block "DOOR" (a linear "Width" parameter with a
// value list, a visibility parameter, a lookup parameter "Size" fed by the
// width, and one grip), its anonymous copy "*U1" and a reference to the copy.
class DynBlockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    block("DOOR", {1, 1, 0});
    block("*U1", {0, 0, 0});
    record(0x10, "BLOCK_RECORD", "DOOR", 0x11);
    object(0x11, "DICTIONARY", {{3, "ACAD_ENHANCEDBLOCK"}, {360, "12"}});
    object(0x12, "ACAD_EVALUATION_GRAPH",
           {{100, "AcDbEvalGraph"},
            {96, "4"},
            {360, "20"},
            {360, "21"},
            {360, "22"},
            {360, "23"},
            {360, "24"},
            {360, "99"}});
    object(0x20, "BLOCKLINEARPARAMETER",
           {{100, "AcDbEvalExpr"},
            {90, "1"},
            {100, "AcDbBlockElement"},
            {300, "Distance1"},
            {100, "AcDbBlockParameter"},
            {280, "1"},
            {100, "AcDbBlock2PtParameter"},
            {1010, "0"},
            {1020, "0"},
            {1030, "0"},
            {1011, "10"},
            {1021, "0"},
            {1031, "0"},
            {170, "5"},
            {91, "5"},
            {91, "6"},
            {177, "1"},
            {100, "AcDbBlockLinearParameter"},
            {305, "Width"},
            {306, "door width"},
            {307, "x"},
            {96, "8"},
            {141, "0"},
            {142, "0"},
            {143, "0"},
            {175, "3"},
            {144, "10"},
            {144, "nan"},
            {144, "20"}});
    object(0x21, "BlockVisibilityParameter",
           {{100, "AcDbEvalExpr"},
            {90, "2"},
            {100, "AcDbBlockParameter"},
            {280, "1"},
            {100, "AcDbBlock1PtParameter"},
            {1010, "1"},
            {1020, "1"},
            {93, "x"},
            {100, "AcDbBlockVisibilityParameter"},
            {301, "Visibility"},
            {302, "d"},
            {93, "1"},
            {331, "30"},
            {92, "2"},
            {303, "Open"},
            {94, "0"},
            {95, "0"},
            {303, "Closed"},
            {94, "1"},
            {332, "30"},
            {95, "0"}});
    object(0x22, "BLOCKLINEARGRIP", {{100, "AcDbEvalExpr"}, {90, "5"}});
    object(0x23, "BLOCKLOOKUPPARAMETER",
           {{100, "AcDbEvalExpr"},
            {90, "3"},
            {100, "AcDbBlockParameter"},
            {280, "1"},
            {100, "AcDbBlock1PtParameter"},
            {1010, "0"},
            {1020, "0"},
            {93, "7"},
            {100, "AcDbBlockLookupParameter"},
            {303, "Size"},
            {304, ""}});
    object(0x24, "BLOCKLOOKUPACTION",
           {{100, "AcDbEvalExpr"},
            {90, "4"},
            {100, "AcDbBlockAction"},
            {70, "0"},
            {71, "0"},
            {1010, "0"},
            {1020, "0"},
            {100, "AcDbBlockLookupAction"},
            {92, "2"},
            {93, "2"},
            {301, ""},
            {302, "10"},
            {302, "Small"},
            {302, "20"},
            {302, "Large"},
            {303, ""},
            {94, "1"},
            {282, "0"},
            {305, ""},
            {304, "UpdatedDistance"},
            {303, ""},
            {94, "3"},
            {282, "1"},
            {305, ""},
            {304, "LookupString"}});

    // The reference and its representation records.
    Insert ref;
    ref.block = "*U1";
    ref.scale = {-2, 1, 1};
    reference = *drawing.add_entity(SpaceRef::model(), EntityProps{}, EntityKind{ref});
    files.entity_data[reference].extension_dictionary = Handle{0x40};
    object(0x40, "DICTIONARY", {{3, "AcDbBlockRepresentation"}, {360, "41"}});
    object(0x41, "DICTIONARY", {{3, "AcDbRepData"}, {360, "42"}, {3, "AppDataCache"}, {360, "43"}});
    object(0x42, "ACDB_BLOCKREPRESENTATION_DATA", {{70, "1"}, {340, "10"}});
    object(0x43, "DICTIONARY", {{3, "ACAD_ENHANCEDBLOCKDATA"}, {360, "44"}});
    object(0x44, "DICTIONARY",
           {{3, "1"},
            {360, "50"},
            {3, "abc"},
            {360, "51"},
            {3, " 2 "},
            {360, "51"},
            {3, "2"},
            {360, "52"}});
    object(0x50, "XRECORD", {{10, "0"}, {20, "0"}, {30, "0"}, {10, "5"}, {20, "0"}, {30, "x"}});
    object(0x51, "XRECORD", {{1, "Open"}});
    object(0x52, "XRECORD", {{1, "Closed"}, {10, "1"}, {20, "2"}});
    publish();
  }

  void block(const char* name, geom::Point3 base) {
    Block b = Block::make(name);
    b.base = base;
    drawing.blocks.emplace(name, std::move(b));
  }
  void record(uint64_t h, const char* table, const char* name, std::optional<uint64_t> dict) {
    files.table_records[Handle{h}] = TableRecordRef{table, name};
    if (dict) files.entity_data[Handle{h}].extension_dictionary = Handle{*dict};
  }
  void object(uint64_t h, const char* type, Groups groups) {
    files.objects.push_back(KeptObject{type, Handle{h}, std::move(groups)});
  }
  KeptObject* find(uint64_t h) {
    for (auto& o : files.objects)
      if (o.handle == Handle{h}) return &o;
    return nullptr;
  }
  void publish() { drawing.objects = std::make_shared<const FileObjects>(files); }

  Document drawing;
  FileObjects files;
  Handle reference;
};

TEST_F(DynBlockFixture, ReadsDefinitionGraph) {
  const auto def = DynBlock::read_definition(drawing, "  door ");
  ASSERT_TRUE(def.has_value());
  ASSERT_EQ(def->parameters.size(), 3u);
  ASSERT_EQ(def->actions.size(), 1u);
  EXPECT_EQ(def->other, std::vector<std::string>{"BLOCKLINEARGRIP"});
  ASSERT_EQ(def->grips.size(), 1u);
  EXPECT_EQ(def->grips[0].node, 5);

  const BlockParameter& width = def->parameters[0];
  EXPECT_EQ(width.node, 1);
  EXPECT_EQ(width.element, "Distance1");
  EXPECT_TRUE(width.showProperties);
  EXPECT_EQ(width.grips, (std::vector<int32_t>{5, 6}));
  const auto& linear = std::get<ParamKind::Linear>(width.kind.value);
  EXPECT_EQ(linear.label, "Width");
  EXPECT_EQ(linear.end, (geom::Point3{10, 0, 0}));
  EXPECT_TRUE(linear.fromMidpoint);
  EXPECT_EQ(linear.values.flags, 8);
  EXPECT_EQ(linear.values.list, (std::vector<double>{10, 20}));

  const BlockParameter& vis = def->parameters[1];
  EXPECT_TRUE(vis.grips.empty());  // group 93 holds no integer
  const auto& visibility = std::get<ParamKind::Visibility>(vis.kind.value);
  ASSERT_EQ(visibility.states.size(), 2u);
  EXPECT_EQ(visibility.states[1].name, "Closed");
  EXPECT_EQ(visibility.states[1].visible, std::vector<Handle>{Handle{0x30}});
  EXPECT_EQ(visibility.controlled, std::vector<Handle>{Handle{0x30}});
  EXPECT_EQ(def->parameters[2].grips, std::vector<int32_t>{7});

  const auto& lookup = std::get<ActionKind::Lookup>(def->actions[0].kind.value);
  ASSERT_EQ(lookup.rows.size(), 2u);
  EXPECT_EQ(lookup.rows[1], (std::vector<std::string>{"20", "Large"}));
  ASSERT_EQ(lookup.columns.size(), 2u);
  EXPECT_TRUE(lookup.columns[1].lookup);
  EXPECT_EQ(lookup.columns[0].property, "UpdatedDistance");
  EXPECT_TRUE(def->actions[0].connections.empty());
}

TEST_F(DynBlockFixture, DefinitionNeedsTheWholeChainToTheGraph) {
  EXPECT_FALSE(DynBlock::read_definition(drawing, "*U1"));
  EXPECT_FALSE(DynBlock::read_definition(drawing, "WINDOW"));

  find(0x12)->type = "acad_evaluation_graph";
  publish();
  EXPECT_TRUE(DynBlock::read_definition(drawing, "DOOR"));

  find(0x11)->groups = {{3, "ACAD_ENHANCEDBLOCK"}, {340, "12"}};
  publish();
  EXPECT_FALSE(DynBlock::read_definition(drawing, "DOOR"));

  // A graph without its section still is a definition, with nothing in it.
  find(0x11)->groups = {{3, "ACAD_ENHANCEDBLOCK"}, {350, "12"}};
  find(0x12)->groups = {{100, "AcDbOther"}, {360, "20"}};
  publish();
  const auto empty = DynBlock::read_definition(drawing, "DOOR");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, DynBlockDefinition{});
}

TEST_F(DynBlockFixture, ReadsRepresentationAndStoredValues) {
  const auto rep = DynBlock::read_representation(drawing, reference);
  ASSERT_TRUE(rep.has_value());
  EXPECT_EQ(rep->definition, "DOOR");
  ASSERT_EQ(rep->values.size(), 2u);
  const auto& points = std::get<StoredParamValue::Points>(rep->values.at(1).value);
  EXPECT_EQ(points.end, (geom::Point3{5, 0, 0}));  // unparsable z reads as 0
  // " 2 " and then "2" both land on id 2, the later one winning.
  EXPECT_EQ(std::get<StoredParamValue::Text>(rep->values.at(2).value).value, "Closed");
}

TEST_F(DynBlockFixture, RepresentationFailsOnDamagedRecords) {
  // A representation dictionary without AcDbRepData: no fallback.
  find(0x41)->groups = {{3, "AppDataCache"}, {360, "43"}};
  publish();
  EXPECT_FALSE(DynBlock::read_representation(drawing, reference));

  // AcDbRepData pointing at a layer record.
  find(0x41)->groups = {{3, "AcDbRepData"}, {360, "42"}};
  find(0x42)->groups = {{340, "60"}};
  files.table_records[Handle{0x60}] = TableRecordRef{"LAYER", "DOOR"};
  publish();
  EXPECT_FALSE(DynBlock::read_representation(drawing, reference));

  // A block record whose block was purged.
  find(0x42)->groups = {{340, "10"}};
  drawing.blocks.erase("DOOR");
  publish();
  EXPECT_FALSE(DynBlock::read_representation(drawing, reference));
  EXPECT_FALSE(DynBlock::read_representation(drawing, Handle{0x12345}));
}

TEST_F(DynBlockFixture, ReferenceToTheDefinitionItself) {
  Insert direct;
  direct.block = "door";
  const Handle h = *drawing.add_entity(SpaceRef::model(), EntityProps{}, EntityKind{direct});
  const auto rep = DynBlock::read_representation(drawing, h);
  ASSERT_TRUE(rep);
  EXPECT_EQ(rep->definition, "DOOR");
  EXPECT_TRUE(rep->values.empty());

  const auto props = DynBlock::reference_properties(drawing, h);
  ASSERT_TRUE(props);
  ASSERT_EQ(props->second.size(), 3u);
  EXPECT_EQ(props->second[0].value, "10.0000");  // the definition's own points
  EXPECT_EQ(props->second[1].value, "Open");     // the first state
  EXPECT_EQ(props->second[2].value, "Small");
}

TEST_F(DynBlockFixture, PropertiesOfAScaledReference) {
  const auto props = DynBlock::reference_properties(drawing, reference);
  ASSERT_TRUE(props);
  EXPECT_EQ(props->first, "DOOR");
  const auto& list = props->second;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], (DynProperty{"Width", "10.0000", {"20.0000", "40.0000"}, true}));
  EXPECT_EQ(list[1], (DynProperty{"Visibility", "Closed", {"Open", "Closed"}, true}));
  // Stored width 5 matches no row: the lookup shows Custom.
  EXPECT_EQ(list[2].name, "Size");
  EXPECT_EQ(list[2].value, "Custom");
  EXPECT_EQ(list[2].choices, (std::vector<std::string>{"Small", "Large"}));
  EXPECT_TRUE(list[2].editable);
}

TEST_F(DynBlockFixture, LuprecSetsDecimalsAndLookupMatchesNumbers) {
  find(0x50)->groups = {{10, "0"}, {20, "0"}, {10, "20.0000001"}, {20, "0"}};
  publish();
  struct Case {
    HeaderValue luprec;
    const char* width;
  } cases[] = {{HeaderValue::integer(10), "40.00000020"},
               {HeaderValue::integer(-3), "40"},
               {HeaderValue::text("two"), "40.0000"}};
  for (const Case& c : cases) {
    drawing.header.set("LUPREC", c.luprec);
    const auto props = DynBlock::reference_properties(drawing, reference);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->second[0].value, c.width);
    EXPECT_EQ(props->second[2].value, "Large");
  }
}

// Damaged copies of the records: codes, texts and counts changed, groups
// dropped or repeated. Reading never fails and never runs away.
TEST_F(DynBlockFixture, DamagedRecordsNeverFail) {
  const FileObjects original = files;
  uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto next = [&](uint64_t bound) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return bound == 0 ? 0 : state % bound;
  };
  const char* texts[] = {"",      "-1", "2147483648", "99999", "nan",
                         "1e308", "zz", "10",         " 3 ",   "ACAD_ENHANCEDBLOCK"};
  const int32_t codes[] = {1, 3, 10, 20, 30, 70, 90, 92, 93, 94, 100, 170, 175, 300, 340, 350, 360};
  for (int round = 0; round < 300; ++round) {
    files = original;
    for (int edit = 0; edit < 8; ++edit) {
      KeptObject& o = files.objects[next(files.objects.size())];
      if (o.groups.empty()) continue;
      const std::size_t i = next(o.groups.size());
      switch (next(4)) {
        case 0:
          o.groups[i].value = texts[next(std::size(texts))];
          break;
        case 1:
          o.groups[i].code = codes[next(std::size(codes))];
          break;
        case 2:
          o.groups.erase(o.groups.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        default:
          o.groups.insert(o.groups.begin() + static_cast<std::ptrdiff_t>(i), o.groups[i]);
          break;
      }
    }
    publish();
    (void)DynBlock::read_definition(drawing, "DOOR");
    (void)DynBlock::read_representation(drawing, reference);
    const auto props = DynBlock::reference_properties(drawing, reference);
    if (props) {
      EXPECT_LE(props->second.size(), 4u);
    }
  }
}

TEST(StoredParamValue, JsonForms) {
  EXPECT_EQ(to_json(StoredParamValue{StoredParamValue::Text{"Open"}}),
            nlohmann::json::parse(R"({"type":"text","value":"Open"})"));
  EXPECT_EQ(to_json(StoredParamValue{StoredParamValue::Point{{1, 2, 0}}}),
            nlohmann::json::parse(R"({"type":"point","at":{"x":1.0,"y":2.0,"z":0.0}})"));
  EXPECT_EQ(
      to_json(StoredParamValue{StoredParamValue::Points{{0, 0, 0}, {5, 0, 0}}}),
      nlohmann::json::parse(
          R"({"type":"points","base":{"x":0.0,"y":0.0,"z":0.0},"end":{"x":5.0,"y":0.0,"z":0.0}})"));
  EXPECT_EQ(to_json(DynProperty{"Width", "10.0000", {"10.0000"}, true}),
            nlohmann::json::parse(
                R"({"name":"Width","value":"10.0000","choices":["10.0000"],"editable":true})"));
}

TEST(StoredParamValue, FromObjectKinds) {
  const auto value = [](Groups g) {
    return StoredParamValue::from_object(KeptObject{"XRECORD", Handle{1}, g});
  };
  EXPECT_EQ(value({{10, "1"}, {20, "2"}, {30, "?"}}),
            (StoredParamValue{StoredParamValue::Point{{1, 2, 0}}}));
  EXPECT_EQ(value({{10, "1"}, {1, "t"}}), (StoredParamValue{StoredParamValue::Text{"t"}}));
  EXPECT_EQ(value({{10, "1"}}), std::nullopt);
  EXPECT_EQ(value({{10, "inf"}, {20, "2"}}), std::nullopt);
  EXPECT_EQ(value({}), std::nullopt);
}

TEST(ObjectIndex, DictionaryEntryNeedsTheHandleRightAfterTheName) {
  FileObjects files;
  files.objects.push_back(
      KeptObject{"DICTIONARY",
                 Handle{1},
                 {{3, "ACAD_ENHANCEDBLOCKDATA"}, {330, "5"}, {360, "7"}, {3, "b"}, {350, "8"}}});
  const auto index = ObjectIndex::build(files);
  EXPECT_EQ(ObjectIndex::dictionary_entry(index, Handle{1}, "acad_enhancedblockdata"),
            std::nullopt);
  EXPECT_EQ(ObjectIndex::dictionary_entry(index, Handle{1}, "B"), Handle{8});
  const auto entries = ObjectIndex::dictionary_entries(index, Handle{1});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (std::pair<std::string, Handle>{"ACAD_ENHANCEDBLOCKDATA", Handle{7}}));
  EXPECT_TRUE(ObjectIndex::dictionary_entries(index, Handle{2}).empty());
}

}  // namespace
}  // namespace tessary::doc

namespace tessary::doc {
namespace {

TEST(DynBlockPropertyValue, ByKindAndName) {
  BlockParameter linear;
  linear.node = 1;
  linear.kind = {ParamKind::Linear{{0, 0, 0}, {3, 4, 12}, "W", "", {}, false}};
  BlockParameter vis;
  vis.node = 2;
  vis.kind = {ParamKind::Visibility{{}, "V", "", {}, {{"On", {}, {}}, {"Off", {}, {}}}}};
  BlockParameter look;
  look.node = 3;
  look.kind = {ParamKind::Lookup{}};
  BlockParameter polar;
  polar.node = 4;
  polar.kind = {ParamKind::Polar{{{0, 0, 0}, {1, 0, 0}}}};
  const std::vector<BlockParameter> params{linear, vis, look, polar};
  std::map<int32_t, StoredParamValue> stored;

  EXPECT_EQ(DynBlock::property_value(params, stored, 1, "Distance"), "13");
  EXPECT_EQ(DynBlock::property_value(params, stored, 1, "UpdatedDistance"), "13");
  EXPECT_EQ(DynBlock::property_value(params, stored, 1, "VisibilityState"), std::nullopt);
  EXPECT_EQ(DynBlock::property_value(params, stored, 2, "VisibilityState"), "On");
  EXPECT_EQ(DynBlock::property_value(params, stored, 3, "LookupString"), std::nullopt);
  EXPECT_EQ(DynBlock::property_value(params, stored, 4, "Distance"), std::nullopt);
  EXPECT_EQ(DynBlock::property_value(params, stored, 9, "Distance"), std::nullopt);

  stored[1] = StoredParamValue{StoredParamValue::Points{{0, 0, 0}, {1e-7, 0, 0}}};
  stored[2] = StoredParamValue{StoredParamValue::Point{{1, 1, 1}}};
  stored[3] = StoredParamValue{StoredParamValue::Text{"Big"}};
  EXPECT_EQ(DynBlock::property_value(params, stored, 1, "distance"), "0.0000001");
  EXPECT_EQ(DynBlock::property_value(params, stored, 2, "visibilitystate"), "On");
  EXPECT_EQ(DynBlock::property_value(params, stored, 3, "lookupstring"), "Big");
}

TEST(DynBlockPropertyValue, GroupPoints) {
  const std::vector<RawTag> g{{10, "1.5"}, {20, "2"}, {10, "7"}, {20, "8"}, {30, "9"}};
  EXPECT_EQ(read_group_point(g, false), (geom::Point3{1.5, 2, 9}));
  EXPECT_EQ(read_group_point(g, true), (geom::Point3{7, 8, 0}));
  EXPECT_EQ(read_group_point({{10, "1"}, {20, "abc"}}, false), std::nullopt);
  EXPECT_EQ(read_group_point({{10, "1"}, {20, "2"}, {30, "nan"}}, false), (geom::Point3{1, 2, 0}));
}

}  // namespace
}  // namespace tessary::doc
