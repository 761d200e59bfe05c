// The spatial index of a space: when it exists, what a changed space reuses
// from the cached one, the cache's four entries, and what a box query finds.

#include <gtest/gtest.h>

#include <limits>

#include "doc/new_drawing.hpp"
#include "engine/spatial/spatial_index.hpp"

namespace tessary::engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

geom::Extents box(double x0, double y0, double x1, double y1) {
  geom::Extents b;
  b.min = {x0, y0};
  b.max = {x1, y1};
  return b;
}

doc::Handle add(doc::Document& d, doc::EntityKind kind,
                const doc::SpaceRef& space = doc::SpaceRef::model()) {
  auto h = d.add_entity(space, doc::EntityProps{}, std::move(kind));
  EXPECT_TRUE(h);
  return h.value_or(doc::Handle{});
}

// Unit lines along the x axis, the i-th from (i, 0) to (i + 1, 1).
doc::Document drawing_with_lines(int count) {
  doc::Document d = doc::new_document();
  for (int i = 0; i < count; ++i) add(d, doc::Line{{double(i), 0, 0}, {i + 1.0, 1, 0}});
  return d;
}

class SpatialIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { SpatialIndex::clear_cache(); }
  void TearDown() override { SpatialIndex::clear_cache(); }
};

TEST_F(SpatialIndexTest, OnlySpacesOf256EntitiesOrMoreHaveAnIndex) {
  doc::Document d = drawing_with_lines(255);
  EXPECT_EQ(SpatialIndex::for_space(d, doc::SpaceRef::model()), nullptr);
  add(d, doc::Line{{0, 5, 0}, {1, 5, 0}});
  auto index = SpatialIndex::for_space(d, doc::SpaceRef::model());
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->slot_count(), 256u);
  EXPECT_EQ(SpatialIndex::for_space(d, doc::SpaceRef::paper("Nowhere")), nullptr);
}

TEST_F(SpatialIndexTest, AnUnchangedSpaceGetsTheSameIndexBack) {
  doc::Document d = drawing_with_lines(300);
  auto first = SpatialIndex::sync(d, d.model_space);
  doc::Document other = drawing_with_lines(400);
  auto second = SpatialIndex::sync(other, other.model_space);
  EXPECT_NE(first, second);
  const doc::Document copy = d;  // shares every chunk
  EXPECT_EQ(SpatialIndex::sync(copy, copy.model_space), first);
  EXPECT_EQ(SpatialIndex::cached().back(), first);
}

TEST_F(SpatialIndexTest, OneAddedEntityRebuildsOnlyItsChunksSegment) {
  doc::Document d = drawing_with_lines(3000);  // chunks of 1024, 1024 and 952
  auto before = SpatialIndex::sync(d, d.model_space);
  ASSERT_EQ(before->segments().size(), 3u);
  doc::Document after = d;
  const doc::Handle added = add(after, doc::Line{{5000, 5000, 0}, {5001, 5001, 0}});
  auto index = SpatialIndex::sync(after, after.model_space);
  ASSERT_EQ(index->segments().size(), 3u);
  EXPECT_EQ(index->segments()[0].second, before->segments()[0].second);
  EXPECT_EQ(index->segments()[1].second, before->segments()[1].second);
  EXPECT_NE(index->segments()[2].second, before->segments()[2].second);
  EXPECT_TRUE(index->updated_incrementally());
  // The tree no longer finds the old last segment's entries twice, and finds the new one.
  auto hits = index->query(box(4999, 4999, 5002, 5002), false);
  ASSERT_TRUE(hits);
  ASSERT_EQ(hits->size(), 1u);
  EXPECT_EQ(index->resolve((*hits)[0])->first->handle, added);
  EXPECT_EQ(index->query(box(2999.5, 0, 2999.6, 1), false)->size(), 1u);
}

TEST_F(SpatialIndexTest, SettingsThatSizeEntitiesInvalidateEveryChunk) {
  doc::Document d = drawing_with_lines(600);
  auto base = SpatialIndex::sync(d, d.model_space);
  auto reuses_nothing = [&](const doc::Document& changed) {
    EXPECT_FALSE(base->settings_match(changed));
    auto index = SpatialIndex::sync(changed, changed.model_space);
    EXPECT_FALSE(index->updated_incrementally());
    for (const auto& [b, segment] : index->segments())
      for (const auto& [ob, old] : base->segments()) EXPECT_NE(segment, old);
  };
  doc::Document dimscale = d;
  dimscale.header.set("DIMSCALE", doc::HeaderValue::real(2.0));
  reuses_nothing(dimscale);
  doc::Document frozen = d;
  frozen.layers.front().frozen = true;
  reuses_nothing(frozen);
  doc::Document annotations = d;
  annotations.header.set("ANNOALLVISIBLE", doc::HeaderValue::integer(0));
  reuses_nothing(annotations);
  doc::Document styles = d;
  styles.dim_styles.front().name += "X";
  reuses_nothing(styles);
  doc::Document blocks = d;
  blocks.blocks.emplace("NEW", doc::Block::make("NEW"));
  reuses_nothing(blocks);
}

