#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include <nlohmann/json.hpp>

#include "doc/json/attrib_records.hpp"
#include "doc/json/entity_json.hpp"
#include "doc/json/entity_records.hpp"
#include "doc/json/reader.hpp"
#include "doc/json/tree.hpp"
#include "sample_entities.hpp"

namespace tessary::json {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string text_of(const doc::EntityKind& k) {
  std::string out;
  write_entity_kind_json(out, k);
  return out;
}

template <class T>
std::string record_text(const T& x) {
  std::string out;
  TextWriter w(out);
  write_value(w, x);
  return out;
}

TEST(EntityJson, EveryKindRoundTripsThroughBothRenderings) {
  const auto kinds = testing::sample_kinds();
  ASSERT_EQ(kinds.size(), doc::ENTITY_KIND_COUNT);
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(std::string(doc::kind_json_type(static_cast<doc::EntityKindId>(i))));
    EXPECT_EQ(kinds[i].index(), i);
    const Value tree = entity_kind_to_json(kinds[i]);
    auto from_tree = entity_kind_from_json(tree);
    ASSERT_TRUE(from_tree.has_value()) << from_tree.error().message;
    EXPECT_TRUE(*from_tree == kinds[i]);

    const std::string text = text_of(kinds[i]);
    auto parsed = parse(text, {.reject_duplicates = true});
    ASSERT_TRUE(parsed.has_value()) << parsed.error().message;
    auto from_text = entity_kind_from_json(*parsed);
    ASSERT_TRUE(from_text.has_value()) << from_text.error().message;
    EXPECT_TRUE(*from_text == kinds[i]);
    // Both renderings carry the same object; only the key order differs.
    EXPECT_EQ(to_text(*parsed), to_text(tree));
    EXPECT_TRUE(text.starts_with(
        "{\"type\":\"" + std::string(doc::kind_json_type(static_cast<doc::EntityKindId>(i))) +
        "\""));
  }
}

TEST(EntityJson, LineInBothRenderings) {
  const doc::EntityKind line = doc::Line{{0, 0, 0}, {1, 2.5, 0}};
  EXPECT_EQ(to_text(entity_kind_to_json(line)),
            R"({"a":{"x":0.0,"y":0.0,"z":0.0},"b":{"x":1.0,"y":2.5,"z":0.0},"type":"line"})");
  EXPECT_EQ(text_of(line),
            R"({"type":"line","a":{"x":0.0,"y":0.0,"z":0.0},"b":{"x":1.0,"y":2.5,"z":0.0}})");
}

