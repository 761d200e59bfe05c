// The container helpers the writers use, checked by reading their output
// back: an R2004 file made of encoded pages, masked headers and maps; the
// R2007 pseudo-random stream.

#include <gtest/gtest.h>

#include <zlib.h>

#include <set>
#include <vector>

#include "velkarin/io/dwg/checksum.hpp"
#include "velkarin/io/dwg/compression.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/file_headers/ac21_random.hpp"
#include "velkarin/io/dwg/file_headers/file_header_ac18.hpp"

namespace velkarin {
namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void append32(Bytes& b, uint32_t v) {
  b.resize(b.size() + 4);
  put32(b, b.size() - 4, v);
}

// A system page: header with its checksum, then the (compressed) data.
Bytes system_page(uint32_t type, const Bytes& data, bool compress) {
  Bytes stored = data;
  if (compress) {
    std::vector<int32_t> table(kAc18HashTableSize);
    stored = compress_ac18(table, data, 0, data.size());
  }
  Bytes head;
  for (uint32_t v : {type, static_cast<uint32_t>(data.size()), static_cast<uint32_t>(stored.size()),
                     compress ? 2u : 1u, 0u})
    append32(head, v);
  put32(head, 16, ac18_checksum(ac18_checksum(0, head), stored));
  head.insert(head.end(), stored.begin(), stored.end());
  return head;
}

TEST(Ac18ContainerBuild, WrittenPagesReadBack) {
  Bytes section(70000);
  for (size_t i = 0; i < section.size(); ++i) section[i] = static_cast<uint8_t>((i * i) >> 7);
  const size_t page_size = 0x7400;

  Bytes file(0x100, 0);
  std::copy_n("AC1018", 6, file.begin());
  std::vector<std::pair<int32_t, uint32_t>> records;  // page number, size in file
  Bytes descriptor_pages;
  int32_t number = 1;
  for (size_t start = 0; start < section.size(); start += page_size, ++number) {
    const size_t n = std::min(page_size, section.size() - start);
    Ac18EncodedPage page = encode_ac18_page(page_size, true, start,
                                            std::span<const uint8_t>(section).subspan(start, n));
    const uint64_t at = file.size();
    Ac18PageHeaderFields fields;
    fields.data_size = static_cast<uint32_t>(page.bytes.size());
    fields.page_size = static_cast<uint32_t>(32 + ((page.bytes.size() + 31) & ~size_t{31}));
    fields.start_offset = page.start_offset;
    fields.data_checksum = ac18_checksum(0, page.bytes);
    Bytes header;
    write_ac18_page_header(header, 1, fields, kAc18DataPageType);
    fields.header_checksum = ac18_checksum(fields.data_checksum, header);
    header.clear();
    write_ac18_page_header(header, 1, fields, kAc18DataPageType);
    const uint32_t w = ac18_page_header_mask(at);
    for (size_t k = 0; k < 32; k += 4) {
      const uint32_t v = header[k] | (header[k + 1] << 8) | (header[k + 2] << 16) |
                         (uint32_t{header[k + 3]} << 24);
      put32(header, k, v ^ w);
    }
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), page.bytes.begin(), page.bytes.end());
    file.resize(at + fields.page_size, 0);
    records.emplace_back(number, fields.page_size);
    append32(descriptor_pages, static_cast<uint32_t>(number));
    append32(descriptor_pages, fields.data_size);
    append32(descriptor_pages, static_cast<uint32_t>(start));
    append32(descriptor_pages, 0);
  }
  const int32_t pages = number - 1;
  Bytes section_map;
  for (uint32_t v : {1u, 2u, 0x7400u, 0u, 1u}) append32(section_map, v);
  append32(section_map, static_cast<uint32_t>(section.size()));
  append32(section_map, 0);
  append32(section_map, static_cast<uint32_t>(pages));
  append32(section_map, static_cast<uint32_t>(page_size));
  append32(section_map, 1);
  append32(section_map, 2);
  append32(section_map, 0);
  append32(section_map, 0);
  Bytes name(64, 0);
  std::copy_n("AcDb:Test", 9, name.begin());
  section_map.insert(section_map.end(), name.begin(), name.end());
  section_map.insert(section_map.end(), descriptor_pages.begin(), descriptor_pages.end());
  const Bytes map_page = system_page(kAc18SectionMapType, section_map, true);
  const int32_t section_map_number = number++;
  records.emplace_back(section_map_number, static_cast<uint32_t>(map_page.size()));
  file.insert(file.end(), map_page.begin(), map_page.end());

  const int32_t page_map_number = number;
  const uint64_t page_map_at = file.size();
  Bytes page_map;
  const uint32_t page_map_size = static_cast<uint32_t>(20 + 8 * (records.size() + 1));
  records.emplace_back(page_map_number, page_map_size);
  for (const auto& [n, size] : records) {
    append32(page_map, static_cast<uint32_t>(n));
    append32(page_map, size);
  }
  const Bytes page_map_page = system_page(kAc18PageMapType, page_map, false);
  file.insert(file.end(), page_map_page.begin(), page_map_page.end());

  Ac18InnerHeaderValues values;
  values.page_map_offset = page_map_at - 0x100;
  values.page_map_page_number = static_cast<uint32_t>(page_map_number);
  values.section_map_page_number = static_cast<uint32_t>(section_map_number);
  values.page_count = static_cast<uint32_t>(records.size());
  const auto inner = build_ac18_inner_header(values);
  std::copy(inner.begin(), inner.end(), file.begin() + 0x80);

  // The inner header's CRC-32 covers its unmasked bytes with the field zero.
  std::array<uint8_t, 0x6C> plain{};
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = inner[i] ^ ac18_mask_sequence()[i];
  const uint32_t stored_crc =
      plain[0x68] | (plain[0x69] << 8) | (plain[0x6A] << 16) | (uint32_t{plain[0x6B]} << 24);
  std::fill(plain.begin() + 0x68, plain.end(), 0);
  EXPECT_EQ(crc32(crc32(0L, Z_NULL, 0), plain.data(), 0x6C), stored_crc);

  DwgReader reader(file);
  auto header = read_dwg_file_header(reader);
  ASSERT_TRUE(header) << header.error().message();
  EXPECT_EQ(header->page_map.size(), records.size());
  auto data = reader.read_section_pages("AcDb:Test", *header);
  ASSERT_TRUE(data) << data.error().message();
  EXPECT_EQ(*data, section);
  for (const auto& line : reader.log.entries)
    EXPECT_NE(line.kind, WarningKind::Error) << line.message;
}

