// The R2004-family and R2007 containers read from small files built here:
// map records, descriptors, limits, and section gathering rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velkarin/io/dwg/crc.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/file_headers/file_header_ac18.hpp"
#include "velkarin/io/dwg/reed_solomon.hpp"

namespace velkarin {
namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4, 0);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put64(Bytes& b, size_t at, uint64_t v) {
  put32(b, at, static_cast<uint32_t>(v));
  put32(b, at + 4, static_cast<uint32_t>(v >> 32));
}
void append32(Bytes& b, uint32_t v) { put32(b, b.size(), v); }
void append64(Bytes& b, uint64_t v) { put64(b, b.size(), v); }

// --- R2004 -----------------------------------------------------------------

struct Ac18Descriptor {
  std::string name;
  uint64_t data_size;
  int32_t page_count;
  int32_t page_size;
  std::vector<std::array<int64_t, 3>> pages;  // number, compressed size, start offset
};

// A stored system page: 20-byte header then the data.
Bytes system_page(const Bytes& data, uint32_t compressed_size_field) {
  Bytes page;
  append32(page, 0x41630E3B);
  append32(page, static_cast<uint32_t>(data.size()));
  append32(page, compressed_size_field);
  append32(page, 1);  // stored
  append32(page, 0);
  page.insert(page.end(), data.begin(), data.end());
  return page;
}

Bytes section_map_data(int32_t count, const std::vector<Ac18Descriptor>& descriptors) {
  Bytes d;
  append32(d, static_cast<uint32_t>(count));
  for (uint32_t v : {2u, 0x7400u, 0u, static_cast<uint32_t>(count)}) append32(d, v);
  for (const auto& desc : descriptors) {
    append64(d, desc.data_size);
    append32(d, static_cast<uint32_t>(desc.page_count));
    append32(d, static_cast<uint32_t>(desc.page_size));
    append32(d, 1);
    append32(d, 1);  // stored
    append32(d, 0);
    append32(d, 0);
    Bytes name(64, 0);
    std::copy(desc.name.begin(), desc.name.end(), name.begin());
    d.insert(d.end(), name.begin(), name.end());
    for (const auto& p : desc.pages) {
      append32(d, static_cast<uint32_t>(p[0]));
      append32(d, static_cast<uint32_t>(p[1]));
      append64(d, static_cast<uint64_t>(p[2]));
    }
  }
  return d;
}

// File: header, page map at 0x100 (page 1), section map next (page 2), then
// extra pages given as (number, bytes).
struct Ac18File {
  Bytes bytes;
};

Ac18File ac18_file(const Bytes& section_map, std::vector<std::pair<int32_t, Bytes>> data_pages,
                   std::vector<std::array<int32_t, 2>> extra_records = {}) {
  const Bytes section_page = system_page(section_map, static_cast<uint32_t>(section_map.size()));
  // Page map records: section map page first, then data pages; the page map
  // itself is page 1 at 0x100.
  Bytes records;
  std::vector<std::array<int32_t, 2>> list;
  list.push_back({1, 0});  // size patched below
  list.push_back({2, static_cast<int32_t>(section_page.size())});
  for (const auto& [n, b] : data_pages) list.push_back({n, static_cast<int32_t>(b.size())});
  for (const auto& r : extra_records) list.push_back(r);
  const size_t map_size = 20 + 8 * list.size();
  list[0][1] = static_cast<int32_t>(map_size);
  for (const auto& r : list) {
    append32(records, static_cast<uint32_t>(r[0]));
    append32(records, static_cast<uint32_t>(r[1]));
  }
  Bytes file(0x100, 0);
  std::copy_n("AC1018", 6, file.begin());
  Bytes inner(0x6C, 0);
  std::copy(kAc18InnerHeaderId.begin(), kAc18InnerHeaderId.end(), inner.begin());
  put64(inner, 0x54, 0);  // page map at 0x100
  put32(inner, 0x5C, 2);
  const auto& mask = ac18_mask_sequence();
  for (size_t i = 0; i < inner.size(); ++i) file[0x80 + i] = inner[i] ^ mask[i];
  const Bytes map_page = system_page(records, static_cast<uint32_t>(records.size()));
  file.insert(file.end(), map_page.begin(), map_page.end());
  file.insert(file.end(), section_page.begin(), section_page.end());
  for (const auto& [n, b] : data_pages) file.insert(file.end(), b.begin(), b.end());
  return {file};
}