TEST(EntityJson, SkipRulesAndNulls) {
  struct Case {
    doc::EntityKind kind;
    const char* text;
  };
  doc::Viewport vp;
  vp.clip = doc::Handle{0x2A};
  doc::Helix helix;
  helix.constrain = doc::HelixConstrain::Turns;
  const Case cases[] = {
      {doc::Circle{{1, 2, 3}, kNaN},
       R"({"type":"circle","center":{"x":1.0,"y":2.0,"z":3.0},"radius":null})"},
      {doc::Arc{{0, 0, 0}, 1, 0, 1},
       R"({"type":"arc","center":{"x":0.0,"y":0.0,"z":0.0},"radius":1.0,"start":0.0,"end":1.0})"},
      {doc::Text{},
       R"({"type":"text","insert":{"x":0.0,"y":0.0,"z":0.0},"alignPt":null,"height":0.0,"value":"","rotation":0.0,"widthFactor":1.0,"oblique":0.0,"style":"Standard","halign":"left","valign":"baseline"})"},
      {doc::MText{},
       R"({"type":"mText","insert":{"x":0.0,"y":0.0,"z":0.0},"height":0.0,"width":0.0,"attach":1,"rotation":0.0,"style":"Standard","contents":"","lineSpacing":1.0,"lineSpacingExact":false})"},
      {doc::Hatch{},
       R"({"type":"hatch","pattern":"","solid":false,"loops":[],"scale":1.0,"angle":0.0,"associative":false,"style":0,"elevation":0.0,"gradient":null,"origin":{"x":0.0,"y":0.0},"background":null})"},
      {vp,
       R"({"type":"viewport","center":{"x":0.0,"y":0.0,"z":0.0},"width":0.0,"height":0.0,"viewCenter":{"x":0.0,"y":0.0},"viewHeight":0.0,"id":0,"locked":false,"frozenLayers":[],"clip":42,"on":true})"},
      {doc::Image{},
       R"({"type":"image","insert":{"x":0.0,"y":0.0,"z":0.0},"u":{"x":0.0,"y":0.0,"z":0.0},"v":{"x":0.0,"y":0.0,"z":0.0},"size":{"x":0.0,"y":0.0},"path":"","clipping":false,"display":0,"brightness":50,"contrast":50,"fade":0,"pixelSize":{"x":0.0,"y":0.0},"resolutionUnits":0})"},
      {doc::Unknown{"X", {{1, "a"}}},
       R"({"type":"unknown","dxf_type":"X","tags":[{"code":1,"value":"a"}]})"},
      {doc::Insert{},
       R"({"type":"insert","block":"","insert":{"x":0.0,"y":0.0,"z":0.0},"scale":{"x":1.0,"y":1.0,"z":1.0},"rotation":0.0,"attribs":[],"cols":1,"rows":1,"colSpacing":0.0,"rowSpacing":0.0})"},
      {doc::Attrib{},
       R"({"type":"attDef","tag":"","text":{"insert":{"x":0.0,"y":0.0,"z":0.0},"alignPt":null,"height":0.0,"value":"","rotation":0.0,"widthFactor":1.0,"oblique":0.0,"style":"Standard","halign":"left","valign":"baseline"},"invisible":false,"constant":false,"prompt":""})"},
      {helix,
       R"({"type":"helix","center":{"x":0.0,"y":0.0,"z":0.0},"baseRadius":0.0,"topRadius":0.0,"height":0.0,"turns":0.0,"startAngle":0.0,"ccw":true,"constrain":"turns"})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_of(c.kind), c.text);
    auto tree_text = to_text(entity_kind_to_json(c.kind));
    EXPECT_EQ(tree_text, to_text(*parse(c.text)));
  }
  // The arc's keys in the value rendering.
  std::vector<std::string> keys;
  const Value arc = entity_kind_to_json(doc::Arc{});
  for (const auto& [k, v] : arc.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"center", "end", "radius", "start", "type"}));
}

TEST(EntityJson, RayAndXLineSolidAndTraceDifferOnlyInTag) {
  doc::Ray ray;
  ray.dir = {1, 0, 0};
  doc::XLine xl;
  xl.dir = {1, 0, 0};
  std::string a = text_of(ray), b = text_of(xl);
  EXPECT_EQ(a.substr(a.find(',')), b.substr(b.find(',')));
  EXPECT_TRUE(b.starts_with(R"({"type":"xLine",)"));
  a = text_of(doc::Solid{});
  b = text_of(doc::Trace{});
  EXPECT_EQ(a.substr(a.find(',')), b.substr(b.find(',')));
  EXPECT_TRUE(b.starts_with(R"({"type":"trace","corners":[{"x":0.0)"));
}

TEST(RecordJson, AttributeAndTextForms) {
  doc::Attrib att;
  att.props.color = color::Color::index(1);
  att.modes.lockPosition = true;
  const std::string t = record_text(att);
  EXPECT_NE(t.find(R"("props":{"color":{"kind":"index","value":1}})"), std::string::npos) << t;
  EXPECT_NE(t.find(R"("modes":{"verify":false,"preset":false,"lockPosition":true})"),
            std::string::npos);
  doc::MTextColumns cols;
  cols.type = doc::MTextColumnType::Dynamic;
  EXPECT_EQ(
      record_text(cols),
      R"({"type":"dynamic","count":0,"gutter":0.0,"height":0.0,"autoHeight":false,"flowReversed":false})");
  std::vector<std::string> keys;
  const Value text = to_value(doc::Text{});
  for (const auto& [k, v] : text.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"alignPt", "halign", "height", "insert", "oblique",
                                      "rotation", "style", "valign", "value", "widthFactor"}));
}

