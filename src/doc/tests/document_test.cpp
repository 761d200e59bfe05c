#include <gtest/gtest.h>

#include <limits>

#include "doc/document.hpp"

using namespace tessary::doc;
using tessary::color::Color;

namespace {

EntityKind a_line() { return Line{{0, 0, 0}, {1, 0, 0}}; }

EntityProps on_layer(std::string_view layer) {
  EntityProps p;
  p.layer = std::string(layer);
  return p;
}

// A drawing with two layouts, enough to add entities anywhere.
Document drawing_with_layouts() {
  Document d;
  d.layouts.push_back(DrawingLayout::make("Layout1", 1));
  d.layouts.push_back(DrawingLayout::make("Layout2", 2));
  return d;
}

}  // namespace

TEST(Document, NewDrawingHandsOutHandlesFrom256) {
  Document d;
  EXPECT_EQ(d.handle_seed, 256u);
  EXPECT_EQ(d.model_space.count(), 0u);
  EXPECT_FALSE(d.ref_edit.has_value());
  EXPECT_TRUE(d.hidden.empty());
  const auto first = d.add_entity(SpaceRef::model(), EntityProps{}, a_line());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->to_hex(), "100");
  EXPECT_EQ(d.add_entity(SpaceRef::model(), EntityProps{}, a_line())->value, 257u);
  EXPECT_EQ(d.handle_seed, 258u);
  // The entity's layer came into being on the way.
  ASSERT_EQ(d.layers.size(), 1u);
  EXPECT_EQ(d.layers[0], Layer::standard());
}

TEST(Document, StandardRecords) {
  const Layer zero = Layer::standard();
  EXPECT_EQ(zero.name, "0");
  EXPECT_EQ(zero.color, Color::index(7));
  EXPECT_EQ(zero.linetype, "Continuous");
  EXPECT_EQ(zero.lineweight, Lineweight::default_width());
  EXPECT_TRUE(zero.on && zero.plot);
  EXPECT_FALSE(zero.frozen || zero.locked || zero.vpFreezeNew);
  EXPECT_EQ(zero.transparency, 0);
  EXPECT_EQ(zero.description, "");
  EXPECT_EQ(zero.plotStyle, "Normal");
  Layer walls = Layer::make("Walls");
  EXPECT_EQ(walls.name, "Walls");
  walls.name = "0";
  EXPECT_EQ(walls, zero);

  const TextStyle text = TextStyle::standard();
  EXPECT_EQ(text.name, "Standard");
  EXPECT_EQ(text.font, "Tessary Stroke");
  EXPECT_EQ(text.bigFont, "");
  EXPECT_EQ(text.height, 0.0);
  EXPECT_EQ(text.widthFactor, 1.0);
  EXPECT_FALSE(text.backwards || text.upsideDown || text.vertical || text.annotative);

  const MLeaderStyle ml = MLeaderStyle::standard();
  EXPECT_EQ(ml.name, "Standard");
  EXPECT_EQ(ml.arrowSize, 0.18);
  EXPECT_EQ(ml.textHeight, 0.18);
  EXPECT_EQ(ml.landingGap, 0.09);
  EXPECT_EQ(ml.dogleg, 0.36);
  EXPECT_EQ(ml.textStyle, "Standard");
  EXPECT_FALSE(ml.annotative);

  const TableStyle table = TableStyle::standard();
  EXPECT_EQ(table.name, "Standard");
  EXPECT_EQ(table.textHeight, 0.18);
  EXPECT_EQ(table.margin, 0.06);
  EXPECT_TRUE(table.title && table.header);
  EXPECT_TRUE(table.cellStyles.empty());

  const DimStyle dim = DimStyle::standard();
  EXPECT_EQ(dim.name, "Standard");
  EXPECT_EQ(dim.scale, 1.0);
  EXPECT_EQ(dim.textHeight, 0.18);
  EXPECT_EQ(dim.textGap, 0.09);
  EXPECT_EQ(dim.textStyle, "Standard");
  EXPECT_EQ(dim.arrowSize, 0.18);
  EXPECT_EQ(dim.extOffset, 0.0625);
  EXPECT_EQ(dim.extExtend, 0.18);
  EXPECT_EQ(dim.linearFactor, 1.0);

  const DrawingLayout layout = DrawingLayout::make("Layout1", 1);
  EXPECT_EQ(layout.name, "Layout1");
  EXPECT_EQ(layout.tab_order, 1);
  EXPECT_EQ(layout.page_setup, PageSetup{});
  EXPECT_EQ(layout.page_setup.device, "None");
  EXPECT_TRUE(layout.space.empty());
  EXPECT_FALSE(layout.view.has_value());
}

