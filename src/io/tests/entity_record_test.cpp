#include <gtest/gtest.h>

#include <numbers>

#include "io/dxf_read/entity_record.hpp"
#include "io/tests/dxf_text.hpp"

using namespace tessary;
using namespace tessary::io;
using namespace tessary::io::testing;

namespace {

constexpr double kPi = std::numbers::pi;

std::optional<ConvertedRecord> convert(std::string_view type, const Pairs& pairs) {
  static std::vector<dxf::DxfGroups> keep;
  keep.push_back(groups_of(pairs));
  return convert_entity_record(type, keep.back());
}

doc::EntityProps props(const Pairs& pairs) { return read_entity_properties(groups_of(pairs)); }

TEST(EntityProperties, EmptyRecordGivesTheDefaults) {
  const auto p = props({});
  EXPECT_EQ(p, doc::EntityProps{});
}

TEST(EntityProperties, ColourFrom62And420) {
  const struct {
    const char* v62;
    color::Color want;
  } cases[] = {{"0", color::Color::by_block()},
               {"7", color::Color::index(7)},
               {"256", color::Color::by_layer()},
               {"-7", color::Color::by_layer()},
               {"65536", color::Color::by_block()}};
  for (const auto& c : cases) EXPECT_EQ(props({{62, c.v62}}).color, c.want) << c.v62;
  EXPECT_EQ(props({{62, "1"}, {420, "16711680"}}).color, color::Color::rgb(255, 0, 0));
}

TEST(EntityProperties, TransparencyLineweightScaleAndVisibility) {
  using T = doc::Transparency;
  EXPECT_EQ(props({{440, std::to_string(0x02000000)}}).transparency, T::percent(90));
  EXPECT_EQ(props({{440, std::to_string(0x020000FF)}}).transparency, T::percent(0));
  EXPECT_EQ(props({{440, std::to_string(0x02000080)}}).transparency, T::percent(50));
  EXPECT_EQ(props({{440, std::to_string(0x01000000)}}).transparency, T::by_block());
  EXPECT_EQ(props({{440, "0"}}).transparency, T::by_layer());
  using L = doc::Lineweight;
  EXPECT_EQ(props({{370, "-3"}}).lineweight, L::default_width());
  EXPECT_EQ(props({{370, "-2"}}).lineweight, L::by_block());
  EXPECT_EQ(props({{370, "-1"}}).lineweight, L::by_layer());
  EXPECT_EQ(props({{370, "211"}}).lineweight, L::mm100(211));
  EXPECT_EQ(props({{370, "212"}}).lineweight, L::by_layer());
  EXPECT_EQ(props({{48, "0"}}).ltscale, 1.0);
  EXPECT_EQ(props({{48, "-2"}}).ltscale, 1.0);
  EXPECT_TRUE(props({{60, "2"}}).visible);
  EXPECT_FALSE(props({{60, "1"}}).visible);
  EXPECT_EQ(props({{8, "A"}, {8, "B"}}).layer, "A");
}

TEST(EntityRecord, ArcDefaultsAndMirrorBelow) {
  const auto plain = doc::get<doc::Arc>(convert("ARC", {})->kind);
  EXPECT_EQ(plain.radius, 1.0);
  EXPECT_EQ(plain.start, 0.0);
  EXPECT_EQ(plain.end, 2 * kPi);
  const auto below = convert("ARC", {{10, "2"}, {50, "30"}, {51, "60"}, {230, "-1"}});
  const auto& a = doc::get<doc::Arc>(below->kind);
  EXPECT_NEAR(a.start, 120 * kPi / 180, 1e-12);
  EXPECT_NEAR(a.end, 150 * kPi / 180, 1e-12);
  EXPECT_EQ(a.center.x, -2);
  EXPECT_EQ(doc::get<doc::Circle>(convert("CIRCLE", {{40, "-5"}})->kind).radius, 5);
}

TEST(EntityRecord, LightweightPolylineVertices) {
  const auto pl = doc::get<doc::LwPolyline>(
      convert("LWPOLYLINE", {{42, "9"}, {10, "1"}, {20, "2"}, {42, "0.5"}, {10, "3"}, {20, "4"}})
          ->kind);
  ASSERT_EQ(pl.vertices.size(), 2u);
  EXPECT_EQ(pl.vertices[0].bulge, 0.5);
  EXPECT_EQ(pl.vertices[1].p.y, 4);
  EXPECT_EQ(pl.vertices[1].bulge, 0);
}

TEST(EntityRecord, TextJustificationAndAlignmentPoint) {
  const auto t = doc::get<doc::Text>(convert("TEXT", {{1, "A"}})->kind);
  EXPECT_EQ(t.height, 0.2);
  EXPECT_EQ(t.style, "Standard");
  EXPECT_FALSE(t.alignPt);
  const auto centred =
      doc::get<doc::Text>(convert("TEXT", {{72, "1"}, {11, "5"}, {21, "5"}})->kind);
  EXPECT_EQ(centred.alignPt, (geom::Point3{5, 5, 0}));
  EXPECT_FALSE(
      doc::get<doc::Text>(convert("TEXT", {{72, "0"}, {73, "0"}, {11, "5"}})->kind).alignPt);
  EXPECT_EQ(doc::get<doc::Text>(convert("TEXT", {{73, "0"}, {74, "2"}})->kind).valign,
            doc::VAlign::Baseline);
  EXPECT_EQ(doc::get<doc::Text>(convert("TEXT", {{74, "2"}})->kind).valign, doc::VAlign::Middle);
  EXPECT_EQ(doc::get<doc::Text>(convert("TEXT", {{40, "0"}})->kind).height, 1e-9);
}

TEST(EntityRecord, TextSeenFromBelowBecomesUpright) {
  const auto t =
      doc::get<doc::Text>(convert("TEXT", {{230, "-1"}, {10, "3"}, {20, "4"}, {50, "30"}})->kind);
  EXPECT_EQ(t.halign, doc::HAlign::Right);
  EXPECT_EQ(t.insert, (geom::Point3{-3, 4, 0}));
  EXPECT_EQ(t.alignPt, (geom::Point3{-3, 4, 0}));
  EXPECT_NEAR(t.rotation, 330 * kPi / 180, 1e-12);
  const auto aligned = doc::get<doc::Text>(
      convert("TEXT", {{230, "-1"}, {72, "3"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}})->kind);
  EXPECT_EQ(aligned.insert, (geom::Point3{-10, 0, 0}));
  EXPECT_EQ(aligned.alignPt, (geom::Point3{0, 0, 0}));
}

TEST(EntityRecord, InsertCountsAndMirror) {
  auto ins = doc::get<doc::Insert>(convert("INSERT", {{70, "0"}, {71, "-3"}})->kind);
  EXPECT_EQ(ins.cols, 1u);
  EXPECT_EQ(ins.rows, 1u);
  EXPECT_EQ(doc::get<doc::Insert>(convert("INSERT", {{70, "20000"}})->kind).cols, 10000u);
  ins = doc::get<doc::Insert>(
      convert("INSERT", {{230, "-1"}, {10, "5"}, {20, "1"}, {41, "2"}, {50, "30"}, {44, "3"}})
          ->kind);
  EXPECT_EQ(ins.insert, (geom::Point3{-5, 1, 0}));
  EXPECT_EQ(ins.scale.x, -2);
  EXPECT_NEAR(ins.rotation, -30 * kPi / 180, 1e-12);
  EXPECT_EQ(ins.colSpacing, -3);
  ins = doc::get<doc::Insert>(convert("INSERT", {{210, "0.1"}, {230, "-1"}, {10, "5"}})->kind);
  EXPECT_EQ(ins.insert.x, 5);
}

TEST(EntityRecord, UnknownTypesAreKeptWhole) {
  const auto proxy = convert("Line", {{10, "1"}, {40, "2.5"}});
  const auto& u = doc::get<doc::Unknown>(proxy->kind);
  EXPECT_EQ(u.dxf_type, "Line");
  ASSERT_EQ(u.tags.size(), 2u);
  EXPECT_EQ(u.tags[1].value, "2.5");
}

TEST(EntityRecord, PaperViewViewportIsDropped) {
  EXPECT_FALSE(convert("VIEWPORT", {{1001, "TESSARY"}, {1000, " PaperView "}}));
  EXPECT_TRUE(convert("VIEWPORT", {{1001, "TESSARY"}, {1000, "VPFROZEN"}, {1000, "PAPERVIEW"}}));
}

}  // namespace