TEST(RecordJson, DimensionValues) {
  EXPECT_EQ(record_text(doc::DimKind{}), R"({"linear":{"rotation":0.0}})");
  EXPECT_EQ(record_text(doc::DimKind{doc::DimKind::Aligned{}}), R"("aligned")");
  EXPECT_EQ(record_text(doc::DimAssoc{
                "p13", doc::Handle{1}, {doc::DimSnap::Intersection{doc::Handle{0x2A}}}}),
            R"({"point":"p13","handle":1,"snap":{"intersection":{"other":42}}})");
  doc::DimMarks marks;
  marks.breaks = {{{1, 2, 3}, 0.5, false}};
  EXPECT_EQ(record_text(marks),
            R"({"breaks":[{"at":{"x":1.0,"y":2.0,"z":3.0},"size":0.5,"auto":false}]})");
  doc::DimOverrides o;
  o.emplace("b", doc::JsonValue(nlohmann::ordered_json(1)));
  o.emplace("A", doc::JsonValue(nlohmann::ordered_json(1.0)));
  EXPECT_EQ(record_text(o), R"({"A":1.0,"b":1})");
  doc::DimKind k;
  EXPECT_EQ(read_value(*parse(R"({"linear":7})"), k).error().message,
            "invalid type: integer `7`, expected struct variant");
  EXPECT_EQ(read_value(*parse(R"("sideways")"), k).error().message,
            "unknown variant `sideways`, expected one of `linear`, `aligned`, `angular`, "
            "`angular3P`, `diameter`, "
            "`radius`, `ordinate`, `arcLength`");
}

TEST(RecordJson, SmallRecordsAndMultilineStyle) {
  EXPECT_EQ(record_text(geom::LwVertex{{1, 2}, 0, 0, 0}),
            R"({"p":{"x":1.0,"y":2.0},"bulge":0.0,"start_width":0.0,"end_width":0.0})");
  // The record holds radians; the form gives degrees as pattern files do.
  EXPECT_EQ(record_text(doc::PatternLine{std::numbers::pi / 4, {0, 0}, {0, 3.175}, {}}),
            R"({"angle":45.0,"origin":[0.0,0.0],"delta":[0.0,3.175],"dashes":[]})");
  for (int deg = -360; deg <= 360; ++deg) {
    const doc::PatternLine line{deg * (std::numbers::pi / 180.0), {0, 0}, {0, 1}, {}};
    const Value v = to_value(line);
    EXPECT_EQ(v["angle"].get<double>(), static_cast<double>(deg));
    doc::PatternLine back;
    ASSERT_TRUE(read_value(v, back));
    EXPECT_EQ(back.angle, line.angle) << deg;
  }
  EXPECT_EQ(record_text(doc::AnnoScale{"1:50", 1, 50}),
            R"({"name":"1:50","paperUnits":1.0,"drawingUnits":50.0})");
  EXPECT_EQ(
      record_text(doc::MLineStyle::standard()),
      R"({"name":"STANDARD","description":"","elements":[{"offset":0.5,"color":{"kind":"byLayer"},"linetype":"ByLayer"},{"offset":-0.5,"color":{"kind":"byLayer"},"linetype":"ByLayer"}],"startCaps":{"line":false,"outerArc":false,"innerArcs":false,"angle":1.5707963267948966},"endCaps":{"line":false,"outerArc":false,"innerArcs":false,"angle":1.5707963267948966},"joints":false,"fill":null})");
  doc::TableBreak tb;
  EXPECT_EQ(
      record_text(tb),
      R"({"enabled":false,"direction":"right","repeatTop":false,"repeatBottom":false,"height":0.0,"heights":[],"spacing":0.0,"offsets":[]})");
  EXPECT_EQ(record_text(static_cast<doc::TableBreakDirection>(9)), R"("down")");
  geom::Nurbs n;
  EXPECT_EQ(
      to_text(to_value(n)),
      R"({"closed":false,"control":[],"degree":1,"fit":[],"fit_opts":{"end_tangent":null,"knots":"Chord","start_tangent":null,"tolerance":0.0},"knots":[],"weights":[]})");
  // A null fit_opts reads as the defaults.
  geom::Nurbs back;
  ASSERT_TRUE(read_value(
      *parse(
          R"({"degree":3,"knots":[],"control":[],"weights":[],"fit":[],"closed":false,"fit_opts":null})"),
      back));
  EXPECT_EQ(back.degree, 3u);
}

