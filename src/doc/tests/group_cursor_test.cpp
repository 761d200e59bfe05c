#include "doc/dynblock/group_cursor.hpp"

#include <gtest/gtest.h>

namespace tessary::doc {
namespace {

std::vector<RawTag> tags(std::initializer_list<RawTag> list) { return list; }

TEST(GroupCursor, SectionsSplitAtMarkers) {
  const auto none = split_sections(tags({{1, "a"}, {2, "b"}}));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].name, "");
  EXPECT_EQ(none[0].groups.size(), 2u);

  const auto two =
      split_sections(tags({{100, "AcDbOne"}, {1, "a"}, {100, "AcDbTwo"}, {2, "b"}, {3, "c"}}));
  ASSERT_EQ(two.size(), 3u);
  EXPECT_TRUE(two[0].groups.empty());
  EXPECT_EQ(section_named(two, "acdbtwo").size(), 2u);
  EXPECT_TRUE(section_named(two, "AcDbTw").empty());
  EXPECT_TRUE(section_named(two, "AcDbTwoX").empty());
}

TEST(GroupCursor, FailedReadKeepsPosition) {
  const auto groups = tags({{1020, "2"}, {1010, "1"}});
  GroupCursor c(groups);
  EXPECT_EQ(c.next_real(1030), 0.0);
  EXPECT_EQ(c.next_real(1020), 2.0);
  EXPECT_EQ(c.next_real(1010), 1.0);

  const auto point = tags({{1010, "1"}, {1020, "2"}, {40, "9"}, {1030, "3"}});
  GroupCursor p(point);
  EXPECT_EQ(p.next_real(1010), 1.0);
  EXPECT_EQ(p.next_real(1020), 2.0);
  EXPECT_EQ(p.next_real_if_next(1030), 0.0);
  EXPECT_EQ(p.position(), 2u);
  EXPECT_EQ(p.next_real(1030), 3.0);
}

TEST(GroupCursor, ValueRules) {
  struct IntCase {
    const char* text;
    std::optional<int32_t> want;
  } ints[] = {{" 42 ", 42},
              {"+7", 7},
              {"-", std::nullopt},
              {"4.0", std::nullopt},
              {"", std::nullopt},
              {"-2147483648", INT32_MIN},
              {"2147483648", std::nullopt},
              {"99999999999999999999", std::nullopt}};
  for (const IntCase& c : ints) EXPECT_EQ(group_int(c.text), c.want) << c.text;
  EXPECT_EQ(group_real("1e3"), 1000.0);
  EXPECT_EQ(group_real("inf"), std::nullopt);
  EXPECT_EQ(group_real("NaN"), std::nullopt);
  EXPECT_EQ(group_real(" -2.5 "), -2.5);

  const auto g = tags({{90, "x"}, {90, "5"}});
  GroupCursor c(g);
  EXPECT_EQ(c.next_int_opt(90), std::nullopt);
  EXPECT_EQ(c.next_int(90), 5);
  EXPECT_EQ(first_int(g, 90), 0);
  EXPECT_EQ(first_text(g, 90), "x");
  EXPECT_EQ(first_text(g, 91), "");
}

TEST(GroupCursor, CountsAreClampedToWhatRemains) {
  const auto g = tags({{71, "5"}, {330, "1A"}, {330, "zz"}});
  GroupCursor c(g);
  EXPECT_EQ(c.next_count(71), 2u);
  EXPECT_EQ(c.next_handle(330), Handle{0x1A});
  EXPECT_EQ(c.next_handle(330), std::nullopt);

  const auto negative = tags({{71, "-3"}, {330, "1"}});
  GroupCursor n(negative);
  EXPECT_EQ(n.next_count(71), 0u);

  // A huge stored count over a few groups allocates nothing beyond them.
  const auto huge = tags({{71, "2000000000"}, {330, "1"}});
  GroupCursor h(huge);
  EXPECT_EQ(h.next_count(71), 1u);
}

TEST(GroupCursor, BudgetStopsEveryRead) {
  // Each failed read costs the rest of the section; the budget of
  // 1024 + 16 per group runs out and later reads find nothing.
  std::vector<RawTag> g(10, RawTag{1, "x"});
  g.push_back(RawTag{2, "found"});
  GroupCursor c(g);
  for (int i = 0; i < 200; ++i) c.skip_to(99);
  EXPECT_EQ(c.next_text(2), "");
  EXPECT_EQ(c.position(), 0u);
}

}  // namespace
}  // namespace tessary::doc
