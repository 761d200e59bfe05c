// The entity reading frame: common groups, brace groups, extended data, the
// unknown and generic entities and a field table read and written.

#include <gtest/gtest.h>

#include <numbers>

#include "dxf_test_support.hpp"
#include "velkarin/io/dxf/reader/dxf_fields.hpp"
#include "velkarin/io/dxf/reader/entity_frame.hpp"
#include "velkarin/io/dxf/reader/section_reader/entity_dispatch.hpp"

namespace velkarin {
namespace {

using test::Groups;
using test::recording_over;

// The record as an UNKNOWN entity: its common data and the groups kept.
UnknownEntity read_unknown(const Groups& groups) {
  auto reader = recording_over(groups);
  auto entity = read_dxf_unsupported_entity(*reader, "X");
  EXPECT_TRUE(entity) << entity.error().message();
  return *entity->get_if<UnknownEntity>();
}

EntityCommon read_common(const Groups& groups) { return read_unknown(groups).common; }

TEST(DxfEntityFrame, HandleTexts) {
  EXPECT_EQ(read_common({{5, "+1A"}}).handle, 0x1Au);
  EXPECT_EQ(read_common({{5, "0000000000000001F"}}).handle, 0x1Fu);
  for (const char* bad : {"-1A", "+", "", "1G", "10000000000000000"})
    EXPECT_EQ(read_common({{5, bad}}).handle, 0u) << bad;
  EXPECT_EQ(read_common({{330, " 2B "}}).owner, 0x2Bu);
}

TEST(DxfEntityFrame, ColourIndexAndTrueColour) {
  struct Case {
    Groups groups;
    Color color;
  };
  const Case cases[] = {
      {{{62, "0"}}, Color::by_block()},
      {{{62, "256"}}, Color::by_layer()},
      {{{62, "257"}}, Color::by_entity()},
      {{{62, "300"}}, Color::index(7)},
      {{{62, "-5"}}, Color::index(5)},
      {{{62, "-300"}}, Color::index(255)},
      {{{62, "1.0"}}, Color::by_layer()},
      {{{62, "1"}, {420, "16711680"}}, Color::true_color(255, 0, 0)},
      {{{420, "16711680"}, {62, "1"}}, Color::index(1)},
  };
  for (const Case& c : cases) EXPECT_EQ(read_common(c.groups).color, c.color);
}

TEST(DxfEntityFrame, LineweightTransparencyAndFlags) {
  EXPECT_EQ(read_common({{370, "-3"}}).line_weight, LineWeight::default_weight());
  EXPECT_EQ(read_common({{370, "-4"}}).line_weight, LineWeight::width(-4));
  EXPECT_EQ(read_common({{440, std::to_string(2 * 16777216 + 205)}}).transparency,
            Transparency::amount(50));
  EXPECT_EQ(read_common({{440, "16777216"}}).transparency.kind, Transparency::Kind::ByBlock);
  EXPECT_EQ(read_common({{440, "0"}}).transparency, Transparency::by_layer());
  // The inherited kinds keep the file's low byte, so the word writes back as read.
  EXPECT_EQ(read_common({{440, std::to_string(16777216 + 7)}}).transparency,
            (Transparency{Transparency::Kind::ByBlock, 7}));
  EXPECT_EQ(read_common({{440, "9"}}).transparency, (Transparency{Transparency::Kind::ByLayer, 9}));
  EXPECT_EQ(read_common({{67, "1"}, {67, "0"}}).space_marker, 1);
  EXPECT_TRUE(read_common({{60, "1"}}).invisible);
  EXPECT_EQ(read_common({{48, "2.5"}}).linetype_scale, 2.5);

  const EntityCommon styles =
      read_common({{348, "A"}, {348, "B"}, {348, "ZZ"}, {348, "C"}, {348, "D"}});
  EXPECT_EQ(styles.further_references[0], 0xAu);
  EXPECT_EQ(styles.further_references[1], 0xBu);
  EXPECT_EQ(styles.further_references[2], 0xCu);
}

TEST(DxfEntityFrame, GroupsThatAreNotCommonAreKept) {
  const UnknownEntity e = read_unknown({{100, "AcDbEntity"},
                                        {8, "Walls"},
                                        {100, "AcDbOwn"},
                                        {90, "3"},
                                        {10, "1.5  "},
                                        {347, "1F"},
                                        {-3, "x"}});
  EXPECT_EQ(e.common.layer, "Walls");
  ASSERT_TRUE(e.groups);
  EXPECT_EQ(*e.groups, (std::vector<RawGroup>{{100, "AcDbEntity"},
                                              {100, "AcDbOwn"},
                                              {90, "3"},
                                              {10, "1.5  "},
                                              {347, "1F"},
                                              {-3, "x"}}));
  EXPECT_FALSE(read_unknown({{8, "0"}, {62, "1"}}).groups);
}

TEST(DxfEntityFrame, BraceGroups) {
  const EntityCommon reactors = read_common(
      {{102, "{ACAD_REACTORS"}, {330, "1F"}, {330, "ZZ"}, {330, "2A"}, {102, "}"}, {8, "L"}});
  EXPECT_EQ(reactors.reactors, (std::vector<uint64_t>{0x1F, 0x2A}));
  EXPECT_EQ(reactors.layer, "L");

  const EntityCommon cleared = read_common({{102, "{ACAD_XDICTIONARY"},
                                            {360, "10"},
                                            {102, "}"},
                                            {102, "{ACAD_XDICTIONARY"},
                                            {102, "}"}});
  EXPECT_FALSE(cleared.extension_dictionary);

  const UnknownEntity skipped =
      read_unknown({{102, "{OTHER_APP"}, {8, "Inside"}, {102, "}"}, {90, "1"}});
  EXPECT_EQ(skipped.common.layer, "0");
  EXPECT_EQ(*skipped.groups, (std::vector<RawGroup>{{90, "1"}}));
}

TEST(DxfEntityFrame, UnclosedBraceEndsAtTheNextRecord) {
  auto reader = recording_over(Groups{{102, "{OTHER_APP"}, {8, "Inside"}, {0, "LINE"}, {8, "L2"}});
  ASSERT_TRUE(read_dxf_unsupported_entity(*reader, "X"));
  auto next = reader->read_pair();
  ASSERT_TRUE(next && *next);
  EXPECT_EQ((*next)->code, 0);
  EXPECT_EQ((*next)->text(), "LINE");
}

TEST(DxfEntityFrame, ExtendedDataRecords) {
  auto reader =
      recording_over(Groups{{1001, "A"}, {1000, "x"}, {1001, "A"}, {1070, "3"}, {0, "LINE"}});
  const UnknownEntity e = [&] {
    auto entity = read_dxf_unsupported_entity(*reader, "X");
    return *entity->get_if<UnknownEntity>();
  }();
  ASSERT_EQ(e.common.xdata.records.size(), 2u);
  EXPECT_EQ(e.common.xdata.records[0].application_name, "A");
  EXPECT_EQ(e.common.xdata.records[1].application_name, "A");
  EXPECT_EQ((*reader->read_pair())->text(), "LINE");
}

TEST(DxfEntityFrame, ExtendedDataValues) {
  struct Case {
    Groups groups;
    std::vector<XDataValue> values;
  };
  const std::vector<Case> cases = {
      {{{1010, "1"}, {1020, "2"}, {1040, "0.5"}}, {{XDataValue::Real{0.5}}}},
      {{{1010, "1"}, {1020, "2"}, {1030, "3"}}, {XDataValue::point({1, 2, 3})}},
      {{{1011, "1"}, {1021, "2"}, {1031, "x"}}, {{XDataValue::WorldPosition{{1, 2, 0}}}}},
      {{{1010, "1"}, {1030, "3"}}, {}},
      {{{1004, "0A0B0"}}, {{XDataValue::BinaryData{{0x0A, 0x0B, 0x00}}}}},
      {{{1004, "0AZZ0B"}}, {{XDataValue::BinaryData{{0x0A, 0x0B}}}}},
      {{{1005, " 1F "}, {1005, "zz"}}, {{XDataValue::Handle{0x1F}}}},
      {{{1071, "70000"}, {1070, "70000"}}, {{XDataValue::Integer32{70000}}}},
      {{{1002, "{"}, {1003, "L"}}, {XDataValue::control("{"), {XDataValue::LayerName{"L"}}}},
  };
  for (const Case& c : cases) {
    Groups groups = {{1001, "APP"}};
    groups.insert(groups.end(), c.groups.begin(), c.groups.end());
    const EntityCommon common = read_common(groups);
    ASSERT_EQ(common.xdata.records.size(), 1u);
    const auto& values = common.xdata.records[0].values;
    ASSERT_EQ(values.size(), c.values.size()) << c.groups.front().second;
    for (size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(values[i].eq(c.values[i]));
  }
  // 1006 ends the extended data; the entity reader then drops it.
  const UnknownEntity ended = read_unknown({{1001, "A"}, {1006, "x"}, {1000, "y"}});
  EXPECT_TRUE(ended.common.xdata.records[0].values.empty());
  EXPECT_EQ(*ended.groups, (std::vector<RawGroup>{{1006, "x"}, {1000, "y"}}));
}

TEST(DxfEntityFrame, HexBytesOfBinaryGroups) {
  std::vector<uint8_t> bytes;
  decode_hex_bytes(" 0A0B0 ", bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0A, 0x0B}));
  bytes.clear();
  decode_hex_bytes("0AZZ10", bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0A, 0x10}));
}

