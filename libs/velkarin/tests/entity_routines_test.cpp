// Hatch pattern origins, the R2004 copy instructions and the small routines
// of the readers.

#include <gtest/gtest.h>

#include <limits>

#include "velkarin/entities/ac18_copy.hpp"
#include "velkarin/entities/acis.hpp"
#include "velkarin/entities/entity_type.hpp"
#include "velkarin/entities/reader_routines.hpp"
#include "velkarin/objects/image_definition.hpp"
#include "velkarin/objects/plot_settings_defaults.hpp"

namespace velkarin {
namespace {

using V = XDataValue;

Hatch hatch_with_line() {
  Hatch h;
  HatchBoundaryPath p;
  p.edges.push_back(HatchLineEdge{{0, 0}, {1, 0}});
  HatchSplineEdge spline;
  spline.control_points = {{1, 1, 0.5}};
  p.edges.push_back(spline);
  HatchPolylineEdge poly;
  poly.vertices = {{0, 0, 0.7}};
  p.edges.push_back(poly);
  h.paths.push_back(p);
  h.seed_points = {{3, 3}};
  h.pattern.lines.push_back({});
  return h;
}

TEST(HatchOrigin, TranslationMovesBoundaryPatternAndStoresTheOrigin) {
  Hatch h = hatch_with_line();
  h.translate({2, 3, 4});
  const auto& edges = h.paths[0].edges;
  EXPECT_EQ(std::get<HatchLineEdge>(edges[0]).end, (Point2{3, 3}));
  EXPECT_EQ(std::get<HatchSplineEdge>(edges[1]).control_points[0].weight, 0.5);
  EXPECT_EQ(std::get<HatchPolylineEdge>(edges[2]).vertices[0].bulge, 0.7);
  EXPECT_EQ(h.seed_points[0], (Point2{5, 6}));
  EXPECT_EQ(h.elevation, 4);
  EXPECT_EQ(h.pattern.lines[0].base, (Point2{2, 3}));
  const XDataRecord* acad = h.common.xdata.find_application("ACAD");
  ASSERT_NE(acad, nullptr);
  ASSERT_EQ(acad->values.size(), 1u);
  EXPECT_TRUE(acad->values[0].eq(V::point({2, 3, 0})));
}

TEST(HatchOrigin, BracedPointsAreNotTheOrigin) {
  Hatch h;
  h.common.xdata.push_record(
      {"ACAD", {V::control("{"), V::point({5, 5, 0}), V::control("}"), V::point({1, 1, 0})}});
  EXPECT_EQ(hatch_origin::read(h), (Point2{1, 1}));
  h.translate({1, 0, 0});
  const auto& values = h.common.xdata.find_application("ACAD")->values;
  EXPECT_TRUE(values[1].eq(V::point({5, 5, 0})));
  EXPECT_TRUE(values[3].eq(V::point({2, 1, 0})));

  Hatch other;
  other.common.xdata.push_record({"ACAD", {V::string("keep")}});
  other.translate({1, 0, 0});
  const auto& kept = other.common.xdata.find_application("ACAD")->values;
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(kept[1].eq(V::point({1, 0, 0})));
}

TEST(HatchOrigin, TurnedNormalAndOverflowingPatternLines) {
  Hatch down = hatch_with_line();
  down.normal = {0, 0, -1};
  down.translate({1, 0, 0});
  EXPECT_EQ(std::get<HatchLineEdge>(down.paths[0].edges[0]).start, (Point2{-1, 0}));
  EXPECT_EQ(hatch_origin::read(down), (Point2{-1, 0}));

  Hatch big = hatch_with_line();
  big.pattern.lines[0].base.x = std::numeric_limits<double>::max();
  big.translate({1e300, 0, 0});
  EXPECT_EQ(big.pattern.lines[0].base.x, std::numeric_limits<double>::max());
  EXPECT_FALSE(hatch_origin::read(big));
  EXPECT_EQ(std::get<HatchLineEdge>(big.paths[0].edges[0]).start.x, 1e300);
  EXPECT_EQ(HatchPattern::make("ANSI31").name, "ANSI31");
}

TEST(HatchTransform, RotationTurnsArcsPatternAndOrigin) {
  Hatch h;
  HatchBoundaryPath p;
  p.edges.push_back(HatchCircularArcEdge{{0, 0}, 1, -kPi / 2, kPi / 2, true});
  h.paths.push_back(p);
  h.pattern_angle = kPi / 4;
  hatch_origin::store(h, 1, 2);
  Hatch same = h;
  same.transform(Matrix4::identity());
  const auto& a0 = std::get<HatchCircularArcEdge>(same.paths[0].edges[0]);
  EXPECT_NEAR(a0.start_angle, 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(a0.end_angle, 5 * kPi / 2, 1e-12);
  h.rotate_about_axis({0, 0, 1}, kPi / 2);
  const auto& a = std::get<HatchCircularArcEdge>(h.paths[0].edges[0]);
  EXPECT_NEAR(a.start_angle, 0, 1e-12);
  EXPECT_NEAR(a.end_angle, kPi, 1e-12);
  EXPECT_NEAR(h.pattern_angle, 3 * kPi / 4, 1e-12);
  const auto o = hatch_origin::read(h);
  ASSERT_TRUE(o);
  EXPECT_NEAR(o->x, -2, 1e-12);
  EXPECT_NEAR(o->y, 1, 1e-12);
}

TEST(Ac18Copy, EncodesBackReferencesByteForByte) {
  struct Case {
    uint32_t offset, length, literals;
    std::vector<uint8_t> want;
  };
  const Case cases[] = {
      {1, 3, 2, {0x42, 0x00}},
      {1024, 14, 0, {0xFC, 0xFF}},
      {2, 15, 0, {0x2D, 0x04, 0x00}},
      {100, 40, 0, {0x20, 0x07, 0x8C, 0x01}},
      {0x4001, 4, 0, {0x12, 0x04, 0x00}},
      {0x8001, 4, 0, {0x1A, 0x04, 0x00}},
      {2, 15, 3, {0x2D, 0x07, 0x00}},
      {2, 15, 7, {0x2D, 0x04, 0x00}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> out;
    write_ac18_copy(out, c.offset, c.length, c.literals);
    EXPECT_EQ(out, c.want) << c.offset << " " << c.length;
  }
  std::vector<uint8_t> run;
  write_ac18_length_opcode(run, 0x10, 9 + 300, 9);
  EXPECT_EQ(run, (std::vector<uint8_t>{0x10, 0x00, 45}));
  const auto literal_run = [](uint32_t n) {
    std::vector<uint8_t> out;
    write_ac18_length_opcode(out, 0, n - 1, 17);
    return out;
  };
  EXPECT_EQ(literal_run(4), (std::vector<uint8_t>{0x01}));
  EXPECT_EQ(literal_run(18), (std::vector<uint8_t>{0x0F}));
  EXPECT_EQ(literal_run(19), (std::vector<uint8_t>{0x00, 0x01}));
}

std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(ReaderRoutines, FindsTheEarliestAcisEndMarker) {
  std::vector<uint8_t> sab = {0x0E, 3,   'E', 'n', 'd',  0x0E, 2,   'o', 'f', 0x0E,
                              3,    'A', 'S', 'M', 0x0D, 4,    'd', 'a', 't', 'a'};
  std::vector<uint8_t> data = bytes("xx");
  const auto text = bytes("End-of-ACIS-data");
  data.insert(data.end(), text.begin(), text.end());
  data.insert(data.end(), sab.begin(), sab.end());
  auto found = find_acis_end_marker(data, 0, data.size());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->position, 2u);
  EXPECT_EQ(found->length, 16u);

  std::vector<uint8_t> other = bytes("abcd");
  other.insert(other.end(), sab.begin(), sab.end());
  found = find_acis_end_marker(other, 0, 1000);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->position, 4u);
  EXPECT_EQ(found->length, 20u);
  EXPECT_FALSE(find_acis_end_marker(other, 5, 1000));
}

TEST(ReaderRoutines, PaperSpaceBlocksAndViewportIds) {
  std::vector<BlockRecord> records(6);
  const char* names[] = {"*paper_space",  "*Paper_Space7", "*Paper_Space_7",
                         "*Paper_SpaceA", "*Model_Space",  "*PAPER_SPACE12"};
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].name = names[i];
    records[i].handle = i + 1;
  }
  std::unordered_set<uint64_t> handles;
  collect_paper_space_blocks(records, handles);
  EXPECT_EQ(handles, (std::unordered_set<uint64_t>{1, 2, 6}));