TEST(Document, AnonymousBlocksBeginWithAStar) {
  struct Case {
    const char* name;
    bool anonymous;
  };
  const Case cases[] = {{"*U7", true}, {"", false}, {"A*", false}, {"*", true}};
  for (const auto& c : cases) {
    const Block b = Block::make(c.name);
    EXPECT_EQ(b.anonymous, c.anonymous) << c.name;
    EXPECT_EQ(b.name, c.name);
    EXPECT_TRUE(b.entities.empty());
    EXPECT_EQ(b.base, (tessary::geom::Point3{0, 0, 0}));
    EXPECT_EQ(b.description, "");
  }
}

TEST(Document, AddToUnknownLayoutFailsAndUsesUpTheHandle) {
  Document d = drawing_with_layouts();
  const auto failed = d.add_entity(SpaceRef::paper("layout1"), on_layer("Notes"), a_line());
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message, "no such space layout1");
  // The handle is used up and the layer stays.
  EXPECT_NE(d.layer_by_name("Notes"), nullptr);
  const auto ok = d.add_entity(SpaceRef::paper("Layout1"), EntityProps{}, a_line());
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->value, 257u);
  EXPECT_EQ(d.layouts[0].space.count(), 1u);
  EXPECT_EQ(d.space_of_entity(*ok), SpaceRef::paper("Layout1"));
}

TEST(Document, EnsureLayerIgnoresAsciiCaseOnly) {
  Document d;
  d.layers.push_back(Layer::make("WALLS"));
  ASSERT_TRUE(d.add_entity(SpaceRef::model(), on_layer("walls"), a_line()));
  EXPECT_EQ(d.layers.size(), 1u);
  ASSERT_TRUE(d.add_entity(SpaceRef::model(), on_layer("Walls2"), a_line()));
  ASSERT_EQ(d.layers.size(), 2u);
  EXPECT_EQ(d.layers[1], Layer::make("Walls2"));
  // Non-ASCII letters differ by case: Ä and ä are two layers.
  EXPECT_TRUE(d.ensure_layer("\xC3\x84"));
  EXPECT_TRUE(d.ensure_layer("\xC3\xA4"));
  EXPECT_FALSE(d.ensure_layer("\xC3\xA4"));
}

TEST(Document, HandleExhaustionNeverReplacesAnEntity) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  Document d;
  d.handle_seed = kMax - 1;
  const auto last = d.add_entity(SpaceRef::model(), EntityProps{}, a_line());
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->value, kMax - 1);
  EXPECT_EQ(d.handle_seed, kMax);

  for (int i = 0; i < 2; ++i) {
    const auto refused = d.add_entity(SpaceRef::model(), EntityProps{}, Circle{{0, 0, 0}, 5});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "no free handle left");
    EXPECT_EQ(d.handle_seed, kMax);
  }
  EXPECT_EQ(d.model_space.count(), 1u);
  EXPECT_EQ((*d.find_entity(*last))->kind_id(), EntityKindId::Line);
}

TEST(Document, HandleAlreadyHeldIsPassedOver) {
  // A counter that fell behind the handles in the drawing (a damaged file)
  // must not let a new entity take an existing one's place.
  Document d = drawing_with_layouts();
  d.model_space.insert(Entity{a_line(), {}, Handle{256}});
  d.layouts[1].space.insert(Entity{a_line(), {}, Handle{257}});
  const auto h = d.add_entity(SpaceRef::model(), EntityProps{}, Circle{});
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->value, 258u);
  EXPECT_EQ(d.model_space.count(), 2u);
  EXPECT_EQ((*d.find_entity(Handle{256}))->kind_id(), EntityKindId::Line);
  EXPECT_EQ(d.handle_seed, 259u);
}

TEST(Document, IsEntityShown) {
  Document d;
  Layer off = Layer::make("Off");
  off.on = false;
  Layer frozen = Layer::make("Frozen");
  frozen.frozen = true;
  Layer locked = Layer::make("Locked");
  locked.locked = true;
  locked.plot = false;
  d.layers = {Layer::standard(), off, frozen, locked};
  d.hidden.insert(Handle{9});
  struct Case {
    const char* layer;
    bool visible;
    uint64_t handle;
    bool shown;
  };
  const Case cases[] = {
      {"0", true, 1, true},      {"OFF", true, 1, false},    {"frozen", true, 1, false},
      {"Locked", true, 1, true}, {"Missing", true, 1, true}, {"0", false, 1, false},
      {"0", true, 9, false},
  };
  for (const auto& c : cases) {
    Entity e{a_line(), on_layer(c.layer), Handle{c.handle}};
    e.props.visible = c.visible;
    EXPECT_EQ(d.is_entity_shown(e), c.shown) << c.layer << " " << c.visible << " " << c.handle;
  }
  EXPECT_TRUE(d.is_hidden_object(Handle{9}));
  EXPECT_FALSE(d.is_hidden_object(Handle{1}));
}

