// Damaged copies of every corpus DWG (truncated, bit-flipped, zero-filled;
// made here with a fixed seed) read without crash, hang or huge allocation:
// each gives an error value or a partial result.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "test_support/corpus.hpp"
#include "velkarin/io/dwg/dwg_read_driver.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"

// The largest single allocation since the last reset shows a size read from a
// damaged file that would reserve far too much.
#include "allocation_probe.hpp"

namespace velkarin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// No page or section of these readers may reserve more than the page cap
// plus slack, whatever a damaged file claims.
constexpr size_t kAllocationCeiling = kMaxDwgPageBytes + (8u << 20);

// Reads the header and every section a damaged file still names.
void read_everything(const Bytes& bytes) {
  DwgReader reader(bytes);
  auto header = read_dwg_file_header(reader);
  if (!header) {
    EXPECT_FALSE(header.error().message().empty());
    return;
  }
  std::vector<std::string> names;
  for (const auto& [name, loc] : header->section_map) names.push_back(name);
  for (const auto& d : header->sections) names.push_back(d.name);
  for (const auto& name : names) {
    auto data = reader.read_section_pages(name, *header);
    if (!data) {
      EXPECT_FALSE(data.error().message().empty());
    }
  }
}

std::vector<Bytes> damaged_copies(const Bytes& original, std::mt19937_64& rng) {
  std::vector<Bytes> copies;
  const size_t n = original.size();
  auto pick = [&](size_t lo, size_t hi) { return lo + rng() % std::max<size_t>(1, hi - lo); };
  // Truncations: inside the fixed header, the inner header, the maps, the body.
  for (size_t cut : {size_t{5}, size_t{23}, size_t{0x7F}, size_t{0xEB}, size_t{0x300},
                     size_t{0x47F}, pick(0x480, n), pick(n / 2, n), n - 1})
    copies.emplace_back(original.begin(), original.begin() + std::min(cut, n));
  // Bit flips: the header block, the maps (often at the end) and anywhere.
  for (int i = 0; i < 18; ++i) {
    Bytes c = original;
    const size_t at = i < 6    ? pick(0, std::min<size_t>(0x480, n))
                      : i < 12 ? pick(n > 0x4000 ? n - 0x4000 : 0, n)
                               : pick(0, n);
    for (int k = 0; k < 1 + i % 3; ++k)
      c[std::min(at + k, n - 1)] ^= static_cast<uint8_t>(1u << (rng() % 8));
    copies.push_back(std::move(c));
  }
  // Zero-filled runs.
  for (int i = 0; i < 6; ++i) {
    Bytes c = original;
    const size_t at = i < 2   ? pick(0, std::min<size_t>(0x480, n))
                      : i < 4 ? pick(n > 0x4000 ? n - 0x4000 : 0, n)
                              : pick(0, n);
    const size_t len = std::min<size_t>(n - at, 16 + rng() % 4096);
    std::fill(c.begin() + at, c.begin() + at + len, 0);
    copies.push_back(std::move(c));
  }
  return copies;
}

TEST(DwgHostileInput, DamagedCorpusCopiesFailCleanly) {
  const auto files = tessary_test::corpus_files(".dwg");
  TESSARY_EXPECT_CORPUS(files);
  std::mt19937_64 rng(20261217);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const Bytes original = tessary_test::file_bytes(path);
    for (const Bytes& copy : damaged_copies(original, rng)) {
      reset_allocation_tally();
      read_everything(copy);
      // The whole read never fails once six bytes are there: every damage is
      // a warning on a partial document.
      DwgReader reader(copy);
      auto result = read_dwg_document(reader);
      EXPECT_EQ(result.has_value(), copy.size() >= 6);
      EXPECT_LE(allocation_tally().largest, kAllocationCeiling)
          << "copy of " << copy.size() << " bytes";
    }
  }
}

TEST(DwgHostileInput, SizesFromMapsAreRefusedBeforeAllocating) {
  // An R2004 descriptor claiming a huge section with one page, and an R2007
  // coded page claiming a huge decompressed size.
  Bytes file(0x2000, 0);
  DwgReader reader(file);
  DwgFileHeader header;
  header.ac18_container = true;
  SectionDescriptor huge{"AcDb:Header",
                         {SectionPageRecord{1, 0, 0, 0x7400, 16, 0, 0}},
                         1ULL << 40,
                         0x7400,
                         0,
                         0,
                         2,
                         1};
  header.sections.push_back(huge);
  header.page_map[1] = PageMapEntry{0x100, 0x100};
  reset_allocation_tally();
  auto r = reader.read_section_pages("AcDb:Header", header);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(),
            "Invalid file format: Section 'AcDb:Header' data size 1099511627776 is larger than its "
            "pages can hold");
  EXPECT_LT(allocation_tally().largest, size_t{1} << 20);

  DwgFileHeader h21;
  SectionDescriptor s21{"AcDb:Header",
                        {SectionPageRecord{1, 0, 0x800, 1LL << 40, 40, 0, 0}},
                        1ULL << 40,
                        0x800,
                        0,
                        0,
                        4,
                        1};
  h21.sections.push_back(s21);
  h21.page_map[1] = PageMapEntry{0, 0x400};
  reset_allocation_tally();
  DwgReader reader21(file);
  auto r21 = reader21.read_section_pages("AcDb:Header", h21);
  ASSERT_TRUE(r21);  // failsafe: the page is skipped and stands as zeros
  EXPECT_TRUE(r21->empty() || r21->size() <= kAllocationCeiling);
  EXPECT_LT(allocation_tally().largest, kAllocationCeiling);
  ASSERT_FALSE(reader21.log.entries.empty());
  EXPECT_EQ(reader21.log.entries.back().message,
            "Failsafe: 1 of 1 pages skipped in section 'AcDb:Header'");
}

}  // namespace
}  // namespace velkarin
