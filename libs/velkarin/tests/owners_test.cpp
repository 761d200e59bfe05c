#include <gtest/gtest.h>

#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

Dictionary dictionary(uint64_t handle, uint64_t owner) {
  Dictionary d;
  d.handle = handle;
  d.owner = owner;
  return d;
}

TEST(Owners, WalkStopsAfterSixteenSteps) {
  Document doc;
  // 1 <- 2 <- ... <- 18: object k is owned by k - 1.
  for (uint64_t k = 2; k <= 18; ++k) doc.objects.emplace(k, dictionary(k, k - 1));
  EXPECT_TRUE(doc.is_owned_by(17, 1));   // ancestor 16 levels up
  EXPECT_FALSE(doc.is_owned_by(18, 1));  // 17 levels up
  EXPECT_TRUE(doc.is_owned_by(18, 18));
}

TEST(Owners, SelfOwnedObjectsAndEntitiesEndTheWalk) {
  Document doc = Document::make();
  doc.objects.emplace(0x50, dictionary(0x50, 0x50));
  EXPECT_FALSE(doc.is_owned_by(0x50, 0xC));
  EXPECT_TRUE(doc.is_owned_by(0x50, 0x50));
  Line l;
  const uint64_t e = doc.add_entity(EntityType(l)).value();
  EXPECT_FALSE(doc.is_owned_by(e, 0x15));
  EXPECT_TRUE(doc.is_owned_by(0x2E, 0xC));  // layout -> layout dictionary -> named objects
  UnderlayDefinition underlay{"PDFDEFINITION", 0x60, "a.pdf", "1"};
  doc.objects.emplace(0x60, underlay);
  EXPECT_FALSE(doc.object_owner_step(0x60).has_value());
}

TEST(ExtensionDictionaries, LayerGetsOneThroughTheMap) {
  Document doc = Document::make();
  const uint64_t layer = doc.layers.get("0")->handle;
  EXPECT_FALSE(doc.extension_dictionary_of(layer).has_value());
  const uint64_t d = doc.ensure_extension_dictionary(layer);
  EXPECT_EQ(d, 0x31u);
  EXPECT_EQ(doc.extension_dictionaries.at(layer), d);
  EXPECT_EQ(doc.extension_dictionary_of(layer), std::optional<uint64_t>(d));
  EXPECT_EQ(doc.ensure_extension_dictionary(layer), d);
  const Dictionary& dict = std::get<Dictionary>(doc.objects.at(d));
  EXPECT_EQ(dict.owner, layer);
  EXPECT_EQ(dict.hard_owner, 1);
  EXPECT_EQ(dict.cloning, 1);
}

TEST(ExtensionDictionaries, EntityRecordsItsOwn) {
  Document doc = Document::make();
  Line l;
  const uint64_t e = doc.add_entity(EntityType(l)).value();
  const Document copy = doc;
  const uint64_t d = doc.ensure_extension_dictionary(e);
  EXPECT_EQ(doc.entity_index_lookup(e)->common().extension_dictionary, std::optional<uint64_t>(d));
  EXPECT_FALSE(copy.entity_index_lookup(e)->common().extension_dictionary.has_value());

  // An entity whose field is 0 has none, and no search is made.
  Line zero;
  zero.common.extension_dictionary = 0;
  const uint64_t z = doc.add_entity(EntityType(zero)).value();
  doc.objects.emplace(0x90, dictionary(0x90, z));
  EXPECT_FALSE(doc.extension_dictionary_of(z).has_value());
}

TEST(ExtensionDictionaries, FoundByOwnerAsLastResort) {
  Document doc = Document::make();
  doc.objects.emplace(0x70, dictionary(0x70, 0x2E));  // owned by the Model layout
  EXPECT_EQ(doc.extension_dictionary_of(0x2E), std::optional<uint64_t>(0x70));
  EXPECT_FALSE(doc.extension_dictionary_of(0x21).has_value());  // a dictionary itself
}

TEST(ExtensionXRecords, ReuseEntriesCaseInsensitivelyInAsciiOnly) {
  Document doc = Document::make();
  const uint64_t layer = doc.layers.get("0")->handle;
  const uint64_t x = doc.ensure_extension_xrecord(layer, "MyApp");
  const size_t objects = doc.objects.size();
  EXPECT_EQ(doc.ensure_extension_xrecord(layer, "MYAPP"), x);
  EXPECT_EQ(doc.objects.size(), objects);
  ASSERT_NE(doc.extension_xrecord(layer, "myapp"), nullptr);
  EXPECT_EQ(doc.extension_xrecord(layer, "myapp")->name, "MyApp");
  EXPECT_EQ(doc.extension_xrecord(layer, "myapp")->owner,
            doc.extension_dictionary_of(layer).value());

  const uint64_t accented = doc.ensure_extension_xrecord(layer, "é");
  EXPECT_NE(doc.ensure_extension_xrecord(layer, "É"), accented);
  const Dictionary& dict =
      std::get<Dictionary>(doc.objects.at(doc.extension_dictionary_of(layer).value()));
  EXPECT_EQ(dict.entries.size(), 3u);
}

TEST(ExtensionXRecords, EntryNamingAnotherKindIsRepointed) {
  Document doc = Document::make();
  const uint64_t layer = doc.layers.get("0")->handle;
  const uint64_t d = doc.ensure_extension_dictionary(layer);
  std::get<Dictionary>(doc.objects.at(d)).entries.push_back({"DATA", 0x21});
  EXPECT_EQ(doc.extension_xrecord(layer, "DATA"), nullptr);
  const uint64_t x = doc.ensure_extension_xrecord(layer, "data");
  const Dictionary& dict = std::get<Dictionary>(doc.objects.at(d));
  ASSERT_EQ(dict.entries.size(), 1u);
  EXPECT_EQ(dict.entries[0].name, "DATA");
  EXPECT_EQ(dict.entries[0].handle, x);
  EXPECT_TRUE(doc.objects.contains(0x21));
}

}  // namespace
}  // namespace velkarin