  std::vector<EntityType> entities;
  for (int16_t id : {3, 0, -1}) {
    Viewport v;
    v.id = id;
    entities.emplace_back(v);
  }
  entities.emplace_back(Line{});
  const uint64_t list[] = {0, 1, 2, 3, 99};
  std::unordered_set<int16_t> ids;
  collect_viewport_ids(
      list,
      [&](uint64_t h) -> const EntityType* { return h < entities.size() ? &entities[h] : nullptr; },
      ids);
  EXPECT_EQ(ids, (std::unordered_set<int16_t>{3}));
}

TEST(ReaderRoutines, LineTypeElementsPairDashesWithStyles) {
  std::vector<DecodedDash> dashes(4);
  dashes[0].text = "T";
  dashes[0].flags = 2;
  dashes[1].text = "lost";
  dashes[1].flags = 4;
  const uint64_t styles[] = {0x11};
  const auto elements = build_linetype_elements(dashes, styles);
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0].embedded.style, 0x11u);
  EXPECT_EQ(elements[0].embedded.text, "T");
  EXPECT_FALSE(elements[1].embedded.text);
  EXPECT_EQ(elements[1].embedded.flags, 4);
  EXPECT_EQ(elements[2].embedded.style, 0u);
  EXPECT_EQ(elements[2].embedded.flags, 0);
}

