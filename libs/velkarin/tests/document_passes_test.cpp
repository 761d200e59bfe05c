#include <gtest/gtest.h>

#include <limits>

#include "velkarin/document/book_colors.hpp"
#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

EntityType line_on(std::string layer, std::string linetype = "") {
  Line l;
  l.common.layer = std::move(layer);
  l.common.linetype = std::move(linetype);
  return EntityType(l);
}

TEST(NextHandle, RaisesPastEveryHandleInUse) {
  Document doc = Document::make();
  doc.next_handle = 0x10;
  doc.header.handseed = 0x10;
  EXPECT_EQ(doc.recompute_next_handle(), 0x31u);  // the placeholder 0x30 is the highest
  doc.next_handle = 0x40;
  EXPECT_EQ(doc.recompute_next_handle(), 0x40u);
  EXPECT_EQ(doc.next_handle, 0x40u);

  Document top;
  Layer l = Layer::make("x");
  l.handle = std::numeric_limits<uint64_t>::max();
  (void)top.layers.add(l);
  top.recompute_next_handle();
  EXPECT_EQ(top.next_handle, std::numeric_limits<uint64_t>::max());

  Document markers;
  BlockRecord b;
  b.name = "B";
  b.block_end = 0x77;
  b.entities = {0x88};
  (void)markers.block_records.add(b);
  EXPECT_EQ(markers.recompute_next_handle(), 0x89u);
}

TEST(RecordsWithoutHandles, GetHandlesInTableWalkOrder) {
  Document doc;
  doc.next_handle = 0x50;
  doc.header.handseed = 0x50;
  LineType lt;
  lt.name = "Dashed";
  (void)doc.line_types.add(lt);
  (void)doc.layers.add(Layer::make("A"));
  (void)doc.layers.add(Layer::make("B"));
  EXPECT_TRUE(doc.has_records_without_handles());
  prepare_table_records_for_dwg(doc);
  EXPECT_EQ(doc.layers.get("a")->handle, 0x50u);
  EXPECT_EQ(doc.layers.get("b")->handle, 0x51u);
  EXPECT_EQ(doc.line_types.get("dashed")->handle, 0x52u);
  EXPECT_FALSE(doc.has_records_without_handles());
}

TEST(TableKeys, RenamedLayerIsCarriedIntoHeaderEntitiesAndCounted) {
  Document doc = Document::make();
  Layer walls = Layer::make("Walls");
  walls.handle = doc.allocate_handle();
  (void)doc.layers.add(walls);
  doc.header.clayer = "walls";
  const uint64_t a = doc.add_entity(line_on("WALLS")).value();
  const uint64_t b = doc.add_entity(line_on("0")).value();
  const Document copy = doc;

  doc.layers.get_mut("walls")->name = "Outer";
  EXPECT_NE(doc.layers.get("WALLS"), nullptr);  // found under the old name until re-keyed
  EXPECT_TRUE(doc.table_keys_stale());
  EXPECT_EQ(doc.normalize_table_keys(), 1u);
  EXPECT_FALSE(doc.table_keys_stale());
  EXPECT_EQ(doc.layers.get("outer")->name, "Outer");
  EXPECT_EQ(doc.layers.get("walls"), nullptr);
  EXPECT_EQ(doc.header.clayer, "Outer");
  EXPECT_EQ(doc.entity_index_lookup(a)->common().layer, "Outer");
  EXPECT_EQ(copy.entity_index_lookup(a)->common().layer, "WALLS");
  // An untouched entity stays shared with the copy.
  EXPECT_EQ(doc.entities[doc.entity_index.at(b)].get(),
            copy.entities[copy.entity_index.at(b)].get());
}

TEST(TableKeys, RenamedLineTypeReachesLayers) {
  Document doc = Document::make();
  doc.line_types.get_mut("continuous")->name = "Solid";
  EXPECT_EQ(doc.normalize_table_keys(), 1u);
  EXPECT_EQ(doc.layers.get("0")->line_type, "Solid");
}

TEST(TableKeys, ClashingRenameKeepsBothLayers) {
  Document doc;
  Layer a = Layer::make("A");
  a.handle = 1;
  Layer b = Layer::make("B");
  b.handle = 2;
  (void)doc.layers.add(a);
  (void)doc.layers.add(b);
  doc.layers.get_mut("b")->name = "a";
  EXPECT_EQ(doc.normalize_table_keys(), 1u);
  EXPECT_EQ(doc.layers.size(), 2u);
  EXPECT_EQ(doc.layers.get("A")->handle, 1u);
}