// A data page at file offset `at`: masked header then the stored bytes.
Bytes data_page(uint64_t at, const Bytes& data, uint64_t start_offset) {
  Bytes page(32, 0);
  put32(page, 0, kAc18DataPageType);
  put32(page, 8, static_cast<uint32_t>(data.size()));
  put64(page, 0x10, start_offset);
  const uint32_t w = ac18_page_header_mask(at);
  for (size_t k = 0; k < 32; k += 4) {
    uint32_t v = page[k] | (page[k + 1] << 8) | (page[k + 2] << 16) | (uint32_t(page[k + 3]) << 24);
    put32(page, k, v ^ w);
  }
  page.insert(page.end(), data.begin(), data.end());
  return page;
}

std::expected<DwgFileHeader, Error> read_header(DwgReader& reader) {
  return read_dwg_file_header(reader);
}

TEST(Ac18Container, InnerHeaderNeedsItsBytes) {
  Ac18File f = ac18_file(section_map_data(0, {}), {});
  Bytes cut(f.bytes.begin(), f.bytes.begin() + 0xEB);
  DwgReader short_reader(cut);
  auto r = read_header(short_reader);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "IO error: failed to fill whole buffer");
  EXPECT_EQ(short_reader.position, 0xEBu);
  Bytes enough(f.bytes.begin(), f.bytes.begin() + 0xEC);
  DwgReader reader(enough);
  ASSERT_FALSE(read_header(reader));
  EXPECT_EQ(reader.log.entries.back().message,
            "AC18 inner header: page_map_address=0x100, section_map_id=2");

  Bytes bad = f.bytes;
  bad[0x80 + 5] ^= 1;
  DwgReader bad_reader(bad);
  EXPECT_EQ(read_header(bad_reader).error().message(),
            "Invalid file format: Invalid AC18 inner file header identifier");
}

TEST(Ac18Container, PageMapRecordsPlacePages) {
  // Between the section map and page 7: a record of size 0 (ignored), one
  // numbered 0 of 0x40 and one numbered -5 of 0x100 (both move the address).
  Ac18File f = ac18_file(section_map_data(0, {}), {},
                         {{9, 0}, {0, 0x40}, {-5, 0x100}, {7, 0x20}, {7, 0x30}});
  f.bytes.resize(f.bytes.size() + 0x200, 0);  // room for the pages the map places
  DwgReader reader(f.bytes);
  auto header = read_header(reader);
  ASSERT_TRUE(header) << header.error().message();
  const auto& map = header->page_map;
  EXPECT_FALSE(map.contains(9));
  EXPECT_FALSE(map.contains(0));
  EXPECT_FALSE(map.contains(-5));
  const int64_t after_section_map = map.at(2).offset + map.at(2).size;
  // The later record of page 7 replaces the earlier one.
  EXPECT_EQ(map.at(7).offset, after_section_map + 0x40 + 0x100 + 0x20);
  EXPECT_EQ(map.at(7).size, 0x30);
}

TEST(Ac18Container, PageMapEntriesBoundedByFileLength) {
  // Thousands of one-byte pages claimed by a small file: the map stops at
  // what the file could hold.
  std::vector<std::array<int32_t, 2>> many;
  for (int32_t i = 0; i < 20000; ++i) many.push_back({100 + i, 1});
  Ac18File f = ac18_file(section_map_data(0, {}), {}, many);
  DwgReader reader(f.bytes);
  auto header = read_header(reader);
  ASSERT_TRUE(header) << header.error().message();
  EXPECT_LE(header->page_map.size(), max_page_map_entries(f.bytes.size()));
  EXPECT_TRUE(header->page_map.contains(2));
}

