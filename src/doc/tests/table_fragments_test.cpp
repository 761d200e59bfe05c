#include "doc/table_fragments.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tessary::doc {
namespace {

using Rows = std::vector<std::size_t>;

Table table(std::vector<double> heights, double break_height) {
  Table t;
  t.colWidths = {10};
  t.rowHeights = std::move(heights);
  t.breaks = TableBreak{};
  t.breaks->enabled = true;
  t.breaks->height = break_height;
  return t;
}

std::vector<Rows> rows_of(const Table& t) {
  std::vector<Rows> out;
  for (const auto& f : fragments(t)) out.push_back(f.rows);
  return out;
}

TEST(TableFragments, InactiveBreaksGiveOneFragment) {
  Table t = table({1, 1, 1}, 0);
  EXPECT_EQ(rows_of(t), (std::vector<Rows>{{0, 1, 2}}));
  t.breaks->height = 2;
  t.breaks->enabled = false;
  EXPECT_EQ(rows_of(t), (std::vector<Rows>{{0, 1, 2}}));
  t.breaks.reset();
  EXPECT_EQ(rows_of(t), (std::vector<Rows>{{0, 1, 2}}));
  Table empty;
  ASSERT_EQ(fragments(empty).size(), 1u);
  EXPECT_TRUE(fragments(empty)[0].rows.empty());
}

TEST(TableFragments, RowsFillFragmentsUpToTheLimit) {
  EXPECT_EQ(rows_of(table({1, 1, 1, 1}, 2.5)), (std::vector<Rows>{{0, 1}, {2, 3}}));
  EXPECT_EQ(rows_of(table({1, 1, 1, 1}, 2.0)), (std::vector<Rows>{{0, 1}, {2, 3}}));
  EXPECT_EQ(rows_of(table({1, 5, 1}, 2.0)), (std::vector<Rows>{{0}, {1}, {2}}));
  Table per = table({1, 1, 1, 1}, 1.0);
  per.breaks->heights = {3.0, std::numeric_limits<double>::quiet_NaN()};
  EXPECT_EQ(rows_of(per), (std::vector<Rows>{{0, 1, 2}, {3}}));
}

TEST(TableFragments, HeadingAndBottomRowsRepeat) {
  Table t = table({1, 1, 1, 1, 1, 1}, 3.0);
  t.title = true;
  t.header = true;
  t.breaks->repeatTop = true;
  EXPECT_EQ(rows_of(t), (std::vector<Rows>{{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 1, 5}}));
  t.breaks->repeatTop = false;
  EXPECT_EQ(rows_of(t), (std::vector<Rows>{{0, 1, 2}, {3, 4, 5}}));
  t.breaks->repeatBottom = true;
  EXPECT_EQ(rows_of(t), (std::vector<Rows>{{0, 1, 2, 5}, {3, 4, 5}}));
}

TEST(TableFragments, OriginsFollowDirectionSpacingAndOffsets) {
  Table t = table({1, 1, 1, 1, 1, 1}, 2.0);
  t.insert = {100, 50, 0};
  t.breaks->spacing = 2;
  t.breaks->direction = TableBreakDirection::Left;
  auto parts = fragments(t);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1].origin, (geom::Vec2{88, 50}));

  t.breaks->direction = TableBreakDirection::Down;
  parts = fragments(t);
  EXPECT_EQ(parts[1].origin, (geom::Vec2{100, 46}));

  t.breaks->direction = TableBreakDirection::Right;
  t.breaks->offsets = {{5, 0}};
  parts = fragments(t);
  EXPECT_EQ(parts[1].origin, (geom::Vec2{117, 50}));
  EXPECT_EQ(parts[2].origin, (geom::Vec2{124, 50}));

  EXPECT_EQ(grip_points(t), (std::vector<geom::Vec2>{{100, 50}, {117, 50}, {124, 50}}));
  const auto box = extents(t);
  EXPECT_EQ(box.min, (geom::Vec2{100, 48}));
  EXPECT_EQ(box.max, (geom::Vec2{134, 50}));
}

TEST(TableFragments, CellUnderAPoint) {
  Table t = table({1, 1, 1, 1}, 2.0);
  t.colWidths = {4, 6};
  EXPECT_EQ(cell_at(t, 5, -0.5), (std::pair<std::size_t, std::size_t>{0, 1}));
  EXPECT_EQ(cell_at(t, 12, -1.5), (std::pair<std::size_t, std::size_t>{3, 0}));
  EXPECT_EQ(cell_at(t, -1, -0.5), std::nullopt);
  EXPECT_EQ(cell_at(t, 1, 0.5), std::nullopt);
  EXPECT_EQ(cell_at(t, 1, -9), std::nullopt);
}

TEST(TableFragments, LimitsBoundHugeTables) {
  Table t = table(std::vector<double>(20000, 1.0), 1.0);
  const auto parts = fragments(t);
  EXPECT_EQ(parts.size(), 1000u);
  EXPECT_EQ(parts.back().rows.back(), 9999u);
}

}  // namespace
}  // namespace tessary::doc
