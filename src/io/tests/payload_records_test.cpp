#include <gtest/gtest.h>

#include "doc/new_drawing.hpp"
#include "io/dxf_read/read_dxf.hpp"
#include "io/payload/payload_records.hpp"
#include "io/tests/dxf_text.hpp"

using namespace tessary;
using namespace tessary::io;

namespace {

std::string joined(const std::vector<std::string>& pieces) {
  std::string out;
  for (const auto& p : pieces) out += p;
  return out;
}

TEST(PayloadText, DoubledBackslashesBecomeUnicodeEscapesAndPiecesHold250Characters) {
  EXPECT_EQ(joined(prepare_payload_text(R"({"name":"a\\b"})")), R"({"name":"a\u005cb"})");
  EXPECT_EQ(joined(prepare_payload_text(R"({"name":"a\"b"})")), R"({"name":"a\"b"})");
  EXPECT_EQ(prepare_payload_text(std::string(250, 'x')).size(), 1u);
  const auto two = prepare_payload_text(std::string(251, 'x'));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1], "x");
  std::string wide;
  for (int i = 0; i < 251; ++i) wide += "\xC3\xA9";
  const auto pieces = prepare_payload_text(wide);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 500u);
  EXPECT_TRUE(prepare_payload_text("").empty());
}

doc::Document drawing_with_payloads() {
  doc::Document d = doc::new_document();
  doc::Constraint c;
  c.id = 7;
  c.kind = doc::ConstraintKind::Distance;
  c.distance = doc::DistanceKind::Horizontal;
  c.refs = {doc::GeomRef{doc::Handle{0x2A}, doc::Sub::vertex(3)},
            doc::GeomRef{doc::Handle{0x2B}, {}}};
  c.name = "d1";
  c.expr = "w\\2";
  d.constraints = {c};
  d.parameters = {doc::Parameter{"w", "10", "width"}};
  d.parametric.barsVisible = false;
  doc::Layer walls = doc::Layer::make("Wa\\lls");
  walls.color = color::Color::rgb(1, 2, 3);
  walls.lineweight = doc::Lineweight::mm100(25);
  d.layer_states = {doc::LayerState{"S1", {walls, doc::Layer::standard()}}};
  doc::PlotStyleTable t = *doc::PlotStyleTable::builtin("monochrome.ctb");
  t.styles[0].fill = doc::FillStyle::crosshatch;
  d.plot_style_tables =
      std::make_shared<const std::vector<doc::PlotStyleTable>>(std::vector<doc::PlotStyleTable>{t});
  return d;
}

TEST(PayloadRecords, EachPayloadCutJoinedAndParsedIsEqual) {
  const doc::Document d = drawing_with_payloads();
  const auto constraints = parse_constraints_payload(joined(*write_constraints_payload(d)));
  ASSERT_TRUE(constraints);
  EXPECT_EQ(constraints->constraints, d.constraints);
  EXPECT_EQ(constraints->parameters, d.parameters);
  EXPECT_EQ(constraints->settings, d.parametric);
  EXPECT_EQ(parse_layer_states_payload(joined(*write_layer_states_payload(d))), d.layer_states);
  EXPECT_EQ(parse_plot_styles_payload(joined(*write_tables_payload(d))), *d.plot_style_tables);

  const AnnoPayload anno{1, "1:50", 0, {"Door"}, {{"2A", {doc::AnnoScale{"1:50", 1, 50}}}}};
  EXPECT_EQ(parse_annotation_payload(joined(prepare_payload_text(encode_annotation_payload(anno)))),
            anno);
}

TEST(PayloadRecords, DefaultDrawingWritesNoPayloads) {
  const doc::Document d = doc::new_document();
  EXPECT_FALSE(write_constraints_payload(d));
  EXPECT_FALSE(write_layer_states_payload(d));
  EXPECT_FALSE(write_tables_payload(d));
  EXPECT_FALSE(write_annotation_payload(d));
}

