// Conversions between bytes and text that the DXF readers and writers share,
// and the value lists built from runs of group texts.

#include <gtest/gtest.h>

#include <array>

#include "velkarin/collections/dxf_value_lists.hpp"
#include "velkarin/io/dxf/reader/text_conversions.hpp"

namespace velkarin {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(DxfTextConversions, BinaryGroupTextForTheBinaryWriter) {
  EXPECT_EQ(*hex_pairs_to_bytes("0aFF", 310), (Bytes{0x0A, 0xFF}));
  EXPECT_EQ(*hex_pairs_to_bytes(" 01 ", 310), (Bytes{0x01}));
  EXPECT_EQ(*hex_pairs_to_bytes("", 310), Bytes{});
  for (const char* bad : {"0G", "ABC"}) {
    auto r = hex_pairs_to_bytes(bad, 1004);
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(r.error().message(), "Parse error: Invalid text value for binary DXF group 1004");
  }
}

TEST(DxfTextConversions, R12Readings) {
  EXPECT_EQ(*r12_hex_bytes("0AFF1"), (Bytes{0x0A, 0xFF}));
  EXPECT_EQ(*r12_hex_bytes("+A"), (Bytes{0x0A}));
  EXPECT_EQ(r12_hex_bytes("0Z").error().message(), "Parse error: Invalid R12 binary hex string");
  EXPECT_FALSE(r12_hex_bytes("-1"));

  const CodeText dashes[] = {{49, "0.5"}, {74, "x"}, {49, "-0.25"}};
  EXPECT_EQ(*r12_linetype_dashes(dashes), (std::vector<double>{0.5, -0.25}));
  const CodeText bad[] = {{49, " 1"}};
  EXPECT_EQ(r12_linetype_dashes(bad).error().message(),
            "Parse error: Invalid AC1009 linetype dash");
}

TEST(DxfTextConversions, ByteRenderings) {
  EXPECT_EQ(bytes_to_hex(Bytes{0x00, 0x1F, 0xAB}), "001FAB");
  EXPECT_EQ(latin1_to_text(Bytes{0xE9}), "\xC3\xA9");
  EXPECT_EQ(printable_ascii(Bytes{'A', 0x00, 0x7F, 'z'}), "A  z");
}

TEST(DxfTextConversions, SingleByteCodePageStep) {
  std::array<char32_t, 128> upper{};
  upper.fill(0x00E0);
  upper[0x9B - 0x80] = 0x00C9;
  bool replaced = false;
  EXPECT_EQ(decode_single_byte(Bytes{0x25, 0x9B}, 864, upper, replaced), "\xD9\xAA\xEF\xBF\xBD");
  EXPECT_TRUE(replaced);
  replaced = false;
  EXPECT_EQ(decode_single_byte(Bytes{0x25, 0x9B}, 1252, upper, replaced), "%\xC3\x89");
  EXPECT_FALSE(replaced);
}

TEST(DxfTextConversions, NamesAndKeys) {
  EXPECT_EQ(sanitize_record_name("A/B:C*"), "ABC");
  EXPECT_EQ(sanitize_record_name("*?|"), "");
  EXPECT_EQ(sanitize_record_name("a b\xC2\xA0\xC2\x85"), "a b\xC2\xA0");
  EXPECT_EQ(name_key("AcDb_Dynamic Block-Purge preventer"), "ACDBDYNAMICBLOCKPURGEPREVENTER");
  EXPECT_EQ(parse_name_list(" mtext, ,Hatch ,"), (std::vector<std::string>{"MTEXT", "HATCH"}));
  EXPECT_TRUE(parse_name_list(" , ").empty());
  std::unordered_map<uint64_t, std::string> names;
  lowercase_name_map(names, 7, "*Paper_Space");
  lowercase_name_map(names, 7, "*MODEL_SPACE");
  EXPECT_EQ(names.at(7), "*model_space");
}

TEST(DxfValueLists, NumbersFromTexts) {
  const std::vector<std::string> texts = {"12", "-7", "+3", "3.5", "x", "", " 12 "};
  EXPECT_EQ(parse_i32_values(texts), (std::vector<int32_t>{12, -7, 3}));
  EXPECT_EQ(parse_i32_values(texts, true), (std::vector<int32_t>{12, -7, 3, 12}));
  const std::vector<std::string> xs = {"1.5", "abc", "2"};
  const std::vector<std::string> ys = {"4", "5"};
  EXPECT_EQ(parse_real_pairs(xs, ys),
            (std::vector<std::pair<double, double>>{{1.5, 4.0}, {0.0, 5.0}}));
}

TEST(DxfValueLists, ExtendedDataBinaryText) {
  struct Case {
    const char* text;
    Bytes bytes;
  };
  const Case cases[] = {
      {"0A1bFF", {0x0A, 0x1B, 0xFF}},
      {"0AZZ10", {0x0A, 0x10}},
      {"0A1", {0x0A, 0x01}},
      {"+F1", {0x0F, 0x01}},
      {"", {}},
      {"0A0B0", {0x0A, 0x0B, 0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(hex_text_to_bytes(c.text), c.bytes) << c.text;
}

TEST(DxfValueLists, PolylineVerticesTakeTheirOwnOrTheDefaultWidths) {
  ParsedVertex plain;
  plain.location = {1, 2, 0};
  ParsedVertex wide = plain;
  wide.start_width = 1.0;
  wide.has_start_width = true;
  wide.flags = 0x120;
  wide.layer = "L";
  wide.handle = 0x30;
  const std::vector<ParsedVertex> vertices = {wide, plain};
  const auto v2 = polyline_2d_vertices(vertices, 2.5, 3.0);
  ASSERT_EQ(v2.size(), 2u);
  EXPECT_EQ(v2[0].start_width, 1.0);
  EXPECT_EQ(v2[0].end_width, 3.0);
  EXPECT_EQ(v2[0].flags, 0x20);
  EXPECT_EQ(v2[1].start_width, 2.5);
  const auto v3 = polyline_3d_vertices(vertices);
  EXPECT_EQ(v3[0].layer, "L");
  EXPECT_EQ(v3[0].handle, 0x30u);
  EXPECT_EQ(v3[0].flags, 0x120);
  const auto mesh = polygon_mesh_vertices(vertices);
  EXPECT_EQ(mesh[0].common.layer, "0");
  EXPECT_EQ(mesh[0].location, (Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace velkarin