TEST(Ac18Container, SectionMapDescriptors) {
  const std::string long_name(64, 'N');
  Ac18File f = ac18_file(section_map_data(3, {{"", 5, 1, 0x7400, {{9, 5, 0}}},
                                              {long_name, 0, 0, 0x7400, {}},
                                              {"AcDb:Header", 10, 0, 0x7400, {}}}),
                         {});
  DwgReader reader(f.bytes);
  auto header = read_header(reader);
  ASSERT_TRUE(header) << header.error().message();
  ASSERT_EQ(header->sections.size(), 2u);
  EXPECT_EQ(header->sections[0].name, long_name);
  EXPECT_EQ(header->sections[1].name, "AcDb:Header");
  EXPECT_EQ(reader.log.entries.back().message, "AC18: Read 2 section descriptors from section map");
  // No page records: the data size in zeros.
  EXPECT_EQ(reader.read_section_pages("AcDb:Header", *header), Bytes(10, 0));
  auto missing = reader.read_section_pages("acdb:header", *header);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "Parse error: Section 'acdb:header' not found in AC18 file");

  Ac18File none = ac18_file(section_map_data(-1, {}), {});
  DwgReader none_reader(none.bytes);
  auto empty = read_header(none_reader);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->sections.empty());
}

TEST(Ac18Container, SystemPageSizeLimits) {
  struct Case {
    uint32_t size;
    std::string message;
  };
  const Case cases[] = {
      {0, "Invalid file format: Invalid AC18 page map compressed size: 0"},
      {10'000'001, "Invalid file format: Invalid AC18 page map compressed size: 10000001"},
      {10'000'000, "IO error: failed to fill whole buffer"},  // accepted, then too short
  };
  for (const auto& c : cases) {
    Ac18File f = ac18_file(section_map_data(0, {}), {});
    put32(f.bytes, 0x100 + 8, c.size);
    DwgReader reader(f.bytes);
    auto r = read_header(reader);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), c.message);
  }
}

