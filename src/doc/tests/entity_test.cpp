#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "doc/entity.hpp"

using namespace tessary::doc;
using tessary::color::Color;
using tessary::geom::Point3;
using tessary::geom::Vec2;

TEST(EntityProps, NewEntityDefaults) {
  const EntityProps p;
  EXPECT_EQ(p.layer, "0");
  EXPECT_EQ(p.color, Color::by_layer());
  EXPECT_EQ(p.linetype, "ByLayer");
  EXPECT_EQ(p.lineweight, Lineweight::by_layer());
  EXPECT_EQ(p.ltscale, 1.0);
  EXPECT_EQ(p.transparency, Transparency::by_layer());
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.thickness, 0.0);
  EXPECT_EQ(p.extrusion, (Point3{0, 0, 1}));
  EXPECT_EQ(p.plotStyle, "ByLayer");
  EXPECT_TRUE(p.annoScales.empty());
  EXPECT_TRUE(p.xdata.empty());
  EXPECT_EQ(static_cast<int>(Lineweight::mm100(25).kind()), 3);
  EXPECT_EQ(static_cast<int>(Transparency::percent(40).kind()), 2);
}

TEST(EntityKind, NumbersNamesAndTags) {
  struct Case {
    EntityKind kind;
    int number;
    const char* display;
    const char* json;
  };
  const Case cases[] = {
      {Line{}, 0, "Line", "line"},
      {Point{}, 1, "Point", "point"},
      {Circle{}, 2, "Circle", "circle"},
      {Arc{}, 3, "Arc", "arc"},
      {Ellipse{}, 4, "Ellipse", "ellipse"},
      {LwPolyline{}, 5, "Polyline", "lwPolyline"},
      {Polyline3d{}, 6, "3D Polyline", "polyline3d"},
      {tessary::geom::Nurbs{}, 7, "Spline", "spline"},
      {Helix{}, 8, "Helix", "helix"},
      {Ray{}, 9, "Ray", "ray"},
      {XLine{}, 10, "Xline", "xLine"},
      {Text{}, 11, "Text", "text"},
      {MText{}, 12, "MText", "mText"},
      {Attrib{}, 13, "Attribute Definition", "attDef"},
      {Insert{}, 14, "Block Reference", "insert"},
      {Dimension{}, 15, "Dimension", "dimension"},
      {MLine{}, 16, "MLine", "mLine"},
      {Leader{}, 17, "Leader", "leader"},
      {MLeader{}, 18, "Multileader", "mLeader"},
      {Hatch{}, 19, "Hatch", "hatch"},
      {Solid{}, 20, "2D Solid", "solid"},
      {Trace{}, 21, "Trace", "trace"},
      {Face3d{}, 22, "3D Face", "face3d"},
      {Region{}, 23, "Region", "region"},
      {Viewport{}, 24, "Viewport", "viewport"},
      {Image{}, 25, "Raster Image", "image"},
      {Wipeout{}, 26, "Wipeout", "wipeout"},
      {Table{}, 27, "Table", "table"},
      {Tolerance{}, 28, "Tolerance", "tolerance"},
      {Unknown{}, 29, "Proxy", "unknown"},
  };
  for (const auto& c : cases) {
    const Entity e{c.kind, {}, {}};
    EXPECT_EQ(static_cast<int>(e.kind_id()), c.number) << c.display;
    EXPECT_EQ(e.display_name(), c.display);
    EXPECT_EQ(e.json_type(), c.json);
  }
}

TEST(EntityKind, SharedRecordsStillTellKindsApart) {
  // Ray and XLine carry the same record, as do Solid and Trace.
  const RayLine line{{1, 2, 3}, {0, 1, 0}};
  const Entity ray{Ray{line}, {}, {}};
  const Entity xline{XLine{line}, {}, {}};
  EXPECT_EQ(ray.kind_id(), EntityKindId::Ray);
  EXPECT_EQ(xline.kind_id(), EntityKindId::XLine);
  const RayLine& a = get<Ray>(ray.kind);
  const RayLine& b = get<XLine>(xline.kind);
  EXPECT_EQ(a, b);
  EXPECT_NE(ray, xline);

  const Solid quad{{Point3{0, 0, 0}, Point3{1, 0, 0}, Point3{0, 1, 0}, Point3{1, 1, 0}}};
  const Entity trace{Trace{quad}, {}, {}};
  EXPECT_EQ(trace.kind_id(), EntityKindId::Trace);
  EXPECT_EQ(static_cast<const Solid&>(get<Trace>(trace.kind)), quad);
}

namespace {

Entity rich_insert() {
  Insert ins;
  ins.block = "DOOR";
  ins.insert = {1, 2, 0};
  Attrib a;
  a.tag = "NO";
  a.text.value = "12";
  a.multiline = AttribMultiline{MText{}, "r"};
  a.multiline->mtext.contents = "old";
  ins.attribs.push_back(a);
  Entity e{ins, {}, Handle{0x2A}};
  e.props.layer = "Doors";
  e.props.annoScales.push_back(AnnoScale{"1:50", 1, 50});
  e.props.xdata.push_back(XDataItem{1001, "APP"});
  return e;
}

}  // namespace

