#include <gtest/gtest.h>

#include <numbers>

#include "doc/new_drawing.hpp"
#include "io/dxf_read/entity_records.hpp"
#include "io/tests/dxf_text.hpp"

using namespace tessary;
using namespace tessary::io;
using namespace tessary::io::testing;

namespace {

struct ConvertRun {
  std::vector<ConvertedEntity> entities;
  uint64_t skipped = 0;
  doc::Document drawing = doc::new_document();
  DxfImportContext context;
};

std::unique_ptr<ConvertRun> convert(const Pairs& pairs) {
  auto run = std::make_unique<ConvertRun>();
  static std::vector<dxf::DxfGroups> keep;  // records borrow their groups
  keep.push_back(groups_of(pairs));
  run->entities =
      convert_entity_records(split_records(keep.back()), run->drawing, run->context, run->skipped);
  return run;
}

TEST(EntityRecords, StrayVerticesCountButSeqendDoesNot) {
  auto run = convert({{0, "LINE"}, {0, "VERTEX"}, {0, "LINE"}});
  EXPECT_EQ(run->entities.size(), 2u);
  EXPECT_EQ(run->skipped, 1u);
  run = convert({{0, "LINE"}, {0, "SEQEND"}, {0, "LINE"}});
  EXPECT_EQ(run->entities.size(), 2u);
  EXPECT_EQ(run->skipped, 0u);
}

TEST(EntityRecords, InsertTakesItsAttributesOnlyWithGroup66) {
  const Pairs attribs = {{0, "ATTRIB"}, {8, "Walls"}, {2, "TAG1"}, {1, "one"},   {0, "ATTRIB"},
                         {8, "Notes"},  {2, "TAG2"},  {1, "two"},  {0, "SEQEND"}};
  auto with = convert(join({{{0, "INSERT"}, {8, "WALLS"}, {2, "DOOR"}, {66, "1"}}, attribs}));
  ASSERT_EQ(with->entities.size(), 1u);
  const auto& ins = doc::get<doc::Insert>(with->entities[0].entity->kind);
  ASSERT_EQ(ins.attribs.size(), 2u);
  EXPECT_EQ(ins.attribs[0].tag, "TAG1");
  EXPECT_EQ(ins.attribs[0].text.value, "one");
  EXPECT_FALSE(ins.attribs[0].props.layer);  // Walls is WALLS in another case
  EXPECT_EQ(ins.attribs[1].props.layer, "Notes");
  EXPECT_EQ(with->skipped, 0u);
  EXPECT_TRUE(with->context.referenced_block_names.contains("DOOR"));

  auto without = convert(join({{{0, "INSERT"}, {2, "DOOR"}}, attribs}));
  ASSERT_EQ(without->entities.size(), 1u);
  EXPECT_TRUE(doc::get<doc::Insert>(without->entities[0].entity->kind).attribs.empty());
  EXPECT_EQ(without->skipped, 2u);
}

TEST(EntityRecords, HandlesComeFromTheFileOrTheCounter) {
  auto run = convert({{0, "LINE"}, {5, "1F"}, {0, "LINE"}, {5, "1F"}, {0, "LINE"}, {5, "ZZ"}});
  ASSERT_EQ(run->entities.size(), 3u);
  EXPECT_EQ(run->entities[0].entity->handle.value, 0x1Fu);
  EXPECT_NE(run->entities[1].entity->handle.value, 0x1Fu);
  EXPECT_NE(run->entities[2].entity->handle, run->entities[1].entity->handle);
  EXPECT_GT(run->drawing.handle_seed, 0x1Fu);
  EXPECT_EQ(run->context.warnings.size(), 1u);
}

TEST(EntityRecords, RepeatedHandleWithNoHandleLeftIsLeftOutNotShared) {
  auto run = convert({{0, "LINE"},
                      {5, "FFFFFFFFFFFFFFFF"},
                      {0, "CIRCLE"},
                      {5, "FFFFFFFFFFFFFFFF"},
                      {0, "LINE"},
                      {5, "1"}});
  ASSERT_EQ(run->entities.size(), 2u);
  EXPECT_EQ(run->entities[0].entity->handle.value, ~uint64_t{0});
  EXPECT_EQ(run->entities[1].entity->handle.value, 1u);
  EXPECT_EQ(run->skipped, 1u);
  ASSERT_EQ(run->context.warnings.size(), 1u);
  EXPECT_NE(run->context.warnings[0].find("no handle left"), std::string::npos);
}

TEST(EntityRecords, OwnerAndPaperSpaceFlagTravelWithTheEntity) {
  auto run = convert(
      {{0, "LINE"}, {102, "{ACAD_REACTORS"}, {330, "AA"}, {102, "}"}, {330, "1F"}, {67, "1"}});
  ASSERT_EQ(run->entities.size(), 1u);
  EXPECT_EQ(run->entities[0].owner, "1F");
  EXPECT_TRUE(run->entities[0].paper_space);
}

TEST(EntityRecords, PolyfaceMeshGivesOneFacePerFaceRecord) {
  const Pairs v = {{70, "192"}};
  auto run =
      convert({{0, "POLYLINE"}, {70, "64"},  {0, "VERTEX"}, {10, "0"},   {20, "0"},     {70, "192"},
               {0, "VERTEX"},   {10, "1"},   {20, "0"},     {70, "192"}, {0, "VERTEX"}, {10, "1"},
               {20, "1"},       {70, "192"}, {0, "VERTEX"}, {10, "0"},   {20, "1"},     {70, "192"},
               {0, "VERTEX"},   {70, "128"}, {71, "1"},     {72, "2"},   {73, "3"},     {74, "0"},
               {0, "VERTEX"},   {70, "128"}, {71, "1"},     {72, "-3"},  {73, "4"},     {74, "0"},
               {0, "SEQEND"},   {0, "LINE"}});
  ASSERT_EQ(run->entities.size(), 3u);
  const auto& a = doc::get<doc::Face3d>(run->entities[0].entity->kind);
  const auto& b = doc::get<doc::Face3d>(run->entities[1].entity->kind);
  EXPECT_EQ(a.corners[3], a.corners[2]);  // a triangle repeats its third corner
  EXPECT_EQ(a.hidden_edges, 0);
  EXPECT_EQ(b.hidden_edges, 2);  // the edge from the second corner
  EXPECT_EQ(run->entities[1].entity->handle.value, run->entities[0].entity->handle.value + 1);
  EXPECT_TRUE(doc::holds_alternative<doc::Line>(run->entities[2].entity->kind));
}

Pairs polygon_mesh(int flags) {
  Pairs p = {{0, "POLYLINE"}, {70, std::to_string(16 + flags)}, {71, "3"}, {72, "3"}};
  for (int i = 0; i < 9; ++i)
    p.insert(p.end(),
             {{0, "VERTEX"}, {10, std::to_string(i % 3)}, {20, std::to_string(i / 3)}, {70, "64"}});
  p.push_back({0, "SEQEND"});
  return p;
}

TEST(EntityRecords, PolygonMeshGivesAQuadPerGridCell) {
  EXPECT_EQ(convert(polygon_mesh(0))->entities.size(), 4u);
  EXPECT_EQ(convert(polygon_mesh(1 + 32))->entities.size(), 9u);
  auto empty = convert({{0, "POLYLINE"}, {70, "16"}, {0, "SEQEND"}});
  EXPECT_TRUE(empty->entities.empty());
  EXPECT_EQ(empty->skipped, 1u);
}

TEST(EntityRecords, PlanePolylineBecomesLightweight) {
  auto run = convert({{0, "POLYLINE"},
                      {230, "-1"},
                      {40, "0.5"},
                      {41, "0.25"},
                      {30, "2"},
                      {70, "1"},
                      {0, "VERTEX"},
                      {10, "2"},
                      {20, "3"},
                      {42, "0.5"},
                      {0, "VERTEX"},
                      {10, "4"},
                      {20, "5"},
                      {0, "SEQEND"}});
  ASSERT_EQ(run->entities.size(), 1u);
  const auto& pl = doc::get<doc::LwPolyline>(run->entities[0].entity->kind);
  ASSERT_EQ(pl.vertices.size(), 2u);
  EXPECT_EQ(pl.vertices[0].p.x, -2);
  EXPECT_EQ(pl.vertices[0].p.y, 3);
  EXPECT_EQ(pl.vertices[0].bulge, -0.5);
  EXPECT_EQ(pl.const_width, 0.25);
  EXPECT_EQ(pl.elevation, 2);
  EXPECT_TRUE(pl.closed);
  auto negative = convert({{0, "POLYLINE"}, {40, "-1"}, {0, "VERTEX"}, {0, "SEQEND"}});
  EXPECT_EQ(doc::get<doc::LwPolyline>(negative->entities[0].entity->kind).const_width, 0.0);
  auto spatial =
      convert({{0, "POLYLINE"}, {70, "9"}, {0, "VERTEX"}, {10, "1"}, {30, "7"}, {0, "SEQEND"}});
  const auto& p3 = doc::get<doc::Polyline3d>(spatial->entities[0].entity->kind);
  EXPECT_TRUE(p3.closed);
  EXPECT_EQ(p3.points[0].z, 7);
}

TEST(EntityRecords, PlotStyleNamedByHandleAfterTheEntityMarker) {
  auto run = std::make_unique<ConvertRun>();
  run->context.plot_style_names["1A"] = "Thick";
  static dxf::DxfGroups g =
      groups_of({{0, "LINE"}, {100, "AcDbEntity"}, {390, " 1a "}, {100, "AcDbLine"}});
  run->entities =
      convert_entity_records(split_records(g), run->drawing, run->context, run->skipped);
  ASSERT_EQ(run->entities.size(), 1u);
  EXPECT_EQ(run->entities[0].entity->props.plotStyle, "Thick");
}

TEST(EntityRecords, LispBuildsEntitiesByTypeInAnyCase) {
  const auto g = groups_of({{10, "1"}, {11, "2"}});
  const auto line = entity_from_dxf_groups("line", g);
  ASSERT_TRUE(line);
  EXPECT_EQ(doc::get<doc::Line>(line->kind).b.x, 2);
}

}  // namespace
