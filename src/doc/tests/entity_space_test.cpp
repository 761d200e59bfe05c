#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "doc/entity_space.hpp"

using namespace tessary::doc;

namespace {

Entity line(uint64_t handle, double x = 0) {
  return Entity{Line{{x, 0, 0}, {x + 1, 0, 0}}, {}, Handle{handle}};
}

std::vector<uint64_t> order(const EntitySpace& s) {
  std::vector<uint64_t> out;
  for (const SharedEntity& e : s) out.push_back(e->handle.value);
  return out;
}

std::vector<uint64_t> range(uint64_t first, uint64_t last) {
  std::vector<uint64_t> out;
  for (uint64_t h = first; h <= last; ++h) out.push_back(h);
  return out;
}

double x_of(const EntitySpace& s, uint64_t h) {
  const SharedEntity* e = s.find(Handle{h});
  return e ? get<Line>((*e)->kind).a.x : -1;
}

// Every entity is found through the index in the chunk that holds it.
void expect_index_consistent(const EntitySpace& s) {
  uint64_t n = 0;
  for (const auto& chunk : s.chunks()) {
    EXPECT_FALSE(chunk->entities.empty());
    for (const auto& e : chunk->entities) {
      EXPECT_EQ(s.chunk_of(e->handle), chunk->id);
      ++n;
    }
  }
  EXPECT_EQ(n, s.count());
}

}  // namespace

TEST(Store, ShardOfHandle) {
  EXPECT_EQ(EntitySpace::shard_of(Handle{1}), 39u);
  EXPECT_EQ(EntitySpace::shard_of(Handle{2}), 15u);
  EXPECT_EQ(EntitySpace::shard_of(Handle{0x10}), 56u);
}

TEST(Store, NewSpaceIsEmpty) {
  EntitySpace s;
  EXPECT_EQ(s.count(), 0u);
  EXPECT_EQ(s.next_chunk_id(), 0u);
  EXPECT_TRUE(s.chunks().empty());
  EXPECT_EQ(s.shards().size(), 64u);
  EXPECT_EQ(s.begin(), s.end());
  EXPECT_EQ(s.remove(Handle{1}), nullptr);
  EXPECT_EQ(s.count(), 0u);
  EXPECT_EQ(s.find(Handle{1}), nullptr);
}

TEST(Store, ChunksFillTo1024) {
  EntitySpace s;
  for (uint64_t h = 1; h <= 1025; ++h) s.insert(line(h));
  ASSERT_EQ(s.chunks().size(), 2u);
  EXPECT_EQ(s.chunks()[0]->entities.size(), 1024u);
  EXPECT_EQ(s.chunks()[1]->entities.size(), 1u);
  EXPECT_EQ(order(s), range(1, 1025));
  EXPECT_EQ(s.count(), 1025u);
  expect_index_consistent(s);

  EntitySpace f;
  for (uint64_t h = 1; h <= 1025; ++h) f.insert_front(line(h));
  ASSERT_EQ(f.chunks().size(), 2u);
  EXPECT_EQ(f.chunks()[0]->entities.size(), 1u);
  std::vector<uint64_t> reversed = range(1, 1025);
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(order(f), reversed);
  expect_index_consistent(f);
}

TEST(Store, InsertOfPresentHandleReplacesInPlace) {
  for (bool front : {false, true}) {
    EntitySpace s;
    for (uint64_t h = 1; h <= 5; ++h) s.insert(line(h, double(h)));
    if (front)
      s.insert_front(line(3, 30));
    else
      s.insert(line(3, 30));
    EXPECT_EQ(order(s), range(1, 5)) << front;
    EXPECT_EQ(s.count(), 5u);
    EXPECT_EQ(x_of(s, 3), 30);
  }
}

TEST(Store, ReplaceAndRemove) {
  EntitySpace s;
  for (uint64_t h = 1; h <= 3; ++h) s.insert(line(h, double(h)));
  EXPECT_FALSE(s.replace_entity(line(9, 90)));
  EXPECT_EQ(order(s), range(1, 3));
  EXPECT_TRUE(s.replace_entity(line(2, 20)));
  EXPECT_EQ(x_of(s, 2), 20);

  const SharedEntity removed = s.remove(Handle{2});
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->handle, Handle{2});
  EXPECT_EQ(order(s), (std::vector<uint64_t>{1, 3}));
  EXPECT_EQ(s.count(), 2u);
  EXPECT_EQ(s.remove(Handle{2}), nullptr);
  EXPECT_EQ(s.count(), 2u);
  expect_index_consistent(s);
}

