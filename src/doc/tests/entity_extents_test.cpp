#include "doc/entity_extents.hpp"
#include "doc/document.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace tessary::doc {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kInf = std::numeric_limits<double>::infinity();

Entity entity(EntityKind kind, std::string layer = "0") {
  EntityProps props;
  props.layer = std::move(layer);
  return Entity{std::move(kind), std::move(props), Handle{0x200}};
}

void expect_box(const geom::Extents& e, double x0, double y0, double x1, double y1,
                double tol = 1e-9) {
  EXPECT_NEAR(e.min.x, x0, tol);
  EXPECT_NEAR(e.min.y, y0, tol);
  EXPECT_NEAR(e.max.x, x1, tol);
  EXPECT_NEAR(e.max.y, y1, tol);
}

Line line(double x0, double y0, double x1, double y1) { return Line{{x0, y0, 0}, {x1, y1, 0}}; }

class Extents : public ::testing::Test {
 protected:
  // A block whose counted children span (x0, y0) to (x1, y1).
  void add_block(const std::string& name, geom::Point3 base, std::vector<Entity> children) {
    Block b = Block::make(name);
    b.base = base;
    for (Entity& e : children) {
      e.handle = Handle{next_handle++};
      b.entities.insert(std::move(e));
    }
    drawing.blocks.emplace(name, std::move(b));
  }
  Insert reference(const std::string& block, geom::Point3 at, double scale, double rotation) {
    Insert ins;
    ins.block = block;
    ins.insert = at;
    ins.scale = {scale, scale, 1};
    ins.rotation = rotation;
    return ins;
  }
  geom::Extents box(EntityKind kind) { return entity_extents(drawing, entity(std::move(kind))); }

  Document drawing;
  uint64_t next_handle = 0x1000;
};

TEST_F(Extents, CurveKinds) {
  Circle c;
  c.center = {1, 1, 0};
  c.radius = -2;
  expect_box(box(c), -1, -1, 3, 3);

  expect_box(box(line(0, 0, 10, 5)), 0, 0, 10, 5);
  // An infinite end stays in the box.
  const auto far = box(line(0, 0, kInf, 1));
  EXPECT_EQ(far.max.x, kInf);

  Ray ray;
  ray.dir = {1, 0, 0};
  EXPECT_FALSE(box(ray).is_valid());
  EXPECT_FALSE(box(XLine{}).is_valid());
  EXPECT_FALSE(box(Unknown{}).is_valid());

  Arc arc;
  arc.radius = 1;
  arc.start = 0;
  arc.end = kPi / 2;
  expect_box(box(arc), 0, 0, 1, 1);

  Helix h;
  h.baseRadius = h.topRadius = 2;
  h.turns = 1;
  h.height = 5;
  expect_box(box(h), -2, -2, 2, 2, 0.05);
}

TEST_F(Extents, PolylineWidths) {
  LwPolyline pl;
  pl.vertices = {geom::LwVertex{{0, 0}}, geom::LwVertex{{10, 0}}};
  pl.const_width = 2;
  expect_box(box(pl), 0, -1, 10, 1);

  // Per-vertex widths taper from 4 to 0.
  pl.const_width = 0;
  pl.vertices[0].start_width = 4;
  expect_box(box(pl), 0, -2, 10, 2);

  // A half circle of radius 5 with width 2: the outer edge reaches radius 6.
  LwPolyline arc;
  arc.vertices = {geom::LwVertex{{-5, 0}, -1.0}, geom::LwVertex{{5, 0}}};
  arc.const_width = 2;
  const auto e = box(arc);
  EXPECT_NEAR(e.max.y, 6.0, 0.01);
  EXPECT_NEAR(e.min.x, -6.0, 0.01);
  // At the ends the width runs along x, so the band hangs no lower than the chord.
  EXPECT_NEAR(e.min.y, 0.0, 0.01);
}