TEST(Document, EntityLookupsSearchModelThenLayouts) {
  Document d = drawing_with_layouts();
  d.layouts.push_back(DrawingLayout::make("Layout3", 3));
  d.layouts[1].space.insert(Entity{a_line(), {}, Handle{0x50}});
  // The same handle in the model space and a layout (a damaged drawing):
  // the model space wins everywhere.
  d.model_space.insert(Entity{Circle{}, {}, Handle{0x60}});
  d.layouts[0].space.insert(Entity{a_line(), {}, Handle{0x60}});

  EXPECT_EQ(d.space_of_entity(Handle{0x50}), SpaceRef::paper("Layout2"));
  EXPECT_EQ(d.space_of_entity(Handle{0x60}), SpaceRef::model());
  EXPECT_EQ((*d.find_entity(Handle{0x60}))->kind_id(), EntityKindId::Circle);
  EXPECT_EQ(d.find_entity(Handle{0x70}), nullptr);
  EXPECT_FALSE(d.space_of_entity(Handle{0x70}).has_value());

  const auto taken = d.take_entity(Handle{0x50});
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->space, SpaceRef::paper("Layout2"));
  EXPECT_EQ(taken->entity->handle, Handle{0x50});
  EXPECT_FALSE(d.take_entity(Handle{0x50}).has_value());
  EXPECT_EQ(d.space_by_ref(SpaceRef::paper("Layout3")), &d.layouts[2].space);
  EXPECT_EQ(d.space_by_ref(SpaceRef::paper("LAYOUT3")), nullptr);
  EXPECT_EQ(d.layout_by_name("LAYOUT3"), &d.layouts[2]);
}

TEST(Document, NamedLookups) {
  Document d;
  d.blocks.emplace("Door", Block::make("Door"));
  d.blocks.emplace("DOOR", Block::make("DOOR"));
  d.blocks.emplace("Window", Block::make("Window"));
  EXPECT_EQ(d.block_by_name("DOOR")->name, "DOOR");  // exact match first
  EXPECT_EQ(d.block_by_name("Door")->name, "Door");
  EXPECT_EQ(d.block_by_name("window")->name, "Window");
  EXPECT_EQ(d.block_by_name("Win"), nullptr);
  d.text_styles = {TextStyle::standard()};
  d.dim_styles = {DimStyle::standard()};
  d.linetypes = {Linetype{"Continuous", "Solid line", {}}};
  EXPECT_NE(d.text_style_by_name("STANDARD"), nullptr);
  EXPECT_NE(d.dim_style_by_name("standard"), nullptr);
  EXPECT_NE(d.linetype_by_name("continuous"), nullptr);
  EXPECT_EQ(d.linetype_by_name(" continuous"), nullptr);
}

TEST(Document, CopySharesEntitiesUntilChanged) {
  Document d;
  for (int i = 0; i < 3000; ++i)
    ASSERT_TRUE(d.add_entity(SpaceRef::model(), EntityProps{}, a_line()));
  const Document snapshot = d;
  EXPECT_EQ(snapshot.objects, d.objects);
  for (size_t i = 0; i < d.model_space.chunks().size(); ++i)
    EXPECT_EQ(snapshot.model_space.chunks()[i], d.model_space.chunks()[i]);

  const Handle h{256 + 1500};
  d.model_space.find_mut(h, [](Entity& e) { e.props.color = Color::index(1); });
  d.layers.push_back(Layer::make("New"));
  d.header.set_text("CLAYER", "New");
  EXPECT_EQ((*snapshot.find_entity(h))->props.color, Color::by_layer());
  EXPECT_EQ((*d.find_entity(h))->props.color, Color::index(1));
  EXPECT_EQ(snapshot.layers.size(), 1u);
  EXPECT_EQ(snapshot.header.get("CLAYER"), nullptr);
  EXPECT_EQ(snapshot.model_space.chunks()[0], d.model_space.chunks()[0]);
  EXPECT_NE(snapshot.model_space.chunks()[1], d.model_space.chunks()[1]);
}

