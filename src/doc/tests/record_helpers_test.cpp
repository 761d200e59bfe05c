#include <gtest/gtest.h>

#include <limits>

#include "doc/record_helpers.hpp"

using namespace tessary::doc;

TEST(RecordHelpers, DocErrorTexts) {
  EXPECT_EQ(DocError{DocError::NoSuchEntity{Handle{0x1F}}}.to_text(), "no such entity Handle(31)");
  EXPECT_EQ(DocError{DocError::NoSuchLayer{"Walls"}}.to_text(), "no such layer `Walls`");
  EXPECT_EQ(DocError{DocError::NoSuchBlock{"Door"}}.to_text(), "no such block `Door`");
  EXPECT_EQ(DocError{DocError::Message{"plain"}}.to_text(), "plain");
}

TEST(RecordHelpers, OrdersIndicesInTotalOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(order_indices_by_value({0, 1, 2, 3, 7}, {2.0, nan, -0.0, 0.0}),
            (std::vector<size_t>{2, 3, 7, 0, 1}));
  EXPECT_EQ(order_indices_by_value({0, 1}, {-nan, -std::numeric_limits<double>::infinity()}),
            (std::vector<size_t>{0, 1}));
}

TEST(RecordHelpers, SearchesOverChunks) {
  EntitySpace space;
  Insert ins;
  ins.block = "*U5";
  space.insert(Entity{ins, {}, Handle{1}});
  LwPolyline open;
  open.vertices = {{{0, 0}, 0, 0, 0}};
  space.insert(Entity{open, {}, Handle{2}});
  LwPolyline closed = open;
  closed.closed = true;
  space.insert(Entity{closed, {}, Handle{3}});
  EXPECT_TRUE(any_reference_to_block(space.chunks(), "*u5"));
  EXPECT_FALSE(any_reference_to_block(space.chunks(), "*U50"));
  std::unordered_map<Handle, std::vector<tessary::geom::LwVertex>> table;
  closed_polyline_vertices(space.chunks(), table);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.at(Handle{3}), closed.vertices);
  EXPECT_EQ(translate_handles({Handle{1}, Handle{2}}, {{Handle{2}, Handle{9}}}),
            (std::vector<Handle>{Handle{1}, Handle{9}}));
}

TEST(RecordHelpers, DistanceTextsFollowLuprec) {
  HeaderVars h;
  EXPECT_EQ(format_allowed_distances({2.5}, 2, h), (std::vector<std::string>{"5.0000"}));
  h.set("LUPREC", HeaderValue::integer(2));
  EXPECT_EQ(format_allowed_distances({2.5, 0.125}, 2, h),
            (std::vector<std::string>{"5.00", "0.25"}));
  EXPECT_EQ(format_allowed_distances({0.125}, 1, h),
            (std::vector<std::string>{"0.12"}));  // ties to even
  h.set("LUPREC", HeaderValue::integer(12));
  EXPECT_EQ(format_allowed_distances({2.5}, 2, h), (std::vector<std::string>{"5.00000000"}));
  h.set("LUPREC", HeaderValue::integer(-3));
  EXPECT_EQ(format_allowed_distances({2.5}, 2, h), (std::vector<std::string>{"5"}));
}
