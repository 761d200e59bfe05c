// Text in the scene: styles, fonts, filled and outlined glyphs, glyph
// records for real text, colour runs and linetype texts.

#include <gtest/gtest.h>

#include <filesystem>

#include "io/scene/glyph_outline_cache.hpp"
#include "io/scene/text_graphics.hpp"
#include "test_scene.hpp"

namespace tessary::io {
namespace {

using geom::Vec2;
using testing::add;
using testing::build_model;

bool have_dejavu() {
  return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

doc::Document with_styles() {
  doc::Document d = doc::new_document();
  doc::TextStyle sans = doc::TextStyle::standard();
  sans.name = "Sans";
  sans.font = "DejaVuSans.ttf";
  d.text_styles.push_back(sans);
  doc::TextStyle missing = sans;
  missing.name = "Missing";
  missing.font = "No Such Font Anywhere";
  d.text_styles.push_back(missing);
  return d;
}

doc::Text text(std::string value, std::string style = "Standard") {
  doc::Text t;
  t.value = std::move(value);
  t.height = 2.5;
  t.style = std::move(style);
  return t;
}

std::size_t count_kind(const Scene& s, PrimitiveKind kind) {
  std::size_t n = 0;
  for (const auto& p : s.primitives) n += p.kind == kind;
  return n;
}

TEST(TextScene, StrokeFontTextIsStrokesOnlyAndSkippedWhenTextIsOff) {
  doc::Document d = with_styles();
  add(d, text("AB", "Missing"));
  const Scene scene = build_model(d);
  EXPECT_GT(scene.primitives.size(), 0u);
  EXPECT_EQ(count_kind(scene, PrimitiveKind::Stroke), scene.primitives.size());
  SceneOptions no_text;
  no_text.text_elements = false;
  EXPECT_TRUE(build_model(d, no_text).primitives.empty());
}

TEST(TextScene, AttributeDefinitionsShowTheirTagEvenWithTextOff) {
  doc::Document d = doc::new_document();
  doc::Attrib def;
  def.tag = "TAG";
  def.text = text("value");
  add(d, def);
  SceneOptions no_text;
  no_text.text_elements = false;
  EXPECT_FALSE(build_model(d, no_text).primitives.empty());
}

TEST(TextScene, TrueTypeTextFillsUnlessTextfillIsZero) {
  if (!have_dejavu()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  doc::Document d = with_styles();
  add(d, text("HI", "sans"));  // the style name in another case
  const Scene filled = build_model(d);
  EXPECT_EQ(count_kind(filled, PrimitiveKind::Fill), 2u);
  d.header.set("TEXTFILL", doc::HeaderValue::text("x"));
  EXPECT_EQ(count_kind(build_model(d), PrimitiveKind::Fill), 2u);
  d.header.set("TEXTFILL", doc::HeaderValue::integer(0));
  const Scene outlined = build_model(d);
  EXPECT_EQ(count_kind(outlined, PrimitiveKind::Fill), 0u);
  EXPECT_EQ(count_kind(outlined, PrimitiveKind::Stroke), 2u);  // one contour each
  d.header.set("TEXTFILL", doc::HeaderValue::integer(1));
  SceneOptions no_fills;
  no_fills.draw_fills = false;
  EXPECT_EQ(count_kind(build_model(d, no_fills), PrimitiveKind::Fill), 0u);
}

TEST(TextScene, BuildsThatKeepLayersRecordOneGlyphPerFilledGlyph) {
  if (!have_dejavu()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  doc::Document d = with_styles();
  add(d, text("Hi", "Sans"));
  const Scene scene = build_plot_scene(d, std::nullopt, {}, true);
  ASSERT_EQ(scene.glyphs.size(), 2u);
  for (const SceneGlyph& g : scene.glyphs) {
    ASSERT_LT(g.fill_primitive, scene.primitives.size());
    const ScenePrimitive& fill = scene.primitives[g.fill_primitive];
    EXPECT_EQ(fill.kind, PrimitiveKind::Fill);
    EXPECT_EQ(g.fill_point_count, fill.count);
    EXPECT_LE(g.fill_min.x, g.fill_max.x);
  }
  EXPECT_EQ(scene.glyphs[0].code_point, U'H');
  EXPECT_NEAR(scene.glyphs[1].origin.y, 0.0, 1e-12);
  EXPECT_TRUE(build_model(d).glyphs.empty());
}

TEST(TextScene, MultilineRunColoursAndContrast) {
  doc::Document d = doc::new_document();
  doc::MText mtext;
  mtext.height = 1;
  mtext.contents = "a{\\C7;b}{\\c255;c}";
  doc::EntityProps props;
  props.color = color::Color::index(1);
  add(d, mtext, props);
  const Scene scene = build_model(d);
  ASSERT_FALSE(scene.primitives.empty());
  EXPECT_EQ(scene.primitives.front().color, color::index_palette()[1]);
  EXPECT_FALSE(scene.primitives.front().contrast);
  bool contrast = false;
  bool blue = false;
  for (const auto& p : scene.primitives) {
    contrast = contrast || p.contrast;
    blue = blue || (p.color == color::Rgb{0, 0, 255} && !p.contrast);
  }
  EXPECT_TRUE(contrast);
  EXPECT_TRUE(blue);
}

TEST(TextScene, BackwardsStylesMirrorSingleLineText) {
  doc::Document d = doc::new_document();
  d.text_styles.front().backwards = true;
  add(d, text("ABC"));
  const Scene scene = build_model(d);
  EXPECT_LT(scene.bounds[0], -1.0);
  EXPECT_LE(scene.bounds[2], 1e-12);
}

TEST(TextScene, LinetypeTextsRepeatAlongThePolyline) {
  doc::Document d = doc::new_document();
  doc::LinetypeElement label = doc::LinetypeElement::dash(0);
  label.text = "X";
  doc::Linetype t{
      "LABEL", "", {doc::LinetypeElement::dash(0.5), doc::LinetypeElement::dash(-0.25), label}};
  const std::vector<Vec2> polyline{{0, 0}, {3, 0}};
  const auto placed = linetype_text_elements(d, polyline, t, 1.0, 0.0);
  ASSERT_EQ(placed.size(), 4u);  // at 0.75, 1.5, 2.25 and 3.0
  double first_x = 1e300;
  for (const auto& s : placed[0].strokes) {
    for (const auto& p : s) first_x = std::min(first_x, p.x);
  }
  EXPECT_NEAR(first_x, 0.75, 1e-12);
  const std::vector<Vec2> far{{0, 0}, {1e5, 0}};
  EXPECT_TRUE(linetype_text_elements(d, far, t, 1.0, 0.0).empty());
  // A vertical polyline turns the text unless its rotation is absolute.
  const std::vector<Vec2> up{{0, 0}, {0, 1}};
  const auto turned = linetype_text_elements(d, up, t, 1.0, 0.0);
  ASSERT_FALSE(turned.empty());
  // The X's first stroke runs from its top left to its bottom right: turned a
  // quarter, the bottom right lies on the line.
  EXPECT_NEAR(turned[0].strokes[0][1].x, 0.0, 1e-12);
  EXPECT_NEAR(turned[0].strokes[0][0].x, -1.0, 1e-12);
}

TEST(GlyphFills, DetailFollowsTheOutputSize) {
  const std::array<double, 4> unit{1, 0, 0, 0};  // Frobenius norm 1
  using K = GlyphDetail::Kind;
  EXPECT_EQ(glyph_detail(unit, 0).kind, K::Full);                    // builds that keep layers
  EXPECT_EQ(glyph_detail(unit, 0.25), (GlyphDetail{K::Level, -4}));  // t = 0.0625
  EXPECT_EQ(glyph_detail(unit, 0.2496).kind, K::Full);               // t = 0.0624
  EXPECT_EQ(glyph_detail(unit, 499), (GlyphDetail{K::Level, 6}));
  EXPECT_EQ(glyph_detail(unit, 500).kind, K::Box);  // the em is one pixel
  EXPECT_EQ(glyph_detail({NAN, 0, 0, 0}, 1).kind, K::Full);
}

TEST(GlyphFills, SimplificationKeepsShortResults) {
  // Five points, nearly on one line: would drop to 3, so all stay.
  const std::vector<Vec2> thin{{0, 0}, {1, 0.001}, {2, 0}, {1, -0.001}, {0, 0}};
  EXPECT_EQ(simplify_contour(thin, 1.0), thin);
  const std::vector<Vec2> square{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
  EXPECT_EQ(simplify_contour(square, 0.1).size(), 5u);
}

TEST(GlyphFills, OverlappingContoursLeaveAHole) {
  std::vector<Vec2> triangles;
  const std::vector<fonts::Contour> two{{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}},
                                        {{2, 0}, {6, 0}, {6, 4}, {2, 4}, {2, 0}}};
  ASSERT_TRUE(tessellate_even_odd(two, triangles));
  double area = 0;
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    area +=
        std::fabs(geom::cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i])) /
        2;
  }
  EXPECT_NEAR(area, 16.0, 1e-9);
}

TEST(GlyphFills, CacheEntriesAreSharedAndBounded) {
  if (!have_dejavu()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  GlyphOutlineCache::clear();
  doc::Document d = with_styles();
  add(d, text("HHH", "Sans"));
  const Scene scene = build_model(d);
  EXPECT_EQ(GlyphOutlineCache::size(), 1u);
  EXPECT_GT(GlyphOutlineCache::bytes(), 96u);
  EXPECT_EQ(count_kind(scene, PrimitiveKind::Fill), 3u);
}

}  // namespace
}  // namespace tessary::io