TEST(TableKeys, RenamedBlockIsCountedButNothingIsRewritten) {
  Document doc = Document::make();
  doc.block_records.get_mut("*Paper_Space")->name = "*Paper_Space0";
  EXPECT_EQ(doc.normalize_table_keys(), 1u);
  EXPECT_EQ(doc.normalize_table_keys(), 0u);
}

DbColor db_color(uint64_t handle, std::string book, std::string color, Color value) {
  DbColor c;
  c.handle = handle;
  c.book_name = std::move(book);
  c.color_name = std::move(color);
  c.color = value;
  return c;
}

TEST(BookColors, LinkByReferenceThenByName) {
  const std::vector<BookColorEntry> entries = {
      {"MYBOOK", 0x70, Color::true_color(1, 2, 3), "BLUE 12"},
      {"OTHER", 0x71, Color::index(5), "RED"},
      {"", 0x72, Color::index(6), "LONE"},
  };
  struct Case {
    std::optional<uint64_t> reference;
    std::optional<std::string> name;
    std::optional<uint64_t> linked;
    std::optional<std::string> linked_name;
  } cases[] = {
      {std::nullopt, "mybook$blue 12", 0x70, "MYBOOK$BLUE 12"},
      {0x71, "mybook$blue 12", 0x71, "OTHER$RED"},   // the reference wins
      {0x99, "other$red", 0x71, "OTHER$RED"},        // dangling reference re-pointed by name
      {0x70, std::nullopt, 0x70, "MYBOOK$BLUE 12"},  // name given from the reference
      {0x99, std::nullopt, 0x99, std::nullopt},      // nothing to go by
      {std::nullopt, "RED", std::nullopt, "RED"},    // no dollar
      {std::nullopt, "$RED", std::nullopt, "$RED"},
      {std::nullopt, "OTHER$", std::nullopt, "OTHER$"},
      {0x72, std::nullopt, 0x72, "LONE"},
      {std::nullopt, "ÖTHER$RED", std::nullopt, "ÖTHER$RED"},
  };
  for (const auto& c : cases) {
    EntityCommon common;
    common.book_color = c.reference;
    common.color_name = c.name;
    link_book_color(common, entries);
    EXPECT_EQ(common.book_color, c.linked) << c.name.value_or("-");
    EXPECT_EQ(common.color_name, c.linked_name) << c.name.value_or("-");
  }
  EntityCommon common;
  common.color_name = "mybook$blue 12";
  link_book_color(common, entries);
  EXPECT_EQ(common.color, Color::true_color(1, 2, 3));
}

TEST(BookColors, PassReachesAttributesAndSkipsDrawingsWithoutBooks) {
  Document doc = Document::make();
  Insert insert;
  insert.common.color_name = "B$C";
  Attribute attribute;
  attribute.common.color_name = "b$c";
  insert.attributes.push_back(attribute);
  const uint64_t h = doc.add_entity(EntityType(insert)).value();
  const Document copy = doc;
  doc.link_book_colors();
  EXPECT_EQ(doc.entities[0].get(), copy.entities[0].get());  // untouched without DBCOLOR objects

  doc.objects.emplace(0x90, db_color(0x90, "B", "C", Color::index(3)));
  doc.link_book_colors();
  const Insert& linked = *doc.entity_index_lookup(h)->get_if<Insert>();
  EXPECT_EQ(linked.common.book_color, std::optional<uint64_t>(0x90));
  EXPECT_EQ(linked.attributes[0].common.book_color, std::optional<uint64_t>(0x90));
  EXPECT_EQ(linked.attributes[0].common.color, Color::index(3));
}

TEST(XRecordNames, GreatestDictionaryNameWins) {
  Document doc = Document::make();
  XRecord x = XRecord::make("old");
  x.handle = 0x80;
  doc.objects.emplace(0x80, x);
  std::get<Dictionary>(doc.objects.at(0x21)).entries.push_back({"Beta", 0x80});
  std::get<Dictionary>(doc.objects.at(0x24)).entries.push_back({"Alpha", 0x80});
  std::get<Dictionary>(doc.objects.at(0x24)).entries.push_back({"Missing", 0x999});
  doc.name_xrecords_from_dictionaries();
  EXPECT_EQ(std::get<XRecord>(doc.objects.at(0x80)).name, "Beta");
  EXPECT_EQ(std::get<Dictionary>(doc.objects.at(0x22)).entries[0].name, "Standard");
}

}  // namespace
}  // namespace velkarin