TEST(Document, KeepsItsOwnPlotStyleTablesAcrossCopies) {
  Document d;
  EXPECT_FALSE(d.plot_style_table("Plot.stb"));
  PlotStyleTable own = PlotStyleTable::new_named("Plot.stb", "mine", {PlotStyle::make("Wide")});
  PlotStyleTable colours = *PlotStyleTable::builtin("monochrome.ctb");
  colours.name = "MONOCHROME.CTB";
  colours.description = "drawing's own";
  d.plot_style_tables =
      std::make_shared<const std::vector<PlotStyleTable>>(std::vector{own, colours});

  const Document copy = d;
  EXPECT_EQ(copy.plot_style_tables, d.plot_style_tables);  // shared, not copied
  const Document* drawings[] = {&d, &copy};
  for (const Document* drawing : drawings) {
    const auto found = drawing->plot_style_table("  plot.STB ");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, own);
    // A stored table shadows the built-in one whose name differs only in case.
    EXPECT_EQ(drawing->plot_style_table("monochrome.ctb")->description, "drawing's own");
    EXPECT_EQ(drawing->plot_style_table("grayscale")->name, "grayscale.ctb");
    EXPECT_FALSE(drawing->plot_style_table("None"));
    EXPECT_FALSE(drawing->plot_style_table("plot"));
    EXPECT_EQ(drawing->plot_style_table_names(),
              (std::vector<std::string>{"Plot.stb", "MONOCHROME.CTB", "default.ctb",
                                        "grayscale.ctb", "default.stb", "monochrome.stb"}));
  }

  // Replacing the list in the copy's source leaves the copy's tables alone.
  d.plot_style_tables = std::make_shared<const std::vector<PlotStyleTable>>();
  EXPECT_FALSE(d.plot_style_table("Plot.stb"));
  EXPECT_TRUE(copy.plot_style_table("Plot.stb"));
}

TEST(Document, SavingDuringAReferenceEditDiscardsTheEdit) {
  Document d;
  const Handle keep = *d.add_entity(SpaceRef::model(), EntityProps{}, a_line());
  const Handle temp = *d.add_entity(SpaceRef::model(), EntityProps{}, a_line());
  const Handle stays = *d.add_entity(SpaceRef::model(), EntityProps{}, a_line());
  const Handle added = *d.add_entity(SpaceRef::model(), EntityProps{}, a_line());
  EntityProps hidden_ref;
  hidden_ref.visible = false;
  const Handle ref = *d.add_entity(SpaceRef::model(), hidden_ref, Insert{});

  {
    const auto same = d.for_saving();
    EXPECT_FALSE(same.is_owned());
    EXPECT_EQ(&same.get(), &d);
  }

  RefEditState edit;
  edit.block_name = "B";
  edit.working = {{1, temp}, {std::nullopt, stays}, {2, Handle{0xDEAD}}};
  edit.added = {{added, 0}};
  edit.reference = ref;
  edit.reference_visible = true;
  d.ref_edit = edit;

  const auto saving = d.for_saving();
  ASSERT_TRUE(saving.is_owned());
  const Document& out = saving.get();
  EXPECT_FALSE(out.ref_edit.has_value());
  EXPECT_NE(out.find_entity(keep), nullptr);
  EXPECT_EQ(out.find_entity(temp), nullptr);
  EXPECT_NE(out.find_entity(stays), nullptr);
  EXPECT_EQ(out.find_entity(added), nullptr);
  EXPECT_TRUE((*out.find_entity(ref))->props.visible);

  // The open drawing keeps its edit.
  EXPECT_TRUE(d.ref_edit.has_value());
  EXPECT_NE(d.find_entity(temp), nullptr);
  EXPECT_NE(d.find_entity(added), nullptr);
  EXPECT_FALSE((*d.find_entity(ref))->props.visible);
  EXPECT_EQ(d.model_space.count(), 5u);
}

TEST(Document, DiscardingAnEditWhoseReferenceIsGone) {
  Document d;
  const Handle temp = *d.add_entity(SpaceRef::model(), EntityProps{}, a_line());
  RefEditState edit;
  edit.working = {{1, temp}};
  edit.reference = Handle{0xBEEF};
  d.ref_edit = edit;
  d.discard_reference_edit();
  EXPECT_FALSE(d.ref_edit.has_value());
  EXPECT_EQ(d.model_space.count(), 0u);
}