TEST(DxfEntityDispatch, GenericEntityKeepsItsSubclassGroups) {
  auto reader = recording_over(Groups{{5, "2A"},
                                      {100, "AcDbEntity"},
                                      {5, "2B"},
                                      {100, "PtDbWall"},
                                      {62, "3"},
                                      {5, "2C"},
                                      {40, "1.5"},
                                      {0, "ENDSEC"}});
  const auto* row = find_entity_reader("wall");
  EXPECT_EQ(row, nullptr);
  ASSERT_EQ(generic_entity_class("wall"), "PtDbWall");
  auto entity = read_dxf_generic_entity(*reader, "wall", "PtDbWall");
  ASSERT_TRUE(entity && *entity);
  const auto* extended = (*entity)->get_if<ExtendedEntity>();
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->common.handle, 0x2Bu);
  EXPECT_EQ(extended->common.color, Color::index(3));
  const auto& generic = std::get<CustomClassEntity>(extended->kind.value);
  EXPECT_EQ(generic.dxf_name, "wall");
  EXPECT_EQ(generic.class_name, "PtDbWall");
  ASSERT_EQ(generic.groups.size(), 2u);
  EXPECT_EQ(generic.groups[0], (TypedGroup{"PtDbWall", 5, TypedValue{std::string("2C")}}));
  EXPECT_EQ(generic.groups[1], (TypedGroup{"PtDbWall", 40, TypedValue{1.5}}));
}

