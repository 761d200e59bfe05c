// Every DWG drawing of the corpus: file header, maps and every section
// located and decoded; the sections found are listed per file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "test_support/corpus.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"

namespace velkarin {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kHeaderSentinel[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                         0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
constexpr uint8_t kClassesSentinel[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                          0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};

bool starts_with(const std::vector<uint8_t>& data, const uint8_t (&prefix)[16]) {
  return data.size() >= 16 && std::equal(prefix, prefix + 16, data.begin());
}

std::vector<std::string> section_names(const DwgFileHeader& header) {
  std::vector<std::string> names;
  for (const auto& [name, loc] : header.section_map) names.push_back(name);
  for (const auto& d : header.sections) names.push_back(d.name);
  return names;
}

TEST(DwgCorpus, EverySectionOfEveryFileDecodes) {
  const auto files = tessary_test::corpus_files(".dwg");
  TESSARY_EXPECT_CORPUS(files);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    const auto bytes = tessary_test::file_bytes(path);
    DwgReader reader(bytes);
    auto header = read_dwg_file_header(reader);
    ASSERT_TRUE(header) << header.error().message();
    const auto names = section_names(*header);
    std::string listing;
    for (const auto& name : names) {
      auto data = reader.read_section_pages(name, *header);
      const auto loc = header->section_map.find(name);
      if (loc != header->section_map.end() && loc->second.size <= 0) {
        // An empty locator record names a section with no bytes.
        ASSERT_FALSE(data);
        EXPECT_EQ(data.error().message(), "Parse error: Section '" + name + "' has zero size");
        continue;
      }
      ASSERT_TRUE(data) << name << ": " << data.error().message();
      // Decoded correctly, the framed sections open with their sentinels.
      if (name == "AcDb:Header") {
        EXPECT_TRUE(starts_with(*data, kHeaderSentinel)) << name;
      }
      if (name == "AcDb:Classes") {
        EXPECT_TRUE(starts_with(*data, kClassesSentinel)) << name;
      }
      listing += fmt::format(" {}={}", name, data->size());
    }
    // A read of a sound file warns about nothing.
    for (const auto& line : reader.log.entries)
      EXPECT_NE(line.kind, WarningKind::Error) << line.message;
    for (const char* needed : {"AcDb:Header", "AcDb:Classes", "AcDb:Handles", "AcDb:AcDbObjects"}) {
      EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    }
    std::printf("%s (%s):%s\n", path.filename().c_str(), header->version_text.c_str(),
                listing.c_str());
  }
}

}  // namespace
}  // namespace velkarin
