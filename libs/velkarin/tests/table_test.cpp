#include "velkarin/tables/table.hpp"

#include <gtest/gtest.h>

#include "velkarin/tables/unicode_upper.hpp"

#include "allocation_probe.hpp"

namespace velkarin {
namespace {

struct Named {
  std::string name;
  uint64_t handle = 0;
};

using T = Table<Named>;

std::string key(std::string_view upper, std::string_view suffix) {
  std::string k(upper);
  k += '\0';
  k += suffix;
  return k;
}

std::vector<std::string> names(const T& t) {
  std::vector<std::string> out;
  for (const Named& n : t.records()) out.push_back(n.name);
  return out;
}

TEST(UnicodeUpper, UsesFullUnconditionalMappings) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"walls", "WALLS"},
      {"straße", "STRASSE"},
      {"é", "É"},
      {"ǆ", "Ǆ"},                        // title-case digraph upper-cases to the capital form
      {"ﬃ", "FFI"},                      // ligature expands
      {"\u0390", "\u0399\u0308\u0301"},  // one letter becomes three code points
      {"ŉ", "ʼN"},
      {"ς", "Σ"},  // final sigma has a plain simple mapping
      {"i", "I"},  // no Turkish dotted capital: no locale rules
      {"a b\tc", "A B\tC"},
      {"", ""},
      {"日本", "日本"},
  };
  for (const auto& c : cases) EXPECT_EQ(unicode_upper(c.in), c.out) << c.in;
}

TEST(UnicodeUpper, KeepsMalformedBytes) {
  const std::string bad = std::string("a\xC3") + "b\xFF";
  EXPECT_EQ(unicode_upper(bad), std::string("A\xC3") + "B\xFF");
}

TEST(Table, LooksUpWithoutRegardToCase) {
  T t;
  ASSERT_TRUE(t.add({"Walls", 1}).has_value());
  ASSERT_NE(t.get("walls"), nullptr);
  EXPECT_EQ(t.get("WALLS")->handle, 1u);
  EXPECT_TRUE(t.contains("wAlLs"));
  auto refused = t.add({"WALLS", 2});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), "Entry 'WALLS' already exists in table");
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(t.get("walls")->handle, 1u);
}

TEST(Table, FoldsNonAsciiLetters) {
  T t;
  ASSERT_TRUE(t.add({"café", 1}).has_value());
  EXPECT_NE(t.get("CAFÉ"), nullptr);
  ASSERT_TRUE(t.add({"straße", 2}).has_value());
  EXPECT_EQ(t.get("STRASSE")->handle, 2u);
  EXPECT_EQ(t.get("strasse")->handle, 2u);
  EXPECT_FALSE(t.add({"Strasse", 3}).has_value());
}

TEST(Table, EmptyNameIsAKey) {
  T t;
  ASSERT_TRUE(t.add({"", 1}).has_value());
  auto refused = t.add({"", 2});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), "Entry '' already exists in table");
}

TEST(Table, InsertReplacesInPlace) {
  T t;
  t.insert({"A", 1});
  t.insert({"Walls", 2});
  t.insert({"C", 3});
  t.insert({"WALLS", 9});
  EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(names(t), (std::vector<std::string>{"A", "WALLS", "C"}));
  EXPECT_EQ(t.entries()[1].key, "WALLS");
  EXPECT_EQ(t.get("walls")->handle, 9u);
}

TEST(Table, AddUniqueBuildsHiddenKeys) {
  T t;
  t.add_unique({"A", 0x2F});
  t.add_unique({"A", 0x30});
  t.add_unique({"A", 0x30});
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t.entries()[0].key, "A");
  EXPECT_EQ(t.entries()[1].key, key("A", "30"));
  EXPECT_EQ(t.entries()[2].key, key("A", "48-1"));
  EXPECT_EQ(t.get("a")->handle, 0x2Fu);
  EXPECT_FALSE(t.has_stale_keys());

  T five;
  for (auto n : {"A", "B", "C", "D", "E"}) five.add_unique({n, 1});
  five.add_unique({"a", 0});
  EXPECT_EQ(five.entries()[5].key, key("A", "5"));
}