TEST(EntityJson, ReaderRefusesWhatDoesNotFit) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([1])", "invalid type: sequence, expected internally tagged enum EntityKind"},
      {R"({"a":1})", "missing field `type`"},
      {R"({"type":"Line"})",
       "unknown variant `Line`, expected one of `line`, `point`, `circle`, `arc`, `ellipse`, "
       "`lwPolyline`, "
       "`polyline3d`, `spline`, `helix`, `ray`, `xLine`, `text`, `mText`, `attDef`, `insert`, "
       "`dimension`, `mLine`, "
       "`leader`, `mLeader`, `hatch`, `solid`, `trace`, `face3d`, `region`, `viewport`, `image`, "
       "`wipeout`, `table`, "
       "`tolerance`, `unknown`"},
      {R"({"type":"line","a":{"x":0,"y":0,"z":0}})", "missing field `b`"},
      {R"({"type":"circle","center":{"x":0,"y":0,"z":0},"radius":null})",
       "invalid type: null, expected f64"},
      {R"({"type":"face3d","corners":[],"hidden_edges":0})",
       "invalid length 0, expected an array of length 4"},
      {R"({"type":"face3d","corners":[{"x":0,"y":0,"z":0},{"x":0,"y":0,"z":0},{"x":0,"y":0,"z":0},{"x":0,"y":0,"z":0}],"hidden_edges":256})",
       "invalid value: integer `256`, expected u8"},
      {R"({"type":"text","insert":{"x":0,"y":0,"z":0},"alignPt":null,"height":1,"value":"","rotation":0,"widthFactor":1,"oblique":0,"style":"S","halign":"Left","valign":"top"})",
       "unknown variant `Left`, expected one of `left`, `center`, `right`, `aligned`, `middle`, "
       "`fit`"},
  };
  for (const auto& [text, message] : cases) {
    auto r = entity_kind_from_json(*parse(text));
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_EQ(r.error().message, message);
  }
}

TEST(LineweightJson, FormsAndRefusals) {
  EXPECT_EQ(to_text(lineweight_to_json(doc::Lineweight::mm100(25))), R"({"mm100":25})");
  std::string out;
  TextWriter w(out);
  write_lineweight_json(w, doc::Lineweight::by_block());
  EXPECT_EQ(out, R"("byBlock")");
  const std::pair<const char*, std::optional<doc::Lineweight>> ok[] = {
      {R"({"mm100":25})", doc::Lineweight::mm100(25)},
      {R"({"mm100":0})", doc::Lineweight::mm100(0)},
      {R"({"mm100":65535})", doc::Lineweight::mm100(65535)},
      {R"( "default")", doc::Lineweight::default_width()},
      {R"({"byBlock":null})", doc::Lineweight::by_block()},
  };
  for (const auto& [text, lw] : ok) EXPECT_EQ(lineweight_from_json_text(text).value(), lw) << text;
  const std::pair<const char*, const char*> bad[] = {
      {R"({"mm100":65536})", "invalid value: integer `65536`, expected u16"},
      {R"({"mm100":-1})", "invalid type: integer `-1`, expected u16"},
      {R"({"mm100":2.5})", "invalid type: floating point `2.5`, expected u16"},
      {R"({"mm100":null})", "invalid type: null, expected u16"},
      {R"("Default")",
       "unknown variant `Default`, expected one of `byLayer`, `byBlock`, `default`, `mm100`"},
      {R"("mm100")", "invalid type: unit variant, expected newtype variant"},
      {R"({"byBlock":0})", "invalid type: integer `0`, expected unit"},
      {R"({"mm100":30,"x":1})", "invalid value: map, expected map with a single key"},
      {R"(5)", "invalid type: integer `5`, expected string or map"},
  };
  for (const auto& [text, message] : bad) {
    auto r = lineweight_from_json_text(text);
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_EQ(r.error().message, message);
  }
}

}  // namespace
}  // namespace tessary::json