TEST(Store, EmptiedChunkGoesAndIdsAreNotReused) {
  EntitySpace s;
  for (uint64_t h = 1; h <= 1025; ++h) s.insert(line(h));
  ASSERT_EQ(s.chunks().size(), 2u);
  const uint32_t second = s.chunks()[1]->id;
  s.remove(Handle{1025});
  ASSERT_EQ(s.chunks().size(), 1u);
  s.remove(Handle{1000});
  s.insert(line(2000));  // the first chunk has room again
  EXPECT_EQ(s.chunks().size(), 1u);
  s.insert(line(2001));
  ASSERT_EQ(s.chunks().size(), 2u);
  EXPECT_GT(s.chunks()[1]->id, second);
  EXPECT_EQ(s.next_chunk_id(), 3u);
  expect_index_consistent(s);
}

TEST(Store, MoveNextToRefusals) {
  EntitySpace s;
  for (uint64_t h = 1; h <= 4; ++h) s.insert(line(h));
  EXPECT_FALSE(s.move_next_to(Handle{2}, Handle{2}, true));
  EXPECT_FALSE(s.move_next_to(Handle{2}, Handle{9}, true));
  EXPECT_FALSE(s.move_next_to(Handle{9}, Handle{2}, false));
  EXPECT_EQ(order(s), range(1, 4));
  EXPECT_EQ(s.count(), 4u);
}

TEST(Store, MoveNextToBeforeAndAfter) {
  EntitySpace s;
  for (uint64_t h = 1; h <= 5; ++h) s.insert(line(h));
  EXPECT_TRUE(s.move_next_to(Handle{5}, Handle{2}, false));
  EXPECT_EQ(order(s), (std::vector<uint64_t>{1, 5, 2, 3, 4}));
  EXPECT_TRUE(s.move_next_to(Handle{1}, Handle{4}, true));
  EXPECT_EQ(order(s), (std::vector<uint64_t>{5, 2, 3, 4, 1}));
  EXPECT_EQ(s.count(), 5u);
  expect_index_consistent(s);
}

TEST(Store, MoveAfterLastOfChunkStaysInThatChunk) {
  EntitySpace s;
  for (uint64_t h = 1; h <= 1030; ++h) s.insert(line(h));
  // 1024 ends the first chunk; 1030 moves after it.
  EXPECT_TRUE(s.move_next_to(Handle{1030}, Handle{1024}, true));
  EXPECT_EQ(s.chunks()[0]->entities.back()->handle, Handle{1030});
  EXPECT_EQ(s.chunk_of(Handle{1030}), s.chunks()[0]->id);
  EXPECT_EQ(s.chunks()[1]->entities.front()->handle, Handle{1025});
  expect_index_consistent(s);
}

TEST(Store, MovesSplitAChunkPast2048) {
  EntitySpace s;
  for (uint64_t h = 1; h <= 2049; ++h) s.insert(line(h));
  // Chunks of 1024, 1024 and 1; pull the second chunk's entities into the
  // first one by one, then one more from the third.
  std::vector<uint64_t> expected = range(1, 1024);
  for (uint64_t h = 1025; h <= 2048; ++h) {
    ASSERT_TRUE(s.move_next_to(Handle{h}, Handle{h - 1}, true));
    expected.push_back(h);
  }
  ASSERT_EQ(s.chunks().size(), 2u);
  EXPECT_EQ(s.chunks()[0]->entities.size(), 2048u);
  ASSERT_TRUE(s.move_next_to(Handle{2049}, Handle{2048}, true));
  expected.push_back(2049);
  ASSERT_EQ(s.chunks().size(), 2u);
  EXPECT_EQ(s.chunks()[0]->entities.size(), 1024u);
  EXPECT_EQ(s.chunks()[1]->entities.size(), 1025u);
  EXPECT_EQ(order(s), expected);
  for (uint64_t h = 1; h <= 2049; ++h) ASSERT_NE(s.find(Handle{h}), nullptr) << h;
  expect_index_consistent(s);
}

TEST(Store, FindMutEditsAndKeepsTheHandle) {
  EntitySpace s;
  s.insert(line(1));
  EXPECT_FALSE(s.find_mut(Handle{2}, [](Entity&) { FAIL(); }));
  EXPECT_TRUE(s.find_mut(Handle{1}, [](Entity& e) {
    get<Line>(e.kind).a.x = 7;
    e.handle = Handle{99};  // ignored: the index is keyed by the handle
  }));
  EXPECT_EQ(x_of(s, 1), 7);
  EXPECT_EQ(s.find(Handle{99}), nullptr);
  expect_index_consistent(s);
}