struct Sample {
  std::string name;
  double angle = 0.0;
  int16_t flags = 0;
  uint64_t style = 0;
  Vec3 at;
  Vec3 normal{0, 0, 1};
  EntityCommon common;
};

constexpr std::array<DxfField<Sample>, 6> kSampleFields{{
    dxf_text<Sample>(1, [](Sample& s) -> std::string& { return s.name; }),
    dxf_real<Sample>(
        50, [](Sample& s) -> double& { return s.angle; }, DxfConversion::Degrees),
    dxf_int16<Sample>(70, [](Sample& s) -> int16_t& { return s.flags; }),
    dxf_handle<Sample>(340, [](Sample& s) -> uint64_t& { return s.style; },
                       {DwgVersion::AC1018, DwgVersion::AC1032}),
    dxf_point<Sample>(10, [](Sample& s) -> Vec3& { return s.at; }),
    dxf_point<Sample>(210, [](Sample& s) -> Vec3& { return s.normal; }),
}};

TEST(DxfFieldTables, ReadAndWriteTheSameRows) {
  auto reader = recording_over(Groups{{1, "n"},
                                      {10, "1"},
                                      {20, "2"},
                                      {50, "90"},
                                      {70, "5"},
                                      {340, "1F"},
                                      {8, "L"},
                                      {220, "1"},
                                      {0, "NEXT"}});
  Sample s;
  auto given = read_entity_fields(*reader, s, kSampleFields);
  ASSERT_TRUE(given);
  EXPECT_EQ(*given, 1u << 4);  // the normal lacked its X group
  EXPECT_EQ(s.at, (Vec3{1, 2, 0}));
  EXPECT_EQ(s.normal, (Vec3{0, 0, 1}));
  EXPECT_DOUBLE_EQ(s.angle, std::numbers::pi / 2);
  EXPECT_EQ(s.style, 0x1Fu);
  EXPECT_EQ(s.common.layer, "L");
  EXPECT_EQ((*reader->read_pair())->text(), "NEXT");

  std::vector<int32_t> codes;
  double written_angle = 0.0;
  for_each_dxf_field(kSampleFields, s, DwgVersion::AC1015, [&](int32_t code, const auto& value) {
    codes.push_back(code);
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) written_angle = value;
  });
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 50, 70, 10, 210}));
  EXPECT_DOUBLE_EQ(written_angle, 90.0);
}

}  // namespace
}  // namespace velkarin