TEST_F(Extents, Texts) {
  Text blank;
  blank.height = 1;
  blank.value = " \\~ ";
  EXPECT_FALSE(box(blank).is_valid());

  Attrib def;
  def.text.height = 1;
  def.text.widthFactor = 1;
  expect_box(box(def), 0, 0, 0.9, 1);

  MText empty;
  empty.height = 1;
  EXPECT_FALSE(box(empty).is_valid());
}

TEST_F(Extents, BlockReferences) {
  add_block("B", {1, 1, 0}, {entity(line(1, 1, 2, 2))});
  expect_box(box(reference("B", {10, 10, 0}, 2, 0)), 10, 10, 12, 12);
  expect_box(box(reference("b", {10, 10, 0}, 2, kPi / 2)), 8, 10, 10, 12);

  add_block("Unit", {0, 0, 0}, {entity(line(0, 0, 1, 1))});
  Insert array = reference("Unit", {0, 0, 0}, 1, 0);
  array.cols = 3;
  array.colSpacing = 10;
  expect_box(box(array), 0, 0, 21, 1);

  // A missing block measures only the visible attributes.
  Insert missing = reference("Nowhere", {0, 0, 0}, 1, 0);
  EXPECT_FALSE(box(missing).is_valid());
  Attrib value;
  value.text.height = 1;
  value.text.widthFactor = 1;
  missing.attribs = {value};
  expect_box(box(missing), 0, 0, 0.9, 1);
  missing.attribs[0].invisible = true;
  EXPECT_FALSE(box(missing).is_valid());
}

TEST_F(Extents, BlockChildrenByLayer) {
  Layer frozen;
  frozen.name = "Frozen";
  frozen.frozen = true;
  Layer off;
  off.name = "Off";
  off.on = false;
  drawing.layers = {frozen, off};
  add_block("L", {0, 0, 0},
            {entity(line(0, 0, 1, 1), "0"), entity(line(0, 0, 50, 50), "FROZEN"),
             entity(line(0, 0, -5, -5), "off"), entity(line(0, 0, 3, 0), "missing"),
             entity(Attrib{}, "0")});
  expect_box(box(reference("L", {0, 0, 0}, 1, 0)), 0, 0, 3, 1);

  Entity hidden = entity(line(0, 0, 9, 9));
  hidden.props.visible = false;
  EXPECT_FALSE(block_child_visible(drawing, hidden));
  EXPECT_TRUE(block_child_visible(drawing, entity(line(0, 0, 1, 1), "missing")));
  // The entity measured directly is not filtered.
  expect_box(entity_extents(drawing, entity(line(0, 0, 50, 50), "Frozen")), 0, 0, 50, 50);
}

TEST_F(Extents, SelfReferenceStopsAtDepthLimit) {
  add_block("Loop", {0, 0, 0},
            {entity(line(0, 0, 1, 1)), entity(reference("Loop", {1, 0, 0}, 1, 0))});
  const auto e = box(reference("Loop", {0, 0, 0}, 1, 0));
  ASSERT_TRUE(e.is_valid());
  expect_box(e, 0, 0, 16, 1);
}

TEST_F(Extents, DimensionPadding) {
  Dimension d;
  d.style = "Missing";
  d.defpt = {0, 0, 0};
  d.p13 = {10, 0, 0};
  d.p14 = {10, 5, 0};
  drawing.header.set("DIMSCALE", HeaderValue::real(2.0));
  expect_box(box(d), -0.9, -0.9, 10.9, 5.9);
  drawing.header.set("DIMSCALE", HeaderValue::text("junk"));
  expect_box(box(d), -0.45, -0.45, 10.45, 5.45);

  // The dimension's block is in drawing coordinates.
  add_block("*D1", {5, 5, 0}, {entity(line(20, 20, 21, 21))});
  d.block = "*D1";
  expect_box(box(d), -0.45, -0.45, 21, 21);
}

