// Record-count texts and the undecoded records a target version cannot hold.

#include <gtest/gtest.h>

#include <memory>

#include "velkarin/document/record_counts.hpp"
#include "velkarin/entities/block.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

TEST(RecordCounts, PairsInByteOrderAndTexts) {
  std::map<std::string, uint64_t> counts{{"b", 1}, {"A", 2}, {"a", 3}};
  const auto pairs = counts_in_name_order(std::move(counts));
  EXPECT_EQ(pairs, (std::vector<CountPair>{{"A", 2}, {"a", 3}, {"b", 1}}));
  EXPECT_TRUE(counts_in_name_order({}).empty());

  EXPECT_EQ(format_count_items({{"MESH", 3}, {"X", 1000000}}, 6),
            (std::vector<std::string>{"MESH \u00D7 3", "X \u00D7 1000000"}));
  std::vector<CountPair> nine;
  for (int i = 0; i < 9; ++i) nine.emplace_back(std::string(1, static_cast<char>('a' + i)), i);
  EXPECT_EQ(format_count_items(nine, 6).size(), 6u);
  EXPECT_EQ(format_count_items(nine, 6).back(), "f \u00D7 5");
  EXPECT_EQ(format_count_items(std::vector<CountPair>(nine.begin(), nine.begin() + 3), 6).size(),
            3u);
  EXPECT_TRUE(format_count_items(nine, 0).empty());
  EXPECT_TRUE(format_count_items({}, 6).empty());
}

TEST(RecordCounts, UnwritableUndecodedRecords) {
  const std::vector<uint8_t> bytes{1, 2, 3};
  struct Case {
    std::optional<std::vector<uint8_t>> main_data;
    std::optional<DwgVersion> source;
    DwgVersion target;
    bool unwritable;
  };
  const Case cases[] = {
      {bytes, DwgVersion::AC1018, DwgVersion::AC1009, true},
      {std::nullopt, std::nullopt, DwgVersion::AC1032, true},
      {std::nullopt, DwgVersion::AC1018, DwgVersion::AC1018, true},
      {bytes, DwgVersion::AC1018, DwgVersion::AC1018, false},
      {bytes, DwgVersion::AC1018, DwgVersion::AC1032, true},
      {bytes, std::nullopt, DwgVersion::AC1024, false},
      {bytes, std::nullopt, DwgVersion::AC1009, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(undecoded_record_unwritable(c.main_data, c.source, c.target), c.unwritable);

  Document document;
  UnknownEntity kept;
  kept.common.handle = 0x10;
  kept.main_data = bytes;
  kept.source_version = DwgVersion::AC1018;
  UnknownEntity bare;
  bare.common.handle = 0x11;
  Block block;
  block.common.handle = 0x12;
  document.entities.push_back(EntityCell(kept));
  document.entities.push_back(EntityCell(bare));
  document.entities.push_back(EntityCell(block));
  EXPECT_EQ(unwritable_unknown_entities(document, DwgVersion::AC1018),
            (std::vector<uint64_t>{0x11}));
  EXPECT_EQ(unwritable_unknown_entities(document, DwgVersion::AC1032),
            (std::vector<uint64_t>{0x10, 0x11}));
  EXPECT_EQ(unwritable_unknown_entities(document, DwgVersion::AC1009),
            (std::vector<uint64_t>{0x10, 0x11}));
}

}  // namespace
}  // namespace velkarin
