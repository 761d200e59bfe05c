// The DXF read driver and its ENTITIES and OBJECTS sections on small files.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "dxf_test_support.hpp"
#include "velkarin/entities/entity_type.hpp"
#include "velkarin/io/dxf/reader/read_driver.hpp"

namespace velkarin {
namespace {

using test::ascii_dxf;
using test::bytes_of;
using test::Groups;

std::expected<DxfReadResult, Error> read_text(const std::string& text, bool failsafe = false) {
  auto input = DxfReader::from_bytes(bytes_of(text));
  if (!input) return std::unexpected(input.error());
  input->failsafe = failsafe;
  return Document::read_dxf(std::move(*input));
}

std::expected<DxfReadResult, Error> read_groups(const Groups& groups, bool failsafe = false) {
  return read_text(ascii_dxf(groups), failsafe);
}

Groups section(std::string_view name, const Groups& body) {
  Groups out = {{0, "SECTION"}, {2, std::string(name)}};
  out.insert(out.end(), body.begin(), body.end());
  out.emplace_back(0, "ENDSEC");
  return out;
}

Groups file(std::initializer_list<Groups> sections) {
  Groups out;
  for (const Groups& s : sections) out.insert(out.end(), s.begin(), s.end());
  out.emplace_back(0, "EOF");
  return out;
}

bool has_warning(const Document& d, std::string_view text) {
  for (const ReadWarning& w : d.warnings.entries)
    if (w.message == text) return true;
  return false;
}

TEST(DxfReadDriver, EmptyInputFailsStrictOrTolerant) {
  for (const bool failsafe : {false, true}) {
    auto r = read_text("", failsafe);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "Parse error: drawing stream ended before the EOF marker");
  }
}

TEST(DxfReadDriver, OnlyTheEndMarker) {
  auto r = read_groups({{0, "EOF"}});
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_TRUE(r->summary.end_marker_seen);
  EXPECT_EQ(r->summary.sections_read, 0u);
  EXPECT_TRUE(r->document.layers.contains("0"));
  EXPECT_TRUE(r->document.entities.empty());
}

TEST(DxfReadDriver, SectionStructure) {
  // A comment after SECTION drops both; a "Header" section is no HEADER.
  auto r = read_groups({{0, "SECTION"},
                        {999, "comment"},
                        {0, "SECTION"},
                        {2, "Header"},
                        {9, "$ACADVER"},
                        {1, "AC1015"},
                        {0, "ENDSEC"},
                        {0, "SECTION"},
                        {2, "THUMBNAILIMAGE"},
                        {90, "3"},
                        {0, "ENDSEC"},
                        {0, "SECTION"},
                        {2, "HEADER"},
                        {9, "$ACADVER"},
                        {1, "AC1018"},
                        {0, "ENDSEC"},
                        {0, "EOF"}});
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->document.version, DwgVersion::AC1018);
  EXPECT_EQ(r->summary.sections_read, 1u);
  EXPECT_TRUE(has_warning(r->document, "THUMBNAILIMAGE section skipped"));
}

TEST(DxfReadDriver, TolerantReadKeepsWhatWasRead) {
  const Groups body = section("ENTITIES", {{0, "SOLID"}, {5, "30"}, {10, "1"}, {20, "1"}});
  std::string text = ascii_dxf(body);
  text.resize(text.size() - std::string("0\nENDSEC\n").size());

  auto strict = read_text(text);
  ASSERT_FALSE(strict);
  EXPECT_EQ(strict.error().message(), "Parse error: drawing stream ended before the EOF marker");

  auto tolerant = read_text(text, true);
  ASSERT_TRUE(tolerant) << tolerant.error().message();
  EXPECT_FALSE(tolerant->summary.end_marker_seen);
  ASSERT_EQ(tolerant->summary.diagnostics.size(), 1u);
  EXPECT_EQ(tolerant->summary.diagnostics[0].code, "stream-ended-early");
  EXPECT_TRUE(has_warning(tolerant->document, "Drawing stream ended before the EOF marker"));
  EXPECT_NE(tolerant->document.entity_index_lookup(0x30), nullptr);

  // A malformed group inside a section: strict fails with it, tolerant
  // notes the section and goes on.
  const std::string broken = ascii_dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SOLID"}, {5, "31"}}) +
                             "x\ny\n" + ascii_dxf(file({{{0, "ENDSEC"}}, section("OBJECTS", {})}));
  auto failed = read_text(broken);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "Parse error: Invalid DXF code at line 9: 'x'");
  auto noted = read_text(broken, true);
  ASSERT_TRUE(noted) << noted.error().message();
  EXPECT_EQ(noted->summary.sections_failed, 1u);
  ASSERT_FALSE(noted->summary.diagnostics.empty());
  EXPECT_EQ(noted->summary.diagnostics[0].code, "section-read-failed");
  EXPECT_EQ(noted->summary.diagnostics[0].section, "ENTITIES");
  EXPECT_EQ(noted->summary.diagnostics[0].line, 9u);
  EXPECT_EQ(noted->summary.sections_read, 2u);
}

