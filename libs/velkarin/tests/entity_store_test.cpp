#include <gtest/gtest.h>

#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"

#include "allocation_probe.hpp"

namespace velkarin {
namespace {

EntityType line(uint64_t handle = 0, uint64_t owner = 0) {
  Line l;
  l.common.handle = handle;
  l.common.owner = owner;
  l.end = {1, 0, 0};
  return EntityType(l);
}

const Line& as_line(const EntityType* e) {
  EXPECT_NE(e, nullptr);
  return *e->get_if<Line>();
}

TEST(EntityStore, NewHandlesComeFromTheLargerCounter) {
  Document doc = Document::make();
  doc.next_handle = 20;
  doc.header.handseed = 16;
  EXPECT_EQ(doc.add_entity(line()).value(), 20u);
  EXPECT_EQ(doc.add_entity(line()).value(), 21u);
  EXPECT_EQ(doc.entity_index_lookup(21)->common().handle, 21u);
}

TEST(EntityStore, OwnHandlesRaiseTheCounter) {
  Document doc = Document::make();
  doc.next_handle = 10;
  EXPECT_EQ(doc.add_entity(line(40)).value(), 40u);
  EXPECT_EQ(doc.next_handle, 41u);
  EXPECT_GE(doc.header.handseed, 41u);
  EXPECT_EQ(doc.add_entity(line(3)).value(), 3u);
  EXPECT_EQ(doc.next_handle, 41u);
}

TEST(EntityStore, RepeatedHandleIsRefusedAndChangesNothing) {
  Document doc = Document::make();
  ASSERT_TRUE(doc.add_entity(line(0x40)).has_value());
  const Document before = doc;
  Line other;
  other.common.handle = 0x40;
  other.start = {9, 9, 9};
  auto refused = doc.add_entity(EntityType(other));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), "Invalid handle: 0x40");
  EXPECT_EQ(doc.entities.size(), 1u);
  EXPECT_EQ(as_line(doc.entity_index_lookup(0x40)).start, (Vec3{0, 0, 0}));
  EXPECT_EQ(doc.block_records.get("*Model_Space")->entities, (std::vector<uint64_t>{0x40}));
  EXPECT_EQ(doc.next_handle, before.next_handle);
  EXPECT_FALSE(doc.push_entity(line(0x40)).has_value());
  EXPECT_EQ(doc.entities.size(), 1u);
}

TEST(EntityStore, OwnersAndBlockLists) {
  Document doc = Document::make();
  // Model space by default; listed there.
  const uint64_t a = doc.add_entity(line()).value();
  EXPECT_EQ(doc.entity_index_lookup(a)->common().owner, 0x15u);

  // Paper-space marker goes to *Paper_Space.
  Line paper;
  paper.common.space_marker = 1;
  const uint64_t b = doc.add_entity(EntityType(paper)).value();
  EXPECT_EQ(doc.entity_index_lookup(b)->common().owner, 0x18u);
  EXPECT_EQ(doc.block_records.get("*Paper_Space")->entities, (std::vector<uint64_t>{b}));

  // An owner naming no block record is moved to model space.
  const uint64_t c = doc.add_entity(line(0, 0x999)).value();
  EXPECT_EQ(doc.entity_index_lookup(c)->common().owner, 0x15u);
  EXPECT_EQ(doc.block_records.get("*Model_Space")->entities, (std::vector<uint64_t>{a, c}));

  // Attributes are indexed and owned but not listed.
  Attribute attribute;
  const uint64_t d = doc.add_entity(EntityType(attribute)).value();
  EXPECT_EQ(doc.entity_index_lookup(d)->common().owner, 0x15u);
  EXPECT_EQ(doc.block_records.get("*Model_Space")->entities.size(), 2u);
}

TEST(EntityStore, PaperMarkerWithoutPaperSpaceFallsBackToModel) {
  Document doc = Document::make();
  doc.header.paper_space_block_record = 0;
  Line paper;
  paper.common.space_marker = 1;
  const uint64_t h = doc.add_entity(EntityType(paper)).value();
  EXPECT_EQ(doc.entity_index_lookup(h)->common().owner, 0x15u);
}

TEST(EntityStore, WithoutModelSpaceTheEntityStaysUnlisted) {
  Document doc;
  const uint64_t h = doc.add_entity(line(0, 0x77)).value();
  EXPECT_EQ(doc.entity_index_lookup(h)->common().owner, 0x77u);
}

TEST(EntityStore, RemovalMovesTheLastCellIntoTheHole) {
  Document doc = Document::make();
  const uint64_t a = doc.add_entity(line()).value();
  const uint64_t b = doc.add_entity(line()).value();
  const uint64_t c = doc.add_entity(line()).value();
  ASSERT_TRUE(doc.remove_entity_cell(a).has_value());
  ASSERT_EQ(doc.entities.size(), 2u);
  EXPECT_EQ(doc.entities[0]->common().handle, c);
  EXPECT_EQ(doc.entities[1]->common().handle, b);
  EXPECT_EQ(doc.entity_index.at(c), 0u);
  EXPECT_EQ(doc.entity_index_lookup(a), nullptr);
  EXPECT_FALSE(doc.remove_entity_cell(a).has_value());
  EXPECT_FALSE(doc.take_entity(0x12345).has_value());
}