TEST_F(SpatialIndexTest, AFifthSpaceEvictsTheLeastRecentlyUsed) {
  std::vector<doc::Document> drawings;
  for (int i = 0; i < 5; ++i) drawings.push_back(drawing_with_lines(256 + i));
  auto oldest = SpatialIndex::sync(drawings[0], drawings[0].model_space);
  for (int i = 1; i < 4; ++i) SpatialIndex::sync(drawings[i], drawings[i].model_space);
  SpatialIndex::sync(drawings[4], drawings[4].model_space);
  auto cached = SpatialIndex::cached();
  EXPECT_EQ(cached.size(), 4u);
  EXPECT_EQ(std::find(cached.begin(), cached.end(), oldest), cached.end());
  // The evicted index stays usable by whoever holds it.
  EXPECT_EQ(oldest->query(box(0, 0, 0.5, 0.5), false)->size(), 1u);
}

TEST_F(SpatialIndexTest, QueriesIncludeBoundariesAndReturnAscendingSlots) {
  doc::Document d = drawing_with_lines(300);
  add(d, doc::Point{{500, 500, 0}});
  auto index = SpatialIndex::sync(d, d.model_space);
  EXPECT_EQ(*index->query(box(10, 1, 10, 1), false), (std::vector<uint32_t>{9, 10}));
  EXPECT_EQ(*index->query(box(500, 500, 501, 501), false), std::vector<uint32_t>{300});
  EXPECT_EQ(*index->query(box(499, 499, 500, 500), false), std::vector<uint32_t>{300});
  auto wide = *index->query(box(-1, -1, 1000, 1000), false);
  EXPECT_TRUE(std::is_sorted(wide.begin(), wide.end()));
  EXPECT_EQ(wide.size(), 301u);
  EXPECT_EQ(index->resolve(300)->second, box(500, 500, 500, 500));
  EXPECT_FALSE(index->resolve(301));
}

TEST_F(SpatialIndexTest, RaysComeOnlyThroughTheUnboundedFlagAndOnce) {
  doc::Document d = drawing_with_lines(300);
  add(d, doc::Ray{{{5, 5, 0}, {1, 0, 0}}});
  add(d, doc::XLine{{{5, 5, 0}, {0, 1, 0}}});
  auto index = SpatialIndex::sync(d, d.model_space);
  EXPECT_EQ(*index->query(box(9000, 9000, 9001, 9001), true), (std::vector<uint32_t>{300, 301}));
  EXPECT_TRUE(index->query(box(9000, 9000, 9001, 9001), false)->empty());
  auto near = *index->query(box(4, 4, 6, 6), true);
  EXPECT_EQ(std::count(near.begin(), near.end(), 300u), 1);
  EXPECT_EQ(*index->query(box(1, 0, 0, 1), true), (std::vector<uint32_t>{300, 301}));
  EXPECT_TRUE(index->query(box(1, 0, 0, 1), false)->empty());
  EXPECT_FALSE(index->query(box(0, 0, kInf, 1), false));
  EXPECT_TRUE(index->query(box(0, 0, std::nan(""), 1), false)->empty());
}

TEST_F(SpatialIndexTest, EffectiveDimscaleReadsNumbersAndTextsElseOne) {
  doc::Document d = doc::new_document();
  const std::vector<std::pair<doc::HeaderValue, double>> cases{
      {doc::HeaderValue::integer(3), 3.0},    {doc::HeaderValue::real(2.5), 2.5},
      {doc::HeaderValue::text(" 4.5 "), 4.5}, {doc::HeaderValue::text("x"), 1.0},
      {doc::HeaderValue::real(kInf), 1.0},    {doc::HeaderValue::point(1, 2, 3), 1.0},
  };
  for (const auto& [value, expected] : cases) {
    d.header.set("DIMSCALE", value);
    EXPECT_EQ(effective_dimscale(d), expected);
  }
  d.header.set("ANNOALLVISIBLE", doc::HeaderValue::text("0"));
  EXPECT_FALSE(annotation_scale_factor(d).second);
  d.header.set("ANNOALLVISIBLE", doc::HeaderValue::text("maybe"));
  EXPECT_TRUE(annotation_scale_factor(d).second);
}

}  // namespace
}  // namespace tessary::engine