TEST(ReaderRoutines, StretchEntriesTakeIndexRunsInOrder) {
  const std::vector<int32_t> flat = {7, 8, 9};
  const std::vector<std::string> handles = {"1A", " +ff ", "zz"};
  size_t cursor = 0;
  auto entries =
      collect_stretch_entries(handles, std::vector<std::string>{"2", "+1", "x"}, flat, cursor);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].indices, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(entries[0].handle, 0x1Au);
  EXPECT_EQ(entries[1].indices, (std::vector<int32_t>{9}));
  EXPECT_EQ(entries[1].handle, 0xFFu);
  EXPECT_TRUE(entries[2].indices.empty());
  EXPECT_EQ(entries[2].handle, 0u);
  EXPECT_EQ(cursor, 3u);
  cursor = 0;
  entries = collect_stretch_entries(std::vector<std::string>{"1", "2"},
                                    std::vector<std::string>{"5", "1"}, flat, cursor);
  EXPECT_TRUE(entries[0].indices.empty());
  EXPECT_TRUE(entries[1].indices.empty());
  EXPECT_EQ(parse_hex_handle("10000000000000000"), 0u);
}

TEST(ReaderRoutines, AcisValueTextAndCompletionValues) {
  AcisValue v{AcisValue::Sab{7, {3, 'a', 'b', 'c'}}};
  EXPECT_EQ(v.as_text(), "abc");
  EXPECT_EQ((AcisValue{AcisValue::Sab{15, {}}}.as_text()), "{");
  EXPECT_FALSE((AcisValue{AcisValue::Sab{9, {1, 0}}}.as_text()));
  EXPECT_FALSE((AcisValue{AcisValue::Sab{7, {2, 0xFF, 0xFE}}}.as_text()));
  const auto values = acis_completion_values("forward_v");
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0].as_text(), "forward_v");
  EXPECT_EQ(values[4].as_text(), "I");
}

TEST(DefaultRecords, ImageDefinitionPlotSettingsAndConstructors) {
  const ImageDefinition d = ImageDefinition::make("a.png");
  EXPECT_EQ(d.file_path, "a.png");
  EXPECT_EQ(d.handle, 0u);
  EXPECT_EQ(d.image_size, (std::array<uint32_t, 2>{0, 0}));
  const PlotSettings s = make_plot_settings("Layout1");
  EXPECT_EQ(s.page_setup_name, "Layout1");
  EXPECT_EQ(s.plot_type, 4);
  EXPECT_EQ(s.shade_plot_resolution, 2);
  EXPECT_EQ(s.shade_plot_custom_dpi, 300);
  EXPECT_EQ(s.margin_left, 0);

  const Arc arc = Arc::make();
  EXPECT_EQ(arc.end_angle - arc.start_angle, kPi / 2);
  const Ray r = Ray::make({}, {0, 3, 4});
  EXPECT_EQ(r.direction, (Vec3{0, 0.6, 0.8}));
  EXPECT_EQ(Ray::make({}, {}).direction, (Vec3{}));
  EXPECT_EQ(Solid::make({}, {}, {1, 1, 0}, {1, 1, 5e-11}).corner_list().size(), 3u);
  EXPECT_EQ(Solid::make({}, {}, {1, 1, 0}, {1, 1, 2e-10}).corner_list().size(), 4u);
  const Text t = Text::make();
  EXPECT_EQ(t.style_name, "Standard");
  EXPECT_EQ(t.height, 1.0);
  const MultiLeader ml = MultiLeader::make();
  EXPECT_EQ(ml.context.landing_gap, 0.09);
  EXPECT_EQ(ml.third_override_length, 0.18);
}

}  // namespace
}  // namespace velkarin