TEST(EntityStore, CopyOnFirstChange) {
  Document doc = Document::make();
  const uint64_t a = doc.add_entity(line()).value();
  const uint64_t b = doc.add_entity(line()).value();
  const Document copy = doc;
  EXPECT_EQ(copy.entities[0].get(), doc.entities[0].get());  // shared, not copied

  doc.entity_mut(a)->get_if<Line>()->start = {5, 5, 5};
  EXPECT_EQ(as_line(copy.entity_index_lookup(a)).start, (Vec3{0, 0, 0}));
  EXPECT_EQ(as_line(doc.entity_index_lookup(a)).start, (Vec3{5, 5, 5}));
  EXPECT_NE(copy.entities[0].get(), doc.entities[0].get());
  EXPECT_EQ(copy.entities[1].get(), doc.entities[1].get());  // only the changed one duplicated
  (void)b;
}

TEST(EntityStore, AReadOnlyShareKeepsItsEntityWhenTheDocumentChangesIt) {
  Document doc = Document::make();
  const uint64_t a = doc.add_entity(line()).value();
  const std::shared_ptr<const EntityType> kept = doc.entities[0];
  (*doc.entity_mut(a))->set_layer("WALLS");
  EXPECT_EQ(kept->common().layer, "0");
  EXPECT_EQ(doc.entity_index_lookup(a)->common().layer, "WALLS");
}

// A cell is sized by its kind: a LINE cell holds a LINE (about 400 bytes with
// its count), where a cell as large as the largest kind took about 1,200.
TEST(EntityStore, ALineCellCostsALineNotTheLargestKind) {
  constexpr size_t kLines = 1000;
  std::vector<EntityCell> cells;
  cells.reserve(kLines);
  const EntityType value(Line{});
  reset_allocation_tally();
  for (size_t i = 0; i < kLines; ++i) push_entity_cell(cells, value);
  const size_t per_line = allocation_tally().bytes / kLines;
  RecordProperty("bytes_per_line_cell", std::to_string(per_line));
  EXPECT_LE(per_line, sizeof(Line) + 48);
  EXPECT_LE(sizeof(EntityType), sizeof(Line) + 16);

  // A large kind pays for its own record beside the cell, and copies of it
  // are independent.
  AttributeDefinition definition;
  definition.data.tag = "PART";
  EntityCell large{EntityType(definition)};
  EntityType copy = *large;
  copy.get_if<AttributeDefinition>()->data.tag = "OTHER";
  EXPECT_EQ(large->get_if<AttributeDefinition>()->data.tag, "PART");
}

TEST(EntityStore, TakingASharedEntityLeavesTheCopyAlone) {
  Document doc = Document::make();
  const uint64_t a = doc.add_entity(line()).value();
  const Document copy = doc;
  std::optional<EntityType> taken = doc.take_entity(a);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->common().handle, a);
  taken->get_if<Line>()->start = {7, 7, 7};
  EXPECT_EQ(as_line(copy.entity_index_lookup(a)).start, (Vec3{0, 0, 0}));
  EXPECT_EQ(doc.entity_index_lookup(a), nullptr);
}

TEST(EntityStore, ChangingDropsTheRawRecordButMakeMutKeepsIt) {
  Document doc = Document::make();
  const uint64_t a = doc.add_entity(line()).value();
  // The record type is opaque here; a non-null pointer that is never read
  // stands for a record kept from a DWG read.
  auto keeper = std::make_shared<int>(0);
  auto raw = std::shared_ptr<const RawRecord>(
      keeper, static_cast<const RawRecord*>(static_cast<const void*>(keeper.get())));
  Document::entity_make_mut(doc.entities[0]).common().raw_record = raw;
  EXPECT_NE(doc.entity_index_lookup(a)->common().raw_record, nullptr);
  doc.entity_mut(a);
  EXPECT_EQ(doc.entity_index_lookup(a)->common().raw_record, nullptr);
}

TEST(EntityStore, OutOfRangeIndexStopsTheOperationWithoutDamage) {
  Document doc = Document::make();
  const uint64_t a = doc.add_entity(line()).value();
  doc.entity_index[0x999] = 57;
  EXPECT_THROW(doc.entity_index_lookup(0x999), InvariantFailure);
  EXPECT_THROW(doc.remove_entity_cell(0x999), InvariantFailure);
  EXPECT_THROW(doc.entity_mut(0x999), InvariantFailure);
  EXPECT_EQ(doc.entities.size(), 1u);
  EXPECT_NE(doc.entity_index_lookup(a), nullptr);
}