TEST(DxfEntitiesSection, DispatchByExactName) {
  auto r = read_groups(file({section("ENTITIES", {{8, "stray"},
                                                  {0, "TRACE"},
                                                  {5, "40"},
                                                  {10, "1"},
                                                  {20, "2"},
                                                  {12, "3"},
                                                  {22, "4"},
                                                  {0, "line"},
                                                  {5, "41"},
                                                  {0, "SEQEND"},
                                                  {8, "dropped"},
                                                  {0, "VERTEX"},
                                                  {5, "42"},
                                                  {0, ""}})}));
  ASSERT_TRUE(r) << r.error().message();
  const Document& d = r->document;
  const auto* trace = d.entity_index_lookup(0x40)->get_if<Solid>();
  ASSERT_NE(trace, nullptr);
  EXPECT_TRUE(trace->trace);
  EXPECT_EQ(trace->corners[3], (Vec3{3, 4, 0}));  // a triangle repeats its third corner

  const auto* line = d.entity_index_lookup(0x41)->get_if<UnknownEntity>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->dxf_name, "line");
  EXPECT_TRUE(has_warning(d, "Entity not supported, read as UnknownEntity: line"));
  EXPECT_TRUE(has_warning(d, "Entity not supported, read as UnknownEntity: VERTEX"));
  EXPECT_TRUE(has_warning(d, "Entity not supported, read as UnknownEntity: "));
  EXPECT_EQ(d.entities.size(), 4u);
  EXPECT_EQ(r->summary.records, 4u);
}

TEST(DxfEntitiesSection, KindsWhoseReadersComeLaterAreKeptWithoutNote) {
  auto r = read_groups(file({section("ENTITIES", {{0, "LINE"}, {5, "50"}, {10, "1.0"}})}));
  ASSERT_TRUE(r);
  const auto* line = r->document.entity_index_lookup(0x50)->get_if<UnknownEntity>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(*line->groups, (std::vector<RawGroup>{{10, "1.0"}}));
  EXPECT_TRUE(r->document.warnings.entries.empty());
}

TEST(DxfEntitiesSection, EndMarkersAreStructure) {
  // EOF inside ENTITIES ends the section and the file; a SECTION starts the
  // next section.
  auto r = read_groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SOLID"}, {5, "60"}, {0, "EOF"}});
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_TRUE(r->summary.end_marker_seen);
  EXPECT_EQ(r->document.entities.size(), 1u);

  auto next = read_groups({{0, "SECTION"},
                           {2, "ENTITIES"},
                           {0, "SOLID"},
                           {5, "61"},
                           {0, "SECTION"},
                           {2, "OBJECTS"},
                           {0, "DICTIONARY"},
                           {5, "62"},
                           {0, "ENDSEC"},
                           {0, "EOF"}});
  ASSERT_TRUE(next) << next.error().message();
  EXPECT_TRUE(next->document.objects.contains(0x62));
}