TEST(Store, CopySharesUntouchedChunks) {
  EntitySpace a;
  for (uint64_t h = 1; h <= 3000; ++h) a.insert(line(h, double(h)));
  const EntitySpace snapshot = a;
  for (size_t i = 0; i < a.chunks().size(); ++i) EXPECT_EQ(a.chunks()[i], snapshot.chunks()[i]);
  for (size_t i = 0; i < 64; ++i) EXPECT_EQ(a.shards()[i], snapshot.shards()[i]);

  // An edit copies one chunk, one entity, and no shard.
  ASSERT_TRUE(a.find_mut(Handle{1500}, [](Entity& e) { get<Line>(e.kind).a.x = -1; }));
  EXPECT_EQ(a.chunks()[0], snapshot.chunks()[0]);
  EXPECT_NE(a.chunks()[1], snapshot.chunks()[1]);
  EXPECT_EQ(a.chunks()[2], snapshot.chunks()[2]);
  EXPECT_EQ(a.chunks()[1]->id, snapshot.chunks()[1]->id);
  for (size_t i = 0; i < 64; ++i) EXPECT_EQ(a.shards()[i], snapshot.shards()[i]);
  EXPECT_EQ(a.find(Handle{1499})->get(), snapshot.find(Handle{1499})->get());
  EXPECT_NE(a.find(Handle{1500})->get(), snapshot.find(Handle{1500})->get());
  EXPECT_EQ(x_of(a, 1500), -1);
  EXPECT_EQ(x_of(snapshot, 1500), 1500);
}

TEST(Store, ChangesToACopyLeaveTheOtherAlone) {
  EntitySpace base;
  for (uint64_t h = 1; h <= 2100; ++h) base.insert(line(h, double(h)));
  const std::vector<uint64_t> base_order = order(base);

  struct Case {
    const char* what;
    void (*change)(EntitySpace&);
  };
  const Case cases[] = {
      {"insert", [](EntitySpace& s) { s.insert(line(5000)); }},
      {"insert_front", [](EntitySpace& s) { s.insert_front(line(5000)); }},
      {"remove", [](EntitySpace& s) { s.remove(Handle{1024}); }},
      {"replace", [](EntitySpace& s) { s.replace_entity(line(7, -7)); }},
      {"edit",
       [](EntitySpace& s) { s.find_mut(Handle{7}, [](Entity& e) { e.props.layer = "X"; }); }},
      {"move", [](EntitySpace& s) { s.move_next_to(Handle{2100}, Handle{1}, false); }},
      {"reserve and append",
       [](EntitySpace& s) {
         s.reserve(100'000);
         s.append_unique(std::make_shared<Entity>(line(5000)));
         s.insert(std::make_shared<Entity>(line(7, -7)));
       }},
  };
  for (const auto& c : cases) {
    EntitySpace copy = base;
    c.change(copy);
    EXPECT_EQ(order(base), base_order) << c.what;
    EXPECT_EQ(base.count(), 2100u) << c.what;
    EXPECT_EQ(x_of(base, 7), 7) << c.what;
    EXPECT_EQ((*base.find(Handle{7}))->props.layer, "0") << c.what;
    EXPECT_NE(base.find(Handle{1024}), nullptr) << c.what;
    EXPECT_EQ(base.find(Handle{5000}), nullptr) << c.what;
    expect_index_consistent(base);
    expect_index_consistent(copy);
  }
}

TEST(Store, SnapshotReadOnAnotherThreadWhileOwnerEdits) {
  // The owner keeps editing its space while a worker walks a copy taken
  // before; the worker must see exactly the copy's entities and values.
  EntitySpace owner;
  for (uint64_t h = 1; h <= 5000; ++h) owner.insert(line(h, double(h)));
  const EntitySpace snapshot = owner;

  std::thread reader([&snapshot] {
    for (int round = 0; round < 20; ++round) {
      uint64_t n = 0;
      double sum = 0;
      for (const SharedEntity& e : snapshot) {
        ++n;
        sum += get<Line>(e->kind).a.x;
      }
      EXPECT_EQ(n, 5000u);
      EXPECT_EQ(sum, 5000.0 * 5001.0 / 2.0);
      EXPECT_EQ(x_of(snapshot, 2500), 2500);
    }
  });
  for (uint64_t h = 1; h <= 5000; h += 7) {
    owner.find_mut(Handle{h}, [](Entity& e) { get<Line>(e.kind).a.x = -1; });
    if (h % 3 == 0) owner.remove(Handle{h});
    owner.insert(line(h + 10000));
  }
  reader.join();
  expect_index_consistent(owner);
}