TEST(EntityStore, AStaleSeedMovesPastEveryHandleInUse) {
  Document doc = Document::make();
  ASSERT_TRUE(doc.add_entity(line(0x500)).has_value());
  doc.objects.emplace(0x600, PlaceHolder{0x600, 0});
  // Seeds left behind at a handle an entity or an object holds.
  const struct {
    uint64_t stale;
    uint64_t added;
    uint64_t pushed;
  } cases[] = {{0x500, 0x601, 0x602}, {0x600, 0x603, 0x604}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stale);
    doc.next_handle = doc.header.handseed = c.stale;
    auto added = doc.add_entity(line());
    ASSERT_TRUE(added.has_value()) << added.error().message();
    EXPECT_EQ(*added, c.added);
    doc.next_handle = doc.header.handseed = c.stale;
    auto pushed = doc.push_entity(line());
    ASSERT_TRUE(pushed.has_value()) << pushed.error().message();
    EXPECT_EQ(*pushed, c.pushed);
  }
  // A batch steps past the object as well.
  doc.next_handle = doc.header.handseed = 0x600;
  std::vector<EntityCell> batch;
  batch.push_back(EntityCell(line()));
  EXPECT_TRUE(doc.append_entity_cells(batch).empty());
  EXPECT_NE(doc.entities.back()->common().handle, 0x600u);

  // Only a handle space used up to its end leaves nothing to give.
  ASSERT_TRUE(doc.add_entity(line(UINT64_MAX)).has_value());
  auto refused = doc.add_entity(line());
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), "no free handle left");
}

TEST(EntityStore, PushEntityKeepsOwnerAndListsNothing) {
  Document doc = Document::make();
  const uint64_t h = doc.push_entity(line(0, 0x999)).value();
  EXPECT_EQ(doc.entity_index_lookup(h)->common().owner, 0x999u);
  EXPECT_TRUE(doc.block_records.get("*Model_Space")->entities.empty());
}

TEST(EntityStore, AppendCellsGivesHandlesAndRefusesRepeats) {
  Document doc = Document::make();
  doc.next_handle = 0x20;
  doc.header.handseed = 0x10;
  std::vector<EntityCell> cells;
  for (uint64_t h : {0x0, 0x30, 0x0}) cells.push_back(EntityCell(line(h)));
  auto refused = doc.append_entity_cells(cells);
  EXPECT_TRUE(refused.empty());
  EXPECT_TRUE(cells.empty());
  ASSERT_EQ(doc.entities.size(), 3u);
  EXPECT_EQ(doc.entities[0]->common().handle, 0x20u);
  EXPECT_EQ(doc.entities[1]->common().handle, 0x30u);
  EXPECT_EQ(doc.entities[2]->common().handle, 0x31u);
  EXPECT_EQ(doc.next_handle, 0x32u);

  // A fresh handle never takes one that a later cell of the batch brings.
  std::vector<EntityCell> more;
  for (uint64_t h : {0x0, 0x32, 0x30, 0x33, 0x33}) more.push_back(EntityCell(line(h)));
  refused = doc.append_entity_cells(more);
  ASSERT_EQ(refused.size(), 2u);  // 0x30 is in the store, the second 0x33 repeats the first
  EXPECT_EQ(doc.entities[3]->common().handle, 0x34u);
  for (const auto& [handle, position] : doc.entity_index) {
    EXPECT_EQ(doc.entities.at(position)->common().handle, handle);
  }
  EXPECT_EQ(doc.entities.size(), doc.entity_index.size());
}

}  // namespace
}  // namespace velkarin

#include <random>

namespace velkarin {
namespace {

// Every position of the list is indexed under its entity's handle, and
// nothing else is indexed.
void expect_index_consistent(const Document& doc) {
  ASSERT_EQ(doc.entity_index.size(), doc.entities.size());
  for (const auto& [handle, position] : doc.entity_index) {
    ASSERT_LT(position, doc.entities.size());
    ASSERT_EQ(doc.entities[position]->common().handle, handle);
  }
}

TEST(EntityStore, RandomOperationsWithRepeatedHandlesKeepTheIndexWhole) {
  std::mt19937_64 rng(20261217);
  Document doc = Document::make();
  std::vector<Document> copies;
  for (int step = 0; step < 3000; ++step) {
    const uint64_t handle = rng() % 4 == 0 ? 0 : 0x40 + rng() % 200;
    switch (rng() % 7) {
      case 0:
        (void)doc.add_entity(line(handle));
        break;
      case 1:
        (void)doc.push_entity(line(handle));
        break;
      case 2:
        (void)doc.remove_entity_cell(0x40 + rng() % 200);
        break;
      case 3:
        (void)doc.take_entity(0x40 + rng() % 200);
        break;
      case 4: {
        std::vector<EntityCell> batch;
        for (int i = 0; i < 4; ++i) {
          batch.push_back(EntityCell(line(rng() % 3 == 0 ? 0 : 0x40 + rng() % 200)));
        }
        (void)doc.append_entity_cells(batch);
        break;
      }
      case 5:
        if (EntityType* e = doc.entity_mut(0x40 + rng() % 200)) e->get_if<Line>()->start.x += 1;
        break;
      case 6:
        if (copies.size() < 8) copies.push_back(doc.clone());
        break;
    }
    expect_index_consistent(doc);
  }
  for (const Document& copy : copies) expect_index_consistent(copy);
}

}  // namespace
}  // namespace velkarin