TEST(DxfEntitiesSection, RepeatedHandleKeepsTheFirstHolder) {
  auto r =
      read_groups(file({section("ENTITIES", {{0, "SOLID"}, {5, "70"}, {0, "SOLID"}, {5, "70"}})}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->document.entities.size(), 2u);
  EXPECT_NE(r->document.entities[1]->common().handle, 0x70u);
  EXPECT_EQ(r->document.warnings.entries.size(), 1u);
}

TEST(DxfObjectsSection, DispatchAndUnknownObjects) {
  auto r = read_groups(file({section("OBJECTS", {{5, "stray"},
                                                 {0, "dictionary"},
                                                 {5, "20"},
                                                 {0, "AcDbAssocNetwork"},
                                                 {5, "21"},
                                                 {0, "XRECORD"},
                                                 {5, "22"},
                                                 {330, "ZZ"},
                                                 {330, "20"},
                                                 {0, "MYOBJECT"},
                                                 {5, "1F"},
                                                 {102, "{ACAD_REACTORS"},
                                                 {330, "2A"},
                                                 {102, "}"},
                                                 {330, "1B"},
                                                 {0, "NOGROUPS"},
                                                 {5, "24"}})}));
  ASSERT_TRUE(r) << r.error().message();
  const Document& d = r->document;
  const auto* lower = std::get_if<UnknownObject>(&d.objects.at(0x20));
  ASSERT_NE(lower, nullptr);
  EXPECT_TRUE(has_warning(d, "Object not supported, read as Unknown: dictionary"));
  EXPECT_FALSE(has_warning(d, "Object not supported, read as Unknown: AcDbAssocNetwork"));
  EXPECT_FALSE(has_warning(d, "Object not supported, read as Unknown: XRECORD"));
  EXPECT_EQ(std::get<UnknownObject>(d.objects.at(0x22)).owner, 0x20u);

  const auto& mine = std::get<UnknownObject>(d.objects.at(0x1F));
  EXPECT_EQ(mine.owner, 0x2Au);
  EXPECT_EQ(*mine.groups,
            (std::vector<RawGroup>{{102, "{ACAD_REACTORS"}, {102, "}"}, {330, "1B"}}));
  EXPECT_FALSE(std::get<UnknownObject>(d.objects.at(0x24)).groups);
}

TEST(DxfObjectsSection, DictionaryEntries) {
  auto r = read_groups(file({section("OBJECTS", {
                                                    {0, "DICTIONARY"}, {5, "A"},
                                                    {330, "C"},        {281, "70000"},
                                                    {3, "Lost"},       {3, "B"},
                                                    {350, "1F"},       {350, "2F"},
                                                    {3, "ACAD_GROUP"}, {350, "xyz"},
                                                    {350, "3F"},       {3, "x"},
                                                    {360, "10"},       {3, "X"},
                                                    {360, "11"},       {3, "acad_field"},
                                                    {350, "20"},       {102, "{OTHER"},
                                                    {3, "Q"},          {350, "5"},
                                                    {102, "}"},        {102, "{ACAD_REACTORS"},
                                                    {330, "A"},        {330, "B"},
                                                    {102, "}"},
                                                })}));
  ASSERT_TRUE(r) << r.error().message();
  const auto& d = std::get<Dictionary>(r->document.objects.at(0xA));
  EXPECT_EQ(d.entries, (std::vector<DictionaryEntry>{
                           {"B", 0x1F}, {"x", 0x10}, {"X", 0x11}, {"acad_field", 0x20}}));
  EXPECT_EQ(d.hard_owned, (std::vector<std::string>{"X", "acad_field"}));
  EXPECT_EQ(d.reactors, (std::vector<uint64_t>{0xA, 0xB}));
  EXPECT_EQ(d.owner, 0xCu);
  EXPECT_EQ(d.cloning, 1);
}

TEST(DxfObjectsSection, RootDictionaryAndRepeatedHandles) {
  auto r = read_groups(file({section(
      "OBJECTS",
      {{0, "DICTIONARY"}, {5, "A"},   {3, "a"},          {350, "1"}, {3, "b"},          {350, "2"},
       {3, "c"},          {350, "3"}, {0, "DICTIONARY"}, {5, "1F"},  {3, "a"},          {350, "1"},
       {3, "b"},          {350, "2"}, {3, "c"},          {350, "3"}, {0, "DICTIONARY"}, {5, "2F"},
       {0, "DICTIONARY"}, {5, "2F"},  {330, "A"}})}));
  ASSERT_TRUE(r) << r.error().message();
  // The header named 0xC, which the section replaced: the biggest owner-less
  // dictionary with the highest handle takes its place.
  EXPECT_EQ(r->document.header.named_objects_dictionary, 0x1Fu);
  EXPECT_EQ(std::get<Dictionary>(r->document.objects.at(0x2F)).owner, 0xAu);
}

TEST(DxfObjectsSection, LayoutRecord) {
  auto r = read_groups(file({section("OBJECTS", {{0, "LAYOUT"},
                                                 {5, "40"},
                                                 {102, "{ACAD_REACTORS"},
                                                 {330, "7"},
                                                 {102, "}"},
                                                 {102, "{ACAD_REACTORS"},
                                                 {330, "8"},
                                                 {102, "}"},
                                                 {330, "9"},
                                                 {100, "AcDbPlotSettings"},
                                                 {330, "99"},
                                                 {40, "1"},
                                                 {40, "2"},
                                                 {142, "abc"},
                                                 {70, "688"},
                                                 {1, " Setup "},
                                                 {100, "AcDbLayout"},
                                                 {1, "Layout1"},
                                                 {102, "{STRAY"},
                                                 {10, "5"},
                                                 {70, "1"},
                                                 {71, "2"},
                                                 {330, "58"},
                                                 {0, "LAYOUT"},
                                                 {5, "41"},
                                                 {100, "AcDbPlotSettings"},
                                                 {70, "33024"}})}));
  ASSERT_TRUE(r) << r.error().message();
  const auto& l = std::get<Layout>(r->document.objects.at(0x40));
  EXPECT_EQ(l.name, "Layout1");
  EXPECT_EQ(l.plot.owner, 0x9u);
  EXPECT_EQ(l.plot.reactors, (std::vector<uint64_t>{7, 8}));
  EXPECT_EQ(l.plot.margin_left, 2.0);
  EXPECT_EQ(l.plot.print_scale_numerator, 1.0);
  EXPECT_EQ(l.plot.flags, 688);
  EXPECT_EQ(l.plot.page_setup_name, " Setup ");
  EXPECT_EQ(l.limits_min[0], 5.0);
  EXPECT_EQ(l.layout_flags, 1);
  EXPECT_EQ(l.tab_order, 2);
  EXPECT_EQ(l.block_record, 0x58u);
  EXPECT_EQ(l.extents_max, (Vec3{12, 9, 0}));
  EXPECT_EQ(l.plot.plot_type, 5);
  EXPECT_EQ(l.plot.shade_plot_custom_dpi, 300);
  EXPECT_EQ(std::get<Layout>(r->document.objects.at(0x41)).plot.flags, 33024);
}

TEST(DxfObjectsSection, ExtendedDataOfObjects) {
  auto r = read_groups(file({section("OBJECTS", {{0, "DICTIONARY"},
                                                 {5, "A"},
                                                 {1001, "APP"},
                                                 {1070, "4"},
                                                 {0, "MYOBJECT"},
                                                 {5, "B"},
                                                 {1001, "APP"},
                                                 {1070, "5"}})}));
  ASSERT_TRUE(r);
  const Document& d = r->document;
  ASSERT_TRUE(d.object_xdata.contains(0xA));
  EXPECT_EQ(d.object_xdata.at(0xA).records[0].application_name, "APP");
  // An unknown object keeps its extended data among its groups.
  EXPECT_FALSE(d.object_xdata.contains(0xB));
  EXPECT_EQ(std::get<UnknownObject>(d.objects.at(0xB)).groups->size(), 2u);
}

TEST(DxfReadFinish, LayoutsTakeFreePaperSpaceBlocksByTabOrder) {
  // The section replaced the new document's layouts: "Model" takes the model
  // space, the lowest tab the one free paper space, the other none.
  auto r = read_groups(file({section("OBJECTS", {{0, "LAYOUT"},
                                                 {5, "80"},
                                                 {100, "AcDbLayout"},
                                                 {1, "Second"},
                                                 {71, "2"},
                                                 {0, "LAYOUT"},
                                                 {5, "81"},
                                                 {100, "AcDbLayout"},
                                                 {1, "First"},
                                                 {71, "1"},
                                                 {0, "LAYOUT"},
                                                 {5, "82"},
                                                 {100, "AcDbLayout"},
                                                 {1, "Model"}})}));
  ASSERT_TRUE(r) << r.error().message();
  const Document& d = r->document;
  const BlockRecord* paper = d.block_records.get("*Paper_Space");
  const BlockRecord* model = d.block_records.get("*Model_Space");
  EXPECT_EQ(std::get<Layout>(d.objects.at(0x81)).block_record, paper->handle);
  EXPECT_EQ(paper->layout, 0x81u);
  EXPECT_EQ(std::get<Layout>(d.objects.at(0x80)).block_record, 0u);
  EXPECT_EQ(std::get<Layout>(d.objects.at(0x82)).block_record, model->handle);
}

TEST(DxfReadFinish, StandardRecordsGiveUpHandlesTheFileUses) {
  const Document fresh = Document::make();
  const uint64_t layer0 = fresh.layers.get("0")->handle;
  auto r =
      read_groups(file({section("ENTITIES", {{0, "SOLID"}, {5, fmt::format("{:X}", layer0)}})}));
  ASSERT_TRUE(r) << r.error().message();
  const Document& d = r->document;
  EXPECT_NE(d.entity_index_lookup(layer0), nullptr);
  EXPECT_NE(d.layers.get("0")->handle, layer0);
  EXPECT_EQ(d.header.current_layer, d.layers.get("0")->handle);
}

TEST(DxfReadDriver, AcdsDataReachesItsSolid) {
  // No 3DSOLID reader yet: the bytes of an entity of another kind are dropped,
  // and the section is read whatever the order of its groups.
  auto r = read_groups(
      file({section("ENTITIES", {{0, "SOLID"}, {5, "90"}}), section("ACDSDATA", {{0, "ACDSRECORD"},
                                                                                 {2, "ASM_Data"},
                                                                                 {310, "414243"},
                                                                                 {320, "90"},
                                                                                 {0, "ACDSRECORD"},
                                                                                 {2, "ASM_Data"},
                                                                                 {310, "44"}})}));
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->summary.sections_read, 2u);
}

}  // namespace
}  // namespace velkarin
