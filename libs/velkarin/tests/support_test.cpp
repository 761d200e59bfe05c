#include <gtest/gtest.h>

#include "velkarin/document/book_names.hpp"
#include "velkarin/document/builder_support.hpp"
#include "velkarin/document/fingerprints.hpp"
#include "velkarin/document/orderings.hpp"
#include "velkarin/text/nul_bytes.hpp"

namespace velkarin {
namespace {

using Parts = std::pair<std::optional<std::string>, std::optional<std::string>>;
const std::optional<std::string> none;

TEST(BookNames, SplitAndJoinAtTheFirstDollar) {
  struct Case {
    const char* text;
    Parts parts;
    std::optional<std::string> joined;
  } cases[] = {
      {"BOOK$RED", {"BOOK", "RED"}, "BOOK$RED"}, {"RED", {none, "RED"}, "RED"},
      {"BOOK$", {"BOOK", none}, "BOOK$"},        {"$RED", {none, "RED"}, "RED"},
      {"A$B$C", {"A", "B$C"}, "A$B$C"},          {"", {none, none}, none},
  };
  for (const auto& c : cases) {
    const Parts parts = split_name_at_dollar(c.text);
    EXPECT_EQ(parts, c.parts) << c.text;
    EXPECT_EQ(join_name_at_dollar(parts.first, parts.second), c.joined) << c.text;
  }
  EXPECT_EQ(join_name_at_dollar(std::string(), std::string("X")), std::optional<std::string>("X"));
}

TEST(BuilderSupport, NamesFallBack) {
  BuilderNames names;
  names.block_records[5] = "Door";
  names.text_styles[6] = "Notes";
  EXPECT_EQ(block_name_for_handle(names, 5), "Door");
  EXPECT_EQ(block_name_for_handle(names, 0x1F), "*U31");
  EXPECT_EQ(text_style_name_for_handle(names, 6), "Notes");
  EXPECT_EQ(text_style_name_for_handle(names, 7), "Standard");
  EXPECT_EQ(dim_style_name_for_handle(names, 6), "Standard");
}

TEST(BuilderSupport, UnpacksFlagWords) {
  EXPECT_EQ(unpack_attribute_flags(0xFF),
            (std::array<bool, 6>{true, true, true, true, true, true}));
  EXPECT_EQ(unpack_attribute_flags(0x60), (std::array<bool, 6>{}));
  EXPECT_EQ(unpack_viewport_status_flags(0x20000), (std::array<bool, 17>{}));
  const auto v = unpack_viewport_status_flags(0x10000 | 0x8000 | 0x1 | 0x4000);
  EXPECT_TRUE(v[0] && v[1] && v[2] && v[16]);
  EXPECT_FALSE(v[3]);
}

TEST(BuilderSupport, ObjectContextDataClasses) {
  EXPECT_TRUE(is_object_context_data_class("ACDB_MTEXTOBJECTCONTEXTDATA_CLASS"));
  EXPECT_TRUE(is_object_context_data_class("OBJECTCONTEXTDATA"));
  EXPECT_TRUE(is_object_context_data_class("ACDB_HATCHVIEWCONTEXTDATA_CLASS"));
  EXPECT_FALSE(is_object_context_data_class("acdb_mtextobjectcontextdata_class"));
  EXPECT_FALSE(is_object_context_data_class("CONTEXTDATA"));
}

TEST(BuilderSupport, NormalizeSmallCode) {
  const std::pair<uint16_t, uint8_t> cases[] = {{0, 0},   {1, 1},  {15, 1}, {16, 16},
                                                {31, 31}, {32, 1}, {500, 1}};
  for (auto [in, out] : cases) EXPECT_EQ(normalize_small_code(in), out) << in;
}

TEST(Fingerprints, DigestsCoverLengthAndData) {
  using Record = std::pair<uint64_t, std::vector<uint8_t>>;
  const std::vector<Record> records = {{9, {1, 2, 3}}, {2, {}}, {5, {1, 2, 3}}};
  const auto prints = data_storage_fingerprints(records);
  ASSERT_EQ(prints.size(), 3u);
  EXPECT_EQ(prints[0].identifier, 2u);
  EXPECT_EQ(prints[0].length, 0u);
  // SipHash-1-3 with zero keys over eight zero bytes.
  EXPECT_EQ(prints[0].digest, 0xbd60acb658c79e45ull);
  EXPECT_EQ(prints[1].identifier, 5u);
  EXPECT_EQ(prints[1].digest, prints[2].digest);
  EXPECT_EQ(prints[1].length, 3u);
  EXPECT_TRUE(data_storage_fingerprints({}).empty());

  const std::string text = "0123456789abcdefXYZ";
  EXPECT_EQ(siphash13(0, 0, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())),
            0x283e7687cd67183bull);
}

TEST(Orderings, BlockEntitiesFollowTheSortTable) {
  SortEntitiesTable table;
  std::vector<uint64_t> handles = {1, 2, 3, 4};
  sort_block_entities(handles, table);
  EXPECT_EQ(handles, (std::vector<uint64_t>{1, 2, 3, 4}));
  table.set_sort_handle(3, 10);
  table.set_sort_handle(1, 20);
  sort_block_entities(handles, table);
  EXPECT_EQ(handles, (std::vector<uint64_t>{3, 1, 2, 4}));  // unlisted last, in order
}

TEST(Orderings, EvalGraphNodesWithoutNumberGoLast) {
  std::vector<uint64_t> handles = {5, 4, 3, 2};
  sort_eval_graph_nodes(handles, [](uint64_t h) -> std::optional<int32_t> {
    if (h == 5) return 2147483646;
    if (h == 3) return 1;
    return std::nullopt;
  });
  EXPECT_EQ(handles, (std::vector<uint64_t>{3, 5, 2, 4}));
}

TEST(Orderings, LayoutsAndPaperSpaceRecords) {
  std::vector<LayoutOrderKey> layouts = {
      {0x30, 1, false}, {0x20, 1, false}, {0x40, 0, true}, {0x20, 1, true}};
  sort_layouts_for_linking(layouts);
  EXPECT_EQ(layouts[0].handle, 0x40u);
  EXPECT_EQ(layouts[1].handle, 0x20u);
  EXPECT_FALSE(layouts[1].is_model);
  EXPECT_TRUE(layouts[2].is_model);
  EXPECT_EQ(layouts[3].handle, 0x30u);

  EXPECT_EQ(paper_space_block_number("*Paper_Space"),
            std::optional<std::optional<uint64_t>>(std::in_place));
  EXPECT_EQ(paper_space_block_number("*PAPER_SPACE10"), std::optional<std::optional<uint64_t>>(10));
  EXPECT_EQ(paper_space_block_number("*paper_space+2"), std::optional<std::optional<uint64_t>>(2));
  EXPECT_FALSE(paper_space_block_number("*Paper_SpaceA").has_value());
  EXPECT_FALSE(paper_space_block_number("*Paper_Space99999999999999999999").has_value());
  EXPECT_FALSE(paper_space_block_number("*Model_Space").has_value());

  std::vector<PaperSpaceOrderKey> records = {{10, 1}, {2, 2}, {0, 3}, {std::nullopt, 9}};
  sort_paper_space_records(records);
  EXPECT_EQ(records[0].handle, 9u);
  EXPECT_EQ(records[1].handle, 3u);
  EXPECT_EQ(records[2].handle, 2u);
  EXPECT_EQ(records[3].handle, 1u);
}

TEST(Orderings, AcadFirstAndSectionOrder) {
  std::vector<std::pair<std::string, uint64_t>> apps = {
      {"B", 1}, {"ACADX", 2}, {"aCaD", 3}, {"C", 4}};
  sort_app_ids_acad_first(apps);
  EXPECT_EQ(apps[0].first, "aCaD");
  EXPECT_EQ(apps[1].first, "B");
  EXPECT_EQ(apps[2].first, "ACADX");

  std::vector<std::string> sections = {"Zeta", "AcDb:Header", "Alpha", "AcDb:Security",
                                       "AcDb:Handles"};
  sort_r2007_section_names(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"AcDb:Security", "AcDb:Handles", "AcDb:Header",
                                                "Zeta", "Alpha"}));
}