TEST(Table, RekeyAfterRename) {
  T t;
  t.add_unique({"First", 1});
  t.add_unique({"Old", 0x1A});
  t.add_unique({"Last", 3});
  t.get_mut("old")->name = "New";
  EXPECT_TRUE(t.has_stale_keys());
  EXPECT_NE(t.get("OLD"), nullptr);  // still under its old key until re-keyed
  auto moved = t.rekey();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], (std::pair<std::string, std::string>{"OLD", "New"}));
  EXPECT_FALSE(t.has_stale_keys());
  EXPECT_EQ(t.get("new")->handle, 0x1Au);
  EXPECT_EQ(t.get("old"), nullptr);
  EXPECT_EQ(names(t), (std::vector<std::string>{"First", "New", "Last"}));
}

TEST(Table, CaseOnlyRenameStaysCurrent) {
  T t;
  t.add_unique({"Old", 1});
  t.get_mut("old")->name = "OLD";
  EXPECT_FALSE(t.has_stale_keys());
  EXPECT_TRUE(t.rekey().empty());
}

TEST(Table, RekeyOntoTakenNameHidesTheRecord) {
  T t;
  t.add_unique({"A", 1});
  t.add_unique({"B", 0x2B});
  t.get_mut("b")->name = "a";
  auto moved = t.rekey();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(t.entries()[1].key, key("A", "2B"));
  EXPECT_EQ(t.get("A")->handle, 1u);
  EXPECT_EQ(t.size(), 2u);
}

TEST(Table, HiddenEntryStaysHiddenAfterItsNameFreesUp) {
  T t;
  t.add_unique({"A", 1});
  t.add_unique({"A", 2});  // hidden
  t.get_mut("a")->name = "B";
  t.rekey();
  EXPECT_EQ(t.get("B")->handle, 1u);
  EXPECT_EQ(t.get("A"), nullptr);
  EXPECT_EQ(t.entries()[1].key, key("A", "2"));
}

TEST(Table, EmptyTableHasNoStaleKeys) {
  T t;
  EXPECT_FALSE(t.has_stale_keys());
  EXPECT_TRUE(t.rekey().empty());
}

TEST(Table, RemoveKeepsOrderAndIndex) {
  T t;
  for (auto n : {"A", "B", "C"}) t.insert({n, 1});
  auto removed = t.remove("a");
  ASSERT_TRUE(removed.has_value());
  EXPECT_EQ(removed->name, "A");
  EXPECT_EQ(names(t), (std::vector<std::string>{"B", "C"}));
  t.get_mut("c")->handle = 7;
  EXPECT_EQ(t.at(1).handle, 7u);
  EXPECT_FALSE(t.remove("zz").has_value());
}

}  // namespace
}  // namespace velkarin

namespace velkarin {
namespace {

TEST(Table, ManyRecordsOfOneNameAndHandleStayCheap) {
  Table<Named> t;
  const int n = 50000;
  for (int i = 0; i < n; ++i) t.add_unique({"A", 0x30});
  ASSERT_EQ(t.size(), static_cast<size_t>(n));
  EXPECT_EQ(t.entries()[2].key, key("A", "48-1"));
  EXPECT_EQ(t.entries()[n - 1].key, key("A", fmt::format("48-{}", n - 2)));
  // A key freed by re-keying is found again by the next counted search.
  t.at_mut(6).name = "C";
  t.rekey();
  EXPECT_EQ(t.entries()[6].key, "C");
  t.add_unique({"A", 0x30});
  EXPECT_EQ(t.entries().back().key, key("A", "48-5"));
}

// Re-keying many records renamed onto one name with one handle resumes each
// counted search where the last stopped: the work (seen in allocations, one
// key string per candidate tried) grows with the records, not their square.
TEST(Table, RekeyOfManyRecordsOntoOneNameAndHandleIsLinear) {
  constexpr size_t n = 4000;
  const std::string name = "A LAYER NAME LONGER THAN A SHORT STRING";
  const std::string upper = unicode_upper(name);
  Table<Named> t;
  for (size_t i = 0; i < n; ++i) t.add_unique({fmt::format("SOURCE {}", i), 0x30});
  for (size_t i = 0; i < n; ++i) t.at_mut(i).name = name;
  reset_allocation_tally();
  const auto moved = t.rekey();
  const size_t allocations = allocation_tally().count;
  ASSERT_EQ(moved.size(), n);
  EXPECT_EQ(t.entries()[0].key, upper);
  EXPECT_EQ(t.entries()[1].key, key(upper, "30"));
  EXPECT_EQ(t.entries()[2].key, key(upper, "30-1"));
  EXPECT_EQ(t.entries()[n - 1].key, key(upper, fmt::format("30-{}", n - 2)));
  EXPECT_EQ(t.get(name), &t.at(0));
  EXPECT_LT(allocations, 32 * n);
}

}  // namespace
}  // namespace velkarin