TEST_F(Extents, DimensionBlocksNamingTheirOwnBlockMeasureOncePerDepth) {
  // Six dimensions in a block, each naming that block: without measuring
  // each (block, depth) once, the walk would take six to the sixteenth steps.
  std::vector<Entity> children{entity(line(0, 0, 3, 4))};
  for (int i = 0; i < 6; ++i) {
    Dimension d;
    d.style = "Missing";
    d.defpt = {0, 0, 0};
    d.p13 = {1, 0, 0};
    d.p14 = {1, 1, 0};
    d.block = "*D";
    children.push_back(entity(d));
  }
  add_block("*D", {0, 0, 0}, std::move(children));
  Dimension top;
  top.style = "Missing";
  top.p13 = {1, 0, 0};
  top.p14 = {1, 1, 0};
  top.block = "*D";
  expect_box(box(top), -0.45, -0.45, 3, 4);
  // Reached through a block reference, the same block gives the same box.
  expect_box(box(reference("*D", {10, 0, 0}, 1, 0)), 9.55, -0.45, 13, 4);
}

TEST_F(Extents, TablesAndImages) {
  Table t;
  t.colWidths = {5, 5};
  t.rowHeights = {1, 1};
  expect_box(box(t), 0, -2, 10, 0);

  Image im;
  im.insert = {1, 1, 0};
  im.u = {0.5, 0, 0};
  im.v = {0, 0.25, 0};
  im.size = {4, 8};
  expect_box(box(im), 1, 1, 3, 3);
}

TEST_F(Extents, MultileaderAndTolerance) {
  MLeader m;
  m.leaders = {{{0, 0, 0}, {4, 2, 0}}};
  m.landing = {5, 2, 0};
  m.text = MText{};
  m.text->insert = {6, 2, 0};
  expect_box(box(m), 0, 0, 6, 2);

  Tolerance t;
  t.insert = {0, 0, 0};
  t.text = "{\\Fgdt;j}";
  // Standard style: text height 0.18, so one symbol cell is 0.36 square.
  expect_box(box(t), 0, -0.18, 0.36, 0.18);
  t.text = "";
  expect_box(box(t), 0, 0, 0, 0);
}

TEST_F(Extents, AnnotationScaleHidesOrScales) {
  drawing.anno_scales = {AnnoScale{"1:1", 1, 1}, AnnoScale{"1:2", 1, 2}};
  drawing.header.set("CANNOSCALE", HeaderValue::text("1:1"));
  Text t;
  t.height = 1;
  t.value = "abc";
  Entity annotative = entity(t);
  annotative.props.annoScales = {AnnoScale{"1:2", 1, 2}};

  drawing.header.set("ANNOALLVISIBLE", HeaderValue::integer(0));
  EXPECT_FALSE(entity_extents(drawing, annotative).is_valid());

  // Shown at its own first scale: the text is measured twice as high.
  drawing.header.set("ANNOALLVISIBLE", HeaderValue::integer(1));
  expect_box(entity_extents(drawing, annotative), 0, 0, 5.4, 2);

  drawing.header.set("CANNOSCALE", HeaderValue::text("1:2"));
  expect_box(entity_extents(drawing, annotative), 0, 0, 5.4, 2);
  // Not annotative: measured as stored.
  expect_box(entity_extents(drawing, entity(t)), 0, 0, 2.7, 1);
}