TEST(Ac21RandomStream, SeedingBlockAndDraws) {
  Ac21RandomStream s = ac21_pseudo_random_bytes(0);
  EXPECT_EQ(s.state[0], 0x269EC3u);
  EXPECT_EQ(s.state[1], 0x269EC3u);
  EXPECT_EQ(s.state[2], 0x6C078965u * (0x269EC3u ^ (0x269EC3u >> 30)) + 2);
  EXPECT_TRUE(std::equal(s.block.begin(), s.block.end(), s.state.begin()));
  EXPECT_EQ(s.position, 128u);

  // Every fill starts again at the block's first word.
  Bytes a(10), b(10);
  s.fill(a);
  s.fill(b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a[0], 0xC3);
  EXPECT_EQ(a[3], 0x00);

  // A masked draw carries the value's ten low bits at 59 - 6k.
  for (uint64_t value : {0ULL, 1ULL, 0x2AAULL, 0x3FFULL}) {
    const uint64_t word = s.next_masked_u64(value);
    uint64_t back = 0;
    for (unsigned k = 0; k < 10; ++k)
      if (word & (1ULL << (59 - 6 * k))) back |= 1ULL << k;
    EXPECT_EQ(back, value);
  }

  // Long fills and odd positions regenerate without leaving the state.
  Bytes big(5000);
  s.fill(big);
  std::set<uint64_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(s.next_u64());
  EXPECT_GT(seen.size(), 1990u);
}

TEST(Ac21RandomStream, Utf16Units) {
  EXPECT_EQ(encode_utf16_units("Ab\u00E9"), (std::vector<uint16_t>{'A', 'b', 0xE9}));
  EXPECT_EQ(encode_utf16_units("\U0001F600"), (std::vector<uint16_t>{0xD83D, 0xDE00}));
  EXPECT_TRUE(encode_utf16_units("").empty());
}

}  // namespace
}  // namespace velkarin