TEST(Entity, DeepCloneOwnsItsStorage) {
  Hatch h;
  h.loops.push_back(HatchLoop{{{Vec2{0, 0}}, {Vec2{1, 0}}, {Vec2{1, 1}}}, true, {Handle{7}}});
  Dimension d;
  d.overrides.emplace("DIMSCALE", JsonValue(nlohmann::ordered_json(2.0)));
  const std::vector<Entity> source{rich_insert(), Entity{h, {}, Handle{0x2B}},
                                   Entity{d, {}, Handle{0x2C}}};

  std::vector<Entity> copy = Entity::deep_clone(source);
  ASSERT_EQ(copy, source);
  EXPECT_EQ(copy[0].handle, Handle{0x2A});

  get<Insert>(copy[0].kind).attribs[0].text.value = "13";
  get<Insert>(copy[0].kind).attribs[0].multiline->mtext.contents = "new";
  copy[0].props.annoScales[0].name = "1:1";
  copy[0].props.xdata.clear();
  get<Hatch>(copy[1].kind).loops[0].vertices[0].p.x = 9;
  get<Hatch>(copy[1].kind).loops[0].sources.clear();
  get<Dimension>(copy[2].kind).overrides["DIMSCALE"] = JsonValue(nlohmann::ordered_json(3.0));

  const auto& src_ins = get<Insert>(source[0].kind);
  EXPECT_EQ(src_ins.attribs[0].text.value, "12");
  EXPECT_EQ(src_ins.attribs[0].multiline->mtext.contents, "old");
  EXPECT_EQ(source[0].props.annoScales[0].name, "1:50");
  EXPECT_EQ(source[0].props.xdata.size(), 1u);
  EXPECT_EQ(get<Hatch>(source[1].kind).loops[0].vertices[0].p.x, 0);
  EXPECT_EQ(get<Hatch>(source[1].kind).loops[0].sources.size(), 1u);
  EXPECT_EQ(get<Dimension>(source[2].kind).overrides.at("DIMSCALE").get(), 2.0);
}

TEST(Attrib, MultilineTextKeepsFormattingUntilTheValueChanges) {
  Attrib a;
  a.text.value = "A-1\nB";
  EXPECT_FALSE(a.multiline_text().has_value());
  a.multiline = AttribMultiline{};
  a.multiline->mtext.contents = "{\\fArial|b1;A-1}\\PB";
  a.multiline->mtext.height = 2.5;
  a.multiline->readAs = "A-1\nB";

  // Unchanged value: the stored, formatted contents stand.
  auto m = a.multiline_text();
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->contents, "{\\fArial|b1;A-1}\\PB");
  EXPECT_EQ(m->height, 2.5);

  // Changed value: contents rebuilt from it, escaped, other fields kept.
  a.text.value = "{B}\\12\r\nC";
  m = a.multiline_text();
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->contents, "\\{B\\}\\\\12\\PC");
  EXPECT_EQ(m->height, 2.5);
  EXPECT_EQ(a.multiline->mtext.contents,
            "{\\fArial|b1;A-1}\\PB");  // the record itself is untouched
}

TEST(Handle, ParseHex) {
  struct Case {
    const char* text;
    std::optional<uint64_t> value;
  };
  const Case cases[] = {
      {"100", 256},
      {" +2a\t", 42},
      {"FFFFFFFFFFFFFFFF", UINT64_MAX},
      {"0000000000000000001F", 31},  // leading zeros beyond 16 digits
      {"10000000000000000", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"-1", std::nullopt},
      {"0x10", std::nullopt},
      {"1 0", std::nullopt},
      {"g", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto h = Handle::parse_hex(c.text);
    if (c.value) {
      ASSERT_TRUE(h.has_value()) << c.text;
      EXPECT_EQ(h->value, *c.value) << c.text;
    } else {
      EXPECT_FALSE(h.has_value()) << c.text;
    }
  }
  EXPECT_EQ(Handle{256}.to_hex(), "100");
  EXPECT_EQ(Handle{0xABC}.to_hex(), "ABC");
}

TEST(Entity, SmallKindsCostWhatTheyNeed) {
  // A line must not pay for the largest record: large kinds sit behind their
  // own allocation and the shared properties are pointer-sized where they can be.
  static_assert(sizeof(Line) <= KIND_INLINE_LIMIT);
  static_assert(sizeof(Entity) <= 160);
  static_assert(sizeof(EntityProps) <= 96);
}

TEST(Entity, BoxedRecordsCopyDeepAndReadThroughTheKind) {
  Dimension d;
  d.style = "ISO-25";
  Entity a{d, EntityProps{}, Handle{0x10}};
  Entity b = a;
  get<Dimension>(b.kind).style = "Standard";
  EXPECT_EQ(get<Dimension>(a.kind).style, "ISO-25");
  EXPECT_NE(a, b);
  EXPECT_TRUE(holds_alternative<Dimension>(b.kind));
  EXPECT_EQ(get_if<Line>(&b.kind), nullptr);
  const std::string seen = visit(
      [](const auto& record) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(record)>, Dimension>)
          return record.style;
        else
          return "other";
      },
      b.kind);
  EXPECT_EQ(seen, "Standard");

  Entity moved = std::move(b);
  EXPECT_EQ(get<Dimension>(moved.kind).style, "Standard");
  EXPECT_THROW(get<Text>(moved.kind), std::bad_variant_access);
}

TEST(EntityProps, NamesAreSharedAndListsStayEmptyUntilUsed) {
  EntityProps a;
  a.layer = std::string("Walls");
  EntityProps b = a;
  EXPECT_TRUE(b.layer.shares_with(a.layer));
  b.layer = "Doors";
  EXPECT_EQ(a.layer, "Walls");
  EXPECT_EQ(b.layer, std::string_view("Doors"));
  EXPECT_EQ(EntityProps{}.layer, SharedString("0"));

  b.xdata.push_back(XDataItem{1000, "x"});
  EXPECT_EQ(a.xdata.size(), 0u);
  EXPECT_EQ(b.xdata.size(), 1u);
  EntityProps c = b;
  c.xdata[0].value = "y";
  EXPECT_EQ(b.xdata[0].value, "x");
  c.xdata.clear();
  EXPECT_TRUE(c.xdata.empty());
  EXPECT_NE(b, c);
}