TEST(PayloadRecords, WrongVersionsAndBrokenTextsAreIgnored) {
  EXPECT_FALSE(parse_constraints_payload(R"({"version":2})"));
  EXPECT_FALSE(parse_layer_states_payload(R"({"version":2,"states":[]})"));
  EXPECT_FALSE(parse_plot_styles_payload(R"({"version":2,"tables":[]})"));
  EXPECT_FALSE(parse_annotation_payload(R"({"version":2})"));
  EXPECT_FALSE(parse_constraints_payload(R"({"version":1,"version":1})"));
  EXPECT_FALSE(parse_constraints_payload(R"({"version":1} x)"));
  EXPECT_FALSE(parse_constraints_payload(
      R"({"version":1,"constraints":[{"id":1,"kind":"distance","refs":[]}]})"));
  const auto plain = parse_constraints_payload(R"({"version":1})");
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->constraints.empty());
  EXPECT_EQ(plain->settings, doc::ParametricSettings{});
  const auto kinds = parse_constraints_payload(
      R"({"version":1,"constraints":[{"id":1,"kind":{"distance":{"vertical":null}},"refs":[{"handle":5}]},)"
      R"({"id":2,"kind":{"fix":null},"refs":[]}]})");
  ASSERT_TRUE(kinds);
  EXPECT_EQ(kinds->constraints[0].distance, doc::DistanceKind::Vertical);
  EXPECT_EQ(kinds->constraints[0].refs[0].sub, doc::Sub::whole());
  EXPECT_EQ(kinds->constraints[1].kind, doc::ConstraintKind::Fix);
  const auto layer =
      parse_layer_states_payload(R"({"version":1,"states":[{"name":"A","layers":[{}]}]})");
  ASSERT_TRUE(layer);
  EXPECT_EQ((*layer)[0].layers[0], doc::Layer::standard());
}

TEST(PayloadRecords, ImportAppliesTheRecordsOfTheObjectsSection) {
  using io::testing::section;
  const std::string states = R"({"version":1,"states":[{"name":"Night","layers":[{"name":"A"}]}]})";
  const auto r = read_dxf(io::testing::dxf_text(io::testing::join({
      section("BLOCKS", {{0, "BLOCK"}, {2, "Title"}, {0, "ENDBLK"}}),
      section("ENTITIES", {{0, "TEXT"}, {5, "2A"}}),
      section(
          "OBJECTS",
          {{0, "DICTIONARY"},
           {5, "C"},
           {3, "TESSARY_LAYERSTATES"},
           {350, "60"},
           {3, "TESSARY_ANNOTATION"},
           {350, "61"},
           {3, "TESSARY_MLEADERSTYLE"},
           {360, "62"},
           {0, "XRECORD"},
           {5, "60"},
           {1, states.substr(0, 20)},
           {3, states.substr(20)},
           {0, "XRECORD"},
           {5, "61"},
           {1,
            R"({"version":1,"cannoscale":" 1:2","blocks":["title"],)"
            R"("objects":[{"handle":"2A","scales":[{"name":"1:2","paperUnits":1,"drawingUnits":2}]}]})"},
           {0, "XRECORD"},
           {5, "62"},
           {1, "   "}}),
  })));
  ASSERT_TRUE(r) << r.error();
  const auto& d = r->drawing;
  ASSERT_EQ(d.layer_states.size(), 1u);
  EXPECT_EQ(d.layer_states[0].layers[0].name, "A");
  EXPECT_EQ(d.header.get_text_or("CANNOSCALE", ""), " 1:2");
  EXPECT_TRUE(d.blocks.at("Title").annotative);
  EXPECT_EQ(d.model_space.find(doc::Handle{0x2A})->get()->props.annoScales.size(), 1u);
  // Blank: the header keeps what a new drawing has.
  const auto* style = d.header.get("CMLEADERSTYLE");
  const doc::HeaderVars defaults = doc::HeaderVars::imperial_defaults();
  const auto* fresh = defaults.get("CMLEADERSTYLE");
  ASSERT_EQ(style == nullptr, fresh == nullptr);
  if (style) {
    EXPECT_EQ(*style, *fresh);
  }
}

}  // namespace
