// Damaged copies of the corpus drawings' classes sections and object records
// (truncated, bit-flipped and zero-filled, with a fixed seed) go through the
// classes reader, the framing, the common data and the table decoders
// without crash, hang or an allocation beyond what the data can justify.

#include <gtest/gtest.h>

#include <random>

#include "allocation_probe.hpp"
#include "corpus_records.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/table_decoders.hpp"

namespace velkarin {
namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> damaged_copies(const Bytes& original, std::mt19937_64& rng) {
  std::vector<Bytes> copies;
  const size_t n = original.size();
  if (n == 0) return copies;
  auto pick = [&](size_t limit) { return static_cast<size_t>(rng() % std::max<size_t>(1, limit)); };
  for (size_t cut : {size_t{1}, size_t{3}, n / 3, n / 2, n - 1, pick(n)})
    copies.emplace_back(original.begin(), original.begin() + std::min(cut, n));
  for (int i = 0; i < 12; ++i) {
    Bytes c = original;
    for (int k = 0; k < 1 + i % 4; ++k) c[pick(n)] ^= static_cast<uint8_t>(1u << pick(8));
    copies.push_back(std::move(c));
  }
  for (int i = 0; i < 4; ++i) {
    Bytes c = original;
    const size_t at = pick(n);
    std::fill(c.begin() + static_cast<std::ptrdiff_t>(at),
              c.begin() + static_cast<std::ptrdiff_t>(std::min(n, at + 1 + pick(64))), 0);
    copies.push_back(std::move(c));
  }
  return copies;
}

// Frames the one record at offset 0 and reads it every way a reader might.
void read_record(const Bytes& section, DwgVersion version) {
  auto objects = ObjectReader::make(section, version, {}, CodePage{});
  ASSERT_TRUE(objects);
  auto type = read_framing_integer(*objects, 0);
  auto frame = objects->read_record_frame(0);
  if (!frame) {
    EXPECT_FALSE(frame.error().message().empty());
    return;
  }
  RecordFrame as_entity = *frame;
  objects->read_common_entity_data(as_entity.reader, as_entity.object_type);
  objects->read_common_object_data(frame->reader, frame->object_type);
  const uint16_t table_type = type ? *type : frame->object_type;
  decode_table_record(table_type, frame->reader, objects->generation, version);
  (void)frame->reader.first_error();
}

// Reading a record never needs more than a small multiple of its bytes.
size_t ceiling_for(size_t bytes) { return 64 * bytes + (1u << 20); }

TEST(DwgHostileRecords, DamagedClassesSectionsAndRecordsReadSafely) {
  const auto files = tessary_test::corpus_files(".dwg");
  TESSARY_EXPECT_CORPUS(files);
  std::mt19937_64 rng(0x5EED16);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    auto opened = testing::open_objects(tessary_test::file_bytes(path));
    ASSERT_TRUE(opened);
    for (const Bytes& copy : damaged_copies(opened->classes_bytes, rng)) {
      reset_allocation_tally();
      auto read = read_classes_section(copy, opened->version, 0, CodePage{});
      if (!read) {
        EXPECT_FALSE(read.error().message().empty());
      }
      EXPECT_LE(allocation_tally().largest, ceiling_for(copy.size()));
    }
    // Every symbol-table record and every twentieth other record, cut out
    // of the section with its size fields.
    const ObjectReader& objects = opened->objects;
    const std::span<const uint8_t> data(objects.section_bytes);
    size_t index = 0;
    for (const auto& [handle, offset] : objects.object_map) {
      auto type = read_framing_integer(objects, offset);
      auto next = objects.object_map.upper_bound(handle);
      if (!type || offset < 0) continue;
      if ((*type < 48 || *type > 71) && index++ % 20 != 0) continue;
      const size_t begin = static_cast<size_t>(offset);
      size_t end = std::min(data.size(), begin + 0x10000);
      if (next != objects.object_map.end() && next->second > offset)
        end = std::min(end, static_cast<size_t>(next->second));
      const Bytes record(data.begin() + static_cast<std::ptrdiff_t>(begin),
                         data.begin() + static_cast<std::ptrdiff_t>(end));
      for (const Bytes& copy : damaged_copies(record, rng)) {
        reset_allocation_tally();
        read_record(copy, objects.version);
        EXPECT_LE(allocation_tally().largest, ceiling_for(copy.size()));
      }
    }
  }
}

TEST(DwgHostileRecords, HugeClaimedCountsAllocateNothing) {
  // A block control claiming 2^31 - 1 entries, a block record claiming as
  // many owned objects and a preview of that size: each count is refused.
  for (DwgVersion v : {DwgVersion::AC1015, DwgVersion::AC1018, DwgVersion::AC1024}) {
    Bytes data = {0x00, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF};  // BL code 0 and 0x7FFFFFFF...
    data.resize(64, 0xFF);
    MergedReader r = MergedReader::make(data, v, 0, CodePage{});
    r.handles = BitReader(r.main.data(), v);
    r.handle_start = r.main_boundary = 0;
    reset_allocation_tally();
    const DwgBlockControl control = decode_block_control(r);
    EXPECT_TRUE(control.entries.empty());
    EXPECT_NE(r.first_error().value_or("").find("Invalid DWG array count"), std::string::npos);
    EXPECT_LE(allocation_tally().largest, 4096u);

    MergedReader b = MergedReader::make(data, v, 0, CodePage{});
    b.handles = BitReader(b.main.data(), v);
    b.handle_start = b.main_boundary = 0;
    reset_allocation_tally();
    decode_block_record(b, dwg_generation(v));
    EXPECT_TRUE(b.first_error());
    EXPECT_LE(allocation_tally().largest, 4096u);
  }
}

}  // namespace
}  // namespace velkarin