TEST(Ac18Container, PagesPlacedByStartOffset) {
  // Section of 10 bytes: page 3 at start 6 (cut to 4 bytes), page 4 beyond
  // the end (ignored), page 5 absent from the page map.
  const Bytes section_map = section_map_data(
      1, {{"S", 10, 2, 0x7400, {{3, 8, 6}, {4, 8, 20}}}, {"T", 4, 1, 0x7400, {{5, 8, 0}}}});
  // Data pages lie after the header, page map and section map; build once to
  // find where they start.
  Ac18File probe = ac18_file(section_map, {{3, Bytes(40, 0)}, {4, Bytes(40, 0)}});
  const uint64_t first = probe.bytes.size() - 80;
  const Bytes p3 = data_page(first, Bytes{1, 2, 3, 4, 5, 6, 7, 8}, 6);
  const Bytes p4 = data_page(first + 40, Bytes{9, 9, 9, 9, 9, 9, 9, 9}, 20);
  Ac18File f = ac18_file(section_map, {{3, p3}, {4, p4}});
  // The second descriptor is not in the count: only "S" is read.
  DwgReader reader(f.bytes);
  auto header = read_header(reader);
  ASSERT_TRUE(header) << header.error().message();
  EXPECT_EQ(reader.read_section_pages("S", *header), (Bytes{0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));

  const Bytes two = section_map_data(
      2, {{"S", 10, 2, 0x7400, {{3, 8, 6}, {4, 8, 20}}}, {"T", 4, 1, 0x7400, {{5, 8, 0}}}});
  Ac18File g = ac18_file(two, {{3, p3}, {4, p4}});
  DwgReader reader2(g.bytes);
  auto header2 = read_header(reader2);
  ASSERT_TRUE(header2) << header2.error().message();
  reader2.failsafe = true;
  auto miss = reader2.read_section_pages("T", *header2);
  ASSERT_FALSE(miss);
  EXPECT_EQ(miss.error().message(),
            "Parse error: AC18 page 5 not found in page records for section 'T'");
}

TEST(Ac18Container, DamagedPageHeaderIsReportedAsAWarning) {
  // Page 3 fills the section; page 4's header claims no data at all.
  const Bytes section_map = section_map_data(1, {{"S", 8, 2, 0x7400, {{3, 4, 0}, {4, 4, 4}}}});
  Ac18File probe = ac18_file(section_map, {{3, Bytes(36, 0)}, {4, Bytes(36, 0)}});
  const uint64_t first = probe.bytes.size() - 72;
  const Bytes p3 = data_page(first, Bytes{1, 2, 3, 4}, 0);
  Bytes p4 = data_page(first + 36, Bytes{5, 6, 7, 8}, 4);
  const uint32_t w = ac18_page_header_mask(first + 36);
  put32(p4, 8, 0 ^ w);  // data size 0
  Ac18File f = ac18_file(section_map, {{3, p3}, {4, p4}});
  DwgReader reader(f.bytes);
  auto header = read_header(reader);
  ASSERT_TRUE(header) << header.error().message();
  EXPECT_EQ(reader.read_section_pages("S", *header), (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
  const auto& log = reader.log.entries;
  const auto damaged = std::find_if(log.begin(), log.end(), [](const auto& line) {
    return line.message == "AC18: Invalid compressed size 0 for page 4 in section 'S'";
  });
  ASSERT_NE(damaged, log.end());
  EXPECT_EQ(damaged->kind, WarningKind::Error);
}

// --- R2007 -----------------------------------------------------------------

// A system page: f copies of the data in 8-aligned slots, Reed-Solomon
// coded with k = 239 (stored raw, s = u).
Bytes ac21_system_page(const Bytes& data, uint64_t f) {
  const size_t h = (data.size() + 7) & ~size_t{7};
  Bytes message;
  for (uint64_t i = 0; i < f; ++i) {
    Bytes slot(h, 0);
    std::copy(data.begin(), data.end(), slot.begin());
    message.insert(message.end(), slot.begin(), slot.end());
  }
  const size_t blocks = (message.size() + 238) / 239;
  Bytes out(blocks * 255);
  reed_solomon_encode_interleaved(message, out, blocks, 239, 0x169);
  return out;
}

struct Ac21Section {
  std::string name_utf8;
  std::u16string name;
  int64_t name_length;  // bytes as written in the map
  int64_t encoding;
  uint64_t data_size;
  std::vector<std::array<int64_t, 6>> pages;  // id, offset in section, u, s, checksum, CRC
};

Bytes ac21_section_map(const std::vector<Ac21Section>& sections) {
  Bytes d;
  for (const auto& s : sections) {
    append64(d, s.data_size);
    append64(d, 0xF800);
    append64(d, 0);
    append64(d, 0x1234);
    append64(d, static_cast<uint64_t>(s.name_length));
    append64(d, 0);
    append64(d, static_cast<uint64_t>(s.encoding));
    append64(d, s.pages.size());
    if (s.name_length > 0) {
      for (char16_t c : s.name) {
        d.push_back(static_cast<uint8_t>(c));
        d.push_back(static_cast<uint8_t>(c >> 8));
      }
    }
    for (const auto& p : s.pages) {
      append64(d, static_cast<uint64_t>(p[1]));
      append64(d, 0xF800);
      append64(d, static_cast<uint64_t>(p[0]));
      append64(d, static_cast<uint64_t>(p[2]));
      append64(d, static_cast<uint64_t>(p[3]));
      append64(d, static_cast<uint64_t>(p[4]));
      append64(d, static_cast<uint64_t>(p[5]));
    }
  }
  return d;
}

int64_t sum(const Bytes& data) { return ac21_page_checksum(0, data); }
int64_t crc(const Bytes& data) {
  return static_cast<int64_t>(
      crc64_reflected(ac21_length_seed_reflected(static_cast<uint32_t>(data.size())), data));
}

// Pages from 0x480: page map (id 1) then the section map (id 2), then the
// data pages given as (id, bytes). `map_records` add (size, id) records after
// the built ones.
Bytes ac21_file(const Bytes& section_map, const std::vector<std::pair<int64_t, Bytes>>& data_pages,
                std::vector<std::pair<int64_t, int64_t>> map_records = {}, uint64_t factor = 1,
                int32_t compr_len = -272) {
  const Bytes section_page = ac21_system_page(section_map, 1);
  // Page map data; its own page size is only known after encoding it.
  auto page_map_data = [&](size_t own_size) {
    Bytes d;
    append64(d, own_size);
    append64(d, 1);
    append64(d, section_page.size());
    append64(d, 2);
    for (const auto& [id, b] : data_pages) {
      append64(d, b.size());
      append64(d, static_cast<uint64_t>(id));
    }
    for (const auto& [size, id] : map_records) {
      append64(d, static_cast<uint64_t>(size));
      append64(d, static_cast<uint64_t>(id));
    }
    append64(d, 0);
    append64(d, 0);
    return d;
  };
  Bytes map_data = page_map_data(0);
  const Bytes sized = ac21_system_page(map_data, factor);
  map_data = page_map_data(sized.size());
  const Bytes map_page = ac21_system_page(map_data, factor);

  Bytes meta(0x110, 0);
  put64(meta, 0x18, factor);
  put64(meta, 0x38, 0);  // page map at offset 0
  put64(meta, 0x50, map_data.size());
  put64(meta, 0x58, map_data.size());
  put64(meta, 0xB0, section_map.size());
  put64(meta, 0xC0, 2);
  put64(meta, 0xC8, section_map.size());
  put64(meta, 0xD8, 1);
  Bytes record(717, 0);
  put32(record, 0x18, static_cast<uint32_t>(compr_len));
  std::copy(meta.begin(), meta.end(), record.begin() + 0x20);
  Bytes block(765);
  reed_solomon_encode_interleaved(record, block, 3, 239, 0x169);
  Bytes file(0x480, 0);
  std::copy_n("AC1021", 6, file.begin());
  std::copy(block.begin(), block.end(), file.begin() + 0x80);
  file.insert(file.end(), map_page.begin(), map_page.end());
  file.insert(file.end(), section_page.begin(), section_page.end());
  for (const auto& [id, b] : data_pages) file.insert(file.end(), b.begin(), b.end());
  return file;
}

// A coded data page holding `data` raw (s = u), k = 251.
Bytes ac21_data_page(const Bytes& data) {
  const size_t h = (data.size() + 7) & ~size_t{7};
  const size_t blocks = (h + 250) / 251;
  Bytes out(blocks * 255);
  reed_solomon_encode_interleaved(data, out, blocks, 251, 0x11D);
  return out;
}

TEST(Ac21Container, HeaderMapsAndPages) {
  const Bytes a(100, 0xA1), b(60, 0xB2), c(40, 0xC3);
  const Bytes map = ac21_section_map({{"AcDb:Header",
                                       std::u16string(u"AcDb:Header\0\0", 13),
                                       26,
                                       4,
                                       200,
                                       {{3, 0, 100, 100, sum(a), crc(a)},
                                        {4, 100, 60, 60, sum(b), crc(b)},
                                        {5, 160, 40, 40, sum(c), crc(c)}}},
                                      {"", u"", 0, 4, 8, {{3, 0, 8, 8, 0, 0}}},
                                      {"AcDb:Classes", u"AcDb:Classes", 24, 4, 0, {}}});
  const Bytes p3 = ac21_data_page(a), p4 = ac21_data_page(b), p5 = ac21_data_page(c);
  // Page 4 is listed under -4; page 5 twice (the later record wins).
  const Bytes file = ac21_file(map, {{3, p3}, {-4, p4}, {5, Bytes(p5.size(), 0)}},
                               {{static_cast<int64_t>(p5.size()), 5}});
  Bytes with_p5 = file;
  with_p5.insert(with_p5.end(), p5.begin(), p5.end());
  DwgReader reader(with_p5);
  auto header = read_dwg_file_header(reader);
  ASSERT_TRUE(header) << header.error().message();
  ASSERT_EQ(header->sections.size(), 2u);
  EXPECT_EQ(header->sections[0].name, "AcDb:Header");  // trailing NULs removed
  EXPECT_EQ(header->sections[1].name, "AcDb:Classes");
  EXPECT_TRUE(header->page_map.contains(4));
  EXPECT_TRUE(header->ac21_metadata.has_value());
  Bytes expected = a;
  expected.insert(expected.end(), b.begin(), b.end());
  expected.insert(expected.end(), c.begin(), c.end());
  EXPECT_EQ(reader.read_section_pages("AcDb:Header", *header), expected);
  EXPECT_EQ(reader.read_section_pages("AcDb:Classes", *header), Bytes{});
}

TEST(Ac21Container, FailsafeZerosAMissingPage) {
  const Bytes a(100, 0xA1), c(40, 0xC3);
  const Bytes map = ac21_section_map({{"S",
                                       u"S",
                                       2,
                                       4,
                                       240,
                                       {{3, 0, 100, 100, sum(a), crc(a)},
                                        {9, 100, 0x64, 0x64, 0, 0},
                                        {5, 200, 40, 40, sum(c), crc(c)}}}});
  const Bytes file = ac21_file(map, {{3, ac21_data_page(a)}, {5, ac21_data_page(c)}});
  DwgReader reader(file);
  auto header = read_dwg_file_header(reader);
  ASSERT_TRUE(header) << header.error().message();
  auto data = reader.read_section_pages("S", *header);
  ASSERT_TRUE(data);
  Bytes expected = a;
  expected.resize(200, 0);
  expected.insert(expected.end(), c.begin(), c.end());
  EXPECT_EQ(*data, expected);
  const auto& log = reader.log.entries;
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].message,
            "Failsafe: skipped corrupt page 9 in section 'S': page 9 not found in page map");
  EXPECT_EQ(log[log.size() - 2].kind, WarningKind::Error);
  EXPECT_EQ(log.back().message, "Failsafe: 1 of 3 pages skipped in section 'S'");

  reader.failsafe = false;
  auto strict = reader.read_section_pages("S", *header);
  ASSERT_FALSE(strict);
  EXPECT_EQ(strict.error().message(), "Parse error: Page 9 not found in page map");
}

TEST(Ac21Container, DamagedHeaderValues) {
  const Bytes map = ac21_section_map({{"S", u"S", 2, 4, 0, {}}});
  {
    // Correction factor 0 for the page map.
    Bytes file = ac21_file(map, {}, {}, 1);
    Bytes record(717, 0);
    DwgReader probe(file);
    ASSERT_TRUE(read_dwg_file_header(probe));
    Bytes zero_factor = ac21_file(map, {}, {}, 1);
    // Rebuild the header block with factor 0.
    Bytes meta(0x110, 0);
    put64(meta, 0x18, 0);
    put64(meta, 0x50, 64);
    put64(meta, 0x58, 64);
    std::copy(meta.begin(), meta.end(), record.begin() + 0x20);
    put32(record, 0x18, static_cast<uint32_t>(-272));
    Bytes block(765);
    reed_solomon_encode_interleaved(record, block, 3, 239, 0x169);
    std::copy(block.begin(), block.end(), zero_factor.begin() + 0x80);
    DwgReader reader(zero_factor);
    auto r = read_dwg_file_header(reader);
    ASSERT_FALSE(r);
    EXPECT_EQ(
        r.error().message(),
        "Invalid file format: Invalid page buffer size: 0 (compressed=64, factor=0, aligned=64)");
  }
  {
    // ComprLen -1000 still copies at most 0x110 bytes.
    Bytes file = ac21_file(map, {}, {}, 1, -1000);
    DwgReader reader(file);
    EXPECT_TRUE(read_dwg_file_header(reader));
  }
  {
    // Cut inside the section map page: fewer descriptors, no error; cut
    // before the header block ends: the short read.
    Bytes file = ac21_file(map, {});
    Bytes cut(file.begin(), file.begin() + 0x300);
    DwgReader reader(cut);
    auto r = read_dwg_file_header(reader);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), "IO error: failed to fill whole buffer");
  }
}

}  // namespace
}  // namespace velkarin