TEST_F(Extents, DimensionStyleAndOverrides) {
  DimStyle style = DimStyle::standard();
  style.name = "Big";
  style.scale = 0;
  style.textHeight = 1;
  drawing.dim_styles = {style};
  drawing.header.set("DIMSCALE", HeaderValue::integer(2));
  Dimension d;
  d.style = "big";
  d.kind = {DimKind::Radius{}};
  d.defpt = {0, 0, 0};
  d.p15 = {1, 0, 0};
  d.p13 = {99, 99, 0};  // not a point of a radius dimension
  expect_box(box(d), -5, -5, 6, 5);
  d.overrides["scale"] = JsonValue(nlohmann::ordered_json(0.5));
  expect_box(box(d), -1.25, -1.25, 2.25, 1.25);
  // A variable name and a text value work too; a later key in key order wins.
  d.overrides["DIMSCALE"] = JsonValue(nlohmann::ordered_json(" 0.25 "));
  expect_box(box(d), -1.25, -1.25, 2.25, 1.25);
  d.overrides.erase("scale");
  expect_box(box(d), -0.625, -0.625, 1.625, 0.625);
  // A negative height is refused and the style's height stays.
  d.overrides["textHeight"] = JsonValue(nlohmann::ordered_json(-4));
  expect_box(box(d), -0.625, -0.625, 1.625, 0.625);
}

template <std::size_t... I>
std::vector<EntityKind> every_default_kind(std::index_sequence<I...>) {
  return {EntityKind{std::in_place_index<I>}...};
}

TEST_F(Extents, EveryKindMeasuresWithoutFailing) {
  for (const EntityKind& kind : every_default_kind(std::make_index_sequence<ENTITY_KIND_COUNT>{})) {
    const auto e = box(kind);
    if (e.is_valid()) {
      EXPECT_LE(e.min.x, e.max.x);
    }
  }
}

TEST_F(Extents, NonFiniteRecordsNeverFail) {
  const double nan = std::nan("");
  LwPolyline pl;
  pl.vertices = {geom::LwVertex{{0, 0}, nan, nan, kInf}, geom::LwVertex{{nan, 1}, kInf, 1, 1},
                 geom::LwVertex{{2, 2}, 1.0, 1, nan}};
  pl.closed = true;
  pl.const_width = nan;
  Insert ins = reference("Nowhere", {nan, kInf, 0}, nan, nan);
  ins.cols = 4000000000u;
  ins.colSpacing = kInf;
  Text text;
  text.height = kInf;
  text.value = "x";
  MText mt;
  mt.height = nan;
  mt.width = kInf;
  mt.contents = "a\\Pb";
  mt.columns = MTextColumns{};
  mt.columns->heights = {nan};
  Dimension dim;
  dim.defpt = {nan, nan, nan};
  dim.userTextPos = true;
  dim.textMid = {kInf, 0, 0};
  Table table;
  table.colWidths = {nan, kInf};
  table.rowHeights = {-kInf};
  Helix helix;
  helix.turns = nan;
  helix.baseRadius = kInf;
  MLine ml;
  ml.vertices = {MLineVertex{{0, 0}, {}}, MLineVertex{{kInf, 0}, {}}};
  ml.scale = nan;
  Region region;
  region.loops = {HatchLoop{{geom::LwVertex{{nan, 0}}, geom::LwVertex{{1, 1}}}, true, {}}};
  Tolerance tol;
  tol.insert = {nan, 0, 0};
  tol.dir = {nan, 0, 0};
  tol.text = "abc";
  Image image;
  image.size = {kInf, nan};
  geom::Nurbs empty_spline;
  empty_spline.fit = {{0, 0}, {1, 1}};
  for (const EntityKind& kind :
       {EntityKind{pl}, EntityKind{ins}, EntityKind{text}, EntityKind{mt}, EntityKind{dim},
        EntityKind{table}, EntityKind{helix}, EntityKind{ml}, EntityKind{region}, EntityKind{tol},
        EntityKind{image}, EntityKind{empty_spline}, EntityKind{line(nan, 0, 1, 1)}}) {
    const auto e = box(kind);
    EXPECT_FALSE(std::isnan(e.min.x) && e.is_valid());
  }
  // A spline with fit points but no control points measures as empty.
  EXPECT_FALSE(box(empty_spline).is_valid());
}

}  // namespace
}  // namespace tessary::doc
