// Entity appearance: colour, lineweight, linetype, visibility and the plot
// style mapping of primitives.

#include <gtest/gtest.h>

#include "io/scene/draw_state.hpp"
#include "io/scene/emit.hpp"
#include "io/scene/entity_style.hpp"
#include "test_scene.hpp"

namespace tessary::io {
namespace {

using testing::add;
using testing::build_model;
using testing::line;

struct StyleProbe {
  doc::Document drawing = doc::new_document();
  SceneContext context;
  SceneBuilder builder;

  StyleProbe() { builder.context = &context; }
  // A fresh builder each time: it remembers look-ups and header values.
  EntityStyle resolve(const doc::EntityProps& props, DrawState state) {
    const bool keep_layers = builder.keep_layers;
    builder = SceneBuilder{};
    builder.context = &context;
    builder.keep_layers = keep_layers;
    state.document = &drawing;
    return resolve_entity_style(builder, state, props);
  }
  EntityStyle resolve(const doc::EntityProps& props) {
    return resolve(props, DrawState::top_level(drawing, 1));
  }
};

TEST(EntityStyle, DefaultLineweightFromLwdefault) {
  struct Case {
    std::optional<std::int64_t> lwdefault;
    float mm;
  } cases[] = {{212, 0.25f}, {-1, 0.25f}, {0, 0.0f}, {211, 2.11f}, {std::nullopt, 0.25f}};
  for (const auto& c : cases) {
    StyleProbe probe;
    if (c.lwdefault) probe.drawing.header.set("LWDEFAULT", doc::HeaderValue::integer(*c.lwdefault));
    doc::EntityProps props;
    props.lineweight = doc::Lineweight::default_width();
    EXPECT_FLOAT_EQ(probe.resolve(props).lineweight_mm, c.mm);
  }
}

TEST(EntityStyle, MissingLayersAndTopLevelByBlockStandOut) {
  StyleProbe probe;
  const EntityStyle missing = probe.resolve(testing::on_layer("Nowhere"));
  EXPECT_TRUE(missing.visible);
  EXPECT_TRUE(missing.colour.contrast);
  EXPECT_EQ(missing.colour.index, 7);
  EXPECT_FLOAT_EQ(missing.lineweight_mm, 0.25f);
  doc::EntityProps by_block;
  by_block.color = color::Color::by_block();
  DrawState inherits = DrawState::top_level(probe.drawing, 1);
  inherits.inherited_colour = color::Color::by_layer();
  const EntityStyle top = probe.resolve(by_block, inherits);
  EXPECT_TRUE(top.colour.contrast);
  EXPECT_EQ(top.colour.index, 7);
}

TEST(EntityStyle, LayerZeroInsideABlockTakesTheReferencesLayer) {
  StyleProbe probe;
  probe.drawing.ensure_layer("Walls");
  doc::Layer& walls = probe.drawing.layers.back();
  walls.color = color::Color::index(3);
  walls.lineweight = doc::Lineweight::mm100(50);
  walls.linetype = "DASHED";
  probe.drawing.linetypes.push_back(doc::Linetype{"Dashed", "", {doc::LinetypeElement::dash(1)}});
  const doc::EntityProps member;  // layer "0", all ByLayer
  const EntityStyle top = probe.resolve(member);
  EXPECT_EQ(top.colour.index, 7);
  EXPECT_EQ(top.linetype, nullptr);
  DrawState inside = DrawState::top_level(probe.drawing, 1);
  inside.inherited_layer = "Walls";
  const EntityStyle in_block = probe.resolve(member, inside);
  EXPECT_EQ(in_block.colour.index, 3);
  EXPECT_EQ(in_block.colour.rgb, color::index_palette()[3]);
  EXPECT_FLOAT_EQ(in_block.lineweight_mm, 0.5f);
  ASSERT_NE(in_block.linetype, nullptr);
  EXPECT_EQ(in_block.linetype->name, "Dashed");
}

TEST(EntityStyle, VisibilityByLayerStatePlottabilityAndViewportFreezes) {
  StyleProbe probe;
  probe.drawing.ensure_layer("Off");
  probe.drawing.layers.back().on = false;
  EXPECT_FALSE(probe.resolve(testing::on_layer("off")).visible);
  // Defpoints does not plot: shown on the canvas, hidden when layers are kept.
  EXPECT_TRUE(probe.resolve(testing::on_layer("Defpoints")).visible);
  probe.builder.keep_layers = true;
  EXPECT_FALSE(probe.resolve(testing::on_layer("Defpoints")).visible);
  probe.builder.keep_layers = false;
  const std::vector<std::string> frozen{"WALLS"};
  DrawState in_viewport = DrawState::for_viewport(probe.drawing, {}, 1.0, frozen, {});
  EXPECT_FALSE(probe.resolve(testing::on_layer("walls"), in_viewport).visible);
  doc::EntityProps invisible;
  invisible.visible = false;
  EXPECT_FALSE(probe.resolve(invisible).visible);
}

TEST(EntityStyle, ByLayerLinetypeInAnyCaseAndContinuousLayers) {
  StyleProbe probe;
  probe.drawing.linetypes.push_back(doc::Linetype{"HIDDEN", "", {doc::LinetypeElement::dash(1)}});
  doc::EntityProps props;
  props.linetype = "BYLAYER";
  EXPECT_EQ(probe.resolve(props).linetype, nullptr);  // layer 0 is Continuous
  props.linetype = "hidden";
  props.ltscale = 2;
  probe.drawing.header.set("LTSCALE", doc::HeaderValue::text("3"));
  const EntityStyle style = probe.resolve(props);
  ASSERT_NE(style.linetype, nullptr);
  EXPECT_DOUBLE_EQ(style.linetype_scale, 6.0);
}

// A colour-dependent table whose style for one index colour is given.
ResolvedPlotStyles colour_table(std::uint8_t index, doc::PlotStyle style) {
  auto table = std::make_shared<doc::PlotStyleTable>();
  table->kind = doc::PlotStyleKind::colorDependent;
  for (int i = 1; i <= 255; ++i)
    table->styles.push_back(doc::PlotStyle::make("Color_" + std::to_string(i)));
  table->styles[index - 1u] = std::move(style);
  return ResolvedPlotStyles{table, std::vector<StyleLinetype>(255, StyleLinetypeObject{})};
}

TEST(PlotStyles, ScreeningBlackGivesGrey) {
  doc::PlotStyle screened = doc::PlotStyle::make("Color_7");
  screened.screening = 50;
  const ResolvedPlotStyles table = colour_table(7, screened);
  const auto [colour, width] =
      apply_plot_style(&table, index_colour_word(7), std::nullopt, false, 0.3f);
  EXPECT_EQ(colour.rgb, (color::Rgb{128, 128, 128}));
  EXPECT_FALSE(colour.contrast);
  EXPECT_FLOAT_EQ(width, 0.3f);
}

TEST(PlotStyles, FullScreeningKeepsTheColourButTakesTheLineweight) {
  doc::PlotStyle plain = doc::PlotStyle::make("Color_7");
  plain.lineweight = 250;
  const ResolvedPlotStyles table = colour_table(7, plain);
  const auto [colour, width] =
      apply_plot_style(&table, index_colour_word(7), std::nullopt, true, 0);
  EXPECT_TRUE(colour.contrast);
  EXPECT_FLOAT_EQ(width, 2.11f);
}

TEST(PlotStyles, TrueColoursUseTheNearestIndexAndNamedTablesTheirStyle) {
  doc::PlotStyle grey = doc::PlotStyle::make("x");
  grey.grayscale = true;
  auto table = colour_table(7, doc::PlotStyle::make("Color_7"));
  const ColourWord odd{false, {10, 20, 30}, 0};
  const std::uint8_t nearest = color::Color::nearest_index({10, 20, 30});
  auto& styles = const_cast<doc::PlotStyleTable&>(*table.table).styles;
  styles[nearest - 1] = grey;
  const auto mapped = apply_plot_style(&table, odd, std::nullopt, false, 0).first;
  EXPECT_EQ(mapped.rgb.r, mapped.rgb.g);
  auto named = std::make_shared<doc::PlotStyleTable>(doc::PlotStyleTable::new_named("n", "", {}));
  const ResolvedPlotStyles by_name{named, {StyleLinetypeObject{}}};
  EXPECT_EQ(apply_plot_style(&by_name, odd, std::nullopt, false, 0).first, odd);
}

TEST(PlotStyles, StrokesOfADrawingThroughItsLayoutTable) {
  doc::Document d = doc::new_document();
  doc::PlotStyle red = doc::PlotStyle::make("Color_1");
  red.color = color::Rgb{255, 0, 0};
  red.end = doc::EndStyle::round;
  SceneOptions options;
  options.plot_styles = colour_table(1, red).table;
  doc::EntityProps props;
  props.color = color::Color::index(1);
  add(d, line(0, 0, 1, 0));
  add(d, line(0, 0, 1, 0), props);
  const Scene scene = build_model(d, options);
  ASSERT_EQ(scene.primitives.size(), 2u);
  EXPECT_TRUE(scene.primitives[0].contrast);
  EXPECT_EQ(scene.primitives[1].color, (color::Rgb{255, 0, 0}));
  ASSERT_EQ(scene.plot_effects.size(), 2u);
  EXPECT_TRUE(scene.plot_effects[0].is_none());
  EXPECT_EQ(scene.plot_effects[1].end, 3);
}

}  // namespace
}  // namespace tessary::io