namespace velkarin {
namespace {

// --- R13-R2000 -------------------------------------------------------------

Bytes ac15_header(int32_t count, const std::vector<std::array<int32_t, 3>>& records) {
  Bytes file(25, 0);
  std::copy_n("AC1015", 6, file.begin());
  put32(file, 21, static_cast<uint32_t>(count));
  for (const auto& r : records) {
    file.push_back(static_cast<uint8_t>(r[0]));
    append32(file, static_cast<uint32_t>(r[1]));
    append32(file, static_cast<uint32_t>(r[2]));
  }
  return file;
}

TEST(Ac15FileHeader, LocatorRecordsAndObjectsRegion) {
  struct Case {
    const char* what;
    int32_t count;
    std::vector<std::array<int32_t, 3>> records;
    std::string line;
    std::optional<SectionLocator> objects;
  };
  const Case cases[] = {
      {"no records",
       0,
       {},
       "AC15 file header: 0 locator records, objects at offset 97, size -97",
       std::nullopt},
      {"classes end before handles",
       3,
       {{0, 100, 50}, {1, 150, 50}, {2, 1000, 30}},
       "AC15 file header: 3 locator records, objects at offset 200, size 800",
       SectionLocator{200, 800}},
      {"no classes, aux header",
       2,
       {{5, 300, 100}, {2, 1000, 30}},
       "AC15 file header: 2 locator records, objects at offset 400, size 600",
       SectionLocator{400, 600}},
      {"neither",
       2,
       {{0, 100, 50}, {2, 1000, 30}},
       "AC15 file header: 2 locator records, objects at offset 147, size 853",
       SectionLocator{147, 853}},
      {"seven records, six read",
       7,
       {{0, 1, 1}, {9, 2, 2}, {9, 3, 3}, {4, 4, 4}, {3, 5, 5}, {1, 6, 6}, {2, 7, 7}},
       "AC15 file header: 7 locator records, objects at offset 113, size -113",
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = ac15_header(c.count, c.records);
    DwgReader reader(file);
    auto header = read_dwg_file_header(reader);
    ASSERT_TRUE(header) << header.error().message();
    EXPECT_EQ(reader.log.entries.back().message, c.line);
    const auto it = header->section_map.find("AcDb:AcDbObjects");
    if (c.objects) {
      ASSERT_NE(it, header->section_map.end());
      EXPECT_EQ(it->second, *c.objects);
      EXPECT_EQ(header->objects_base, static_cast<uint64_t>(c.objects->offset));
    } else {
      EXPECT_EQ(it, header->section_map.end());
      EXPECT_EQ(header->objects_base, 0u);
    }
  }
  // A later record of an unnamed number replaces the earlier "Unknown".
  Bytes file = ac15_header(2, {{9, 10, 1}, {12, 20, 2}});
  DwgReader reader(file);
  auto header = read_dwg_file_header(reader);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->section_map.at("Unknown"), (SectionLocator{20, 2}));
}

TEST(Ac15FileHeader, ShortFileLeavesPositionAtItsEnd) {
  Bytes file = ac15_header(1, {{0, 100, 5}});
  file.resize(23);
  DwgReader reader(file);
  auto header = read_dwg_file_header(reader);
  ASSERT_FALSE(header);
  EXPECT_EQ(header.error().message(), "IO error: failed to fill whole buffer");
  EXPECT_EQ(reader.position, 23u);
}

}  // namespace
}  // namespace velkarin