TEST(Orderings, CompoundFileNames) {
  EXPECT_TRUE(compound_file_name_less(u"Zz", u"aaa"));
  EXPECT_TRUE(compound_file_name_less(u"abc", u"ABD"));
  EXPECT_FALSE(compound_file_name_less(u"ABC", u"abc"));
}

}  // namespace
}  // namespace velkarin

#include "velkarin/document/document.hpp"
#include "velkarin/document/version_family.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

TEST(BuilderSupport, FaceCorners) {
  Face3d triangle;
  triangle.corners = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{1, 1, 0}};
  EXPECT_EQ(face3d_corner_points(triangle).size(), 3u);
  Face3d quad = triangle;
  quad.corners[3] = {1, 1 + 1e-9, 0};
  EXPECT_EQ(face3d_corner_points(quad).size(), 4u);
}

TEST(BuilderSupport, TextsLoseEveryNul) {
  EXPECT_EQ(strip_nul_bytes(std::string_view("AB\0C", 4)), "ABC");
  EXPECT_EQ(strip_nul_bytes(std::string_view("\0\0", 2)), "");
  EXPECT_EQ(strip_nul_bytes(std::vector<uint8_t>{0, 65, 0, 66}), (std::vector<uint8_t>{65, 66}));
}

TEST(BuilderSupport, DesignCenterData) {
  const auto values = make_design_center_xdata(-1);
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(std::get<XDataValue::String>(values[0].value).text, "DesignCenter Data");
  EXPECT_EQ(values[1].control_text(), std::optional<std::string_view>("{"));
  EXPECT_EQ(std::get<XDataValue::Integer16>(values[2].value).value, 1);
  EXPECT_EQ(std::get<XDataValue::Integer16>(values[3].value).value, -1);
  EXPECT_EQ(values[4].control_text(), std::optional<std::string_view>("}"));
  EXPECT_EQ(std::get<XDataValue::Integer16>(make_design_center_xdata(0)[3].value).value, 0);
}

TEST(BuilderSupport, PushEntityCellOwnsItsCell) {
  std::vector<EntityCell> cells;
  push_entity_cell(cells, EntityType(Line{}));
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].use_count(), 1);
}

TEST(VersionFamily, CodesAndVersions) {
  const std::pair<const char*, uint8_t> codes[] = {{"AC1032", 5},    {"AC1009", 0}, {"AD1009", 0},
                                                   {"AC1014", 1},    {"AD1021", 4}, {"AC1013", 255},
                                                   {"AC10322", 255}, {"", 255}};
  for (auto [code, family] : codes) EXPECT_EQ(version_family_of_code(code), family) << code;
  EXPECT_EQ(version_family(DwgVersion::AC1027).value(), DwgFamily::AC24);
  EXPECT_EQ(version_family(DwgVersion::AC1015).value(), DwgFamily::AC15);
  auto unknown = version_family(DwgVersion::Unknown);
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().message(), "Unknown");
}

}  // namespace
}  // namespace velkarin
