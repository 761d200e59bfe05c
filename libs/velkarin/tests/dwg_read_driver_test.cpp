// The DWG read driver: version recognition, the fallback document, failsafe
// warnings per section, and every corpus drawing read to a document.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_support/corpus.hpp"
#include "velkarin/io/dwg/dwg_read_driver.hpp"

namespace velkarin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

struct Locator {
  uint8_t number;
  Bytes data;
};

// An R13-R2000 file: the fixed header, the locator records, then each
// record's bytes one after the other.
Bytes r15_file(std::string_view code, const std::vector<Locator>& records) {
  Bytes file(25 + 9 * records.size(), 0);
  std::copy(code.begin(), code.end(), file.begin());
  file[11] = 7;   // maintenance release
  file[19] = 30;  // ANSI_1252
  put32(file, 21, static_cast<uint32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    const size_t at = 25 + 9 * i;
    file[at] = records[i].number;
    put32(file, at + 1, static_cast<uint32_t>(file.size()));
    put32(file, at + 5, static_cast<uint32_t>(records[i].data.size()));
    file.insert(file.end(), records[i].data.begin(), records[i].data.end());
  }
  return file;
}

std::vector<std::string> codes(const ReadReport& report) {
  std::vector<std::string> out;
  for (const auto& d : report.diagnostics) out.push_back(d.code);
  return out;
}

TEST(ReadWarnings, AppendMovesLinesAndSaturatesCounts) {
  ReadWarningList into, from;
  push_warning(into, WarningKind::Summary, "first");
  push_warning(from, WarningKind::Error, "second");
  from.omitted = 2;
  from.omitted_errors = UINT64_MAX;
  into.omitted_errors = 5;
  append_warnings(into, from);
  ASSERT_EQ(into.entries.size(), 2u);
  EXPECT_EQ(into.entries[1].message, "second");
  EXPECT_EQ(into.entries[1].kind, WarningKind::Error);
  EXPECT_EQ(into.omitted, 2u);
  EXPECT_EQ(into.omitted_errors, UINT64_MAX);
  EXPECT_TRUE(from.entries.empty());
  EXPECT_EQ(from.omitted, 0u);
}

TEST(DwgReadDriver, ShortFileEndsWithTheReadError) {
  Bytes five{'A', 'C', '1', '0', '1'};
  DwgReader reader(five);
  auto result = read_dwg_document(reader);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "IO error: failed to fill whole buffer");
  EXPECT_TRUE(reader.log.entries.empty());
}

TEST(DwgReadDriver, UnknownVersionGivesFallbackDocument) {
  struct Case {
    Bytes code;
    std::string message;
  };
  const Case cases[] = {
      {{'A', 'C', '1', '0', '9', '9'},
       "Failsafe: file header read failed, returning partial document: Unsupported CAD version: "
       "\"AC1099\""},
      {{'A', 'C', 0xFF, '0', '1', '5'},
       "Failsafe: file header read failed, returning partial document: Unsupported CAD version: "
       "\"AC\uFFFD015\""},
  };
  for (const auto& c : cases) {
    Bytes file = c.code;
    file.resize(64, 0);
    DwgReader reader(file);
    auto result = read_dwg_document(reader);
    ASSERT_TRUE(result);
    const ReadReport& report = result->report;
    EXPECT_FALSE(report.document_read);
    EXPECT_TRUE(report.failsafe);
    EXPECT_FALSE(report.object_stream_opened);
    ASSERT_EQ(report.diagnostics.size(), 1u);
    EXPECT_EQ(report.diagnostics[0].code, "file-header-read-failed");
    EXPECT_EQ(report.diagnostics[0].stage, ReadStage::FileHeader);
    EXPECT_EQ(report.diagnostics[0].section, std::nullopt);
    EXPECT_EQ(report.diagnostics[0].message, c.message);
    EXPECT_EQ(report.warnings, 1u);
    EXPECT_TRUE(reader.log.entries.empty());  // moved into the document
  }
}

TEST(DwgReadDriver, R12FilesGoToTheirOwnReader) {
  Bytes file{'A', 'D', '1', '0', '0', '9', 0, 0};
  DwgReader reader(file);
  auto result = read_dwg_document(reader);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), ErrorKind::NotImplemented);
  EXPECT_TRUE(reader.log.entries.empty());
}

TEST(DwgReadDriver, MissingSectionsBecomeWarnings) {
  // AD1015 reads as AC1015; only a template record, no classes or header.
  Bytes file = r15_file("AD1015", {{4, {0, 0, 0, 0}}});
  DwgReader reader(file);
  auto result = read_dwg_document(reader);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->report.version_name, "AC1015");
  EXPECT_EQ(result->document.version, DwgVersion::AC1015);
  EXPECT_EQ(result->report.maintenance_release, 7);
  EXPECT_EQ(codes(result->report),
            (std::vector<std::string>{"classes-extract-failed", "header-extract-failed",
                                      "handles-extract-failed"}));
  EXPECT_EQ(result->report.diagnostics[0].section, "AcDb:Classes");
  EXPECT_EQ(result->report.diagnostics[0].message,
            "Failed to extract classes section: Parse error: Section 'AcDb:Classes' not found in "
            "AC15 locator records");
  EXPECT_FALSE(result->report.object_stream_opened);
  EXPECT_EQ(result->report.object_sections_extracted, 0u);
  EXPECT_EQ(result->document.header.dwgcodepage, "ANSI_1252");
  EXPECT_TRUE(result->report.document_read);
}

TEST(DwgReadDriver, TemplateMeasurement) {
  {
    Bytes file = r15_file("AC1015", {{4, {0, 0, 1, 0}}});
    DwgReader reader(file);
    auto result = read_dwg_document(reader);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->document.header.measurement, 1);
  }
  {
    Bytes file = r15_file("AC1015", {{4, {0, 0, 2, 0}}});
    DwgReader reader(file);
    auto result = read_dwg_document(reader);
    ASSERT_TRUE(result);
    const auto& diags = result->report.diagnostics;
    auto it = std::find_if(diags.begin(), diags.end(), [](const ReadDiagnostic& d) {
      return d.code == "template-decode-failed";
    });
    ASSERT_NE(it, diags.end());
    EXPECT_EQ(it->message, "Invalid file format: Invalid MEASUREMENT value: 2");
    EXPECT_EQ(it->stage, ReadStage::Header);
  }
}

TEST(DwgReadDriver, HandlesWithoutObjectsSection) {
  // One chunk: size 6 (2 size bytes + 4), handle +1 at offset +10, handle +1
  // at offset +5, then its two check bytes and the closing chunk of size 2.
  Bytes handles{0x00, 0x06, 0x01, 0x0A, 0x01, 0x05, 0xAA, 0xBB, 0x00, 0x02};
  Bytes file = r15_file("AC1015", {{2, handles}});
  // Make the objects region empty: the handles start right after the header.
  DwgReader reader(file);
  auto result = read_dwg_document(reader);
  ASSERT_TRUE(result);
  const ReadReport& report = result->report;
  EXPECT_EQ(report.object_records_listed, 2u);
  EXPECT_EQ(report.object_sections_extracted, 1u);
  EXPECT_FALSE(report.object_stream_opened);
  EXPECT_EQ(codes(report).back(), "objects-extract-failed");
}

TEST(DwgReadDriver, FailsafeOffEndsOnHeaderFailure) {
  Bytes file{'A', 'C', '1', '0', '9', '9', 0, 0};
  DwgReader reader(file);
  reader.failsafe = false;
  auto result = read_dwg_document(reader);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "Unsupported CAD version: \"AC1099\"");
}

TEST(DwgReadDriver, CorpusDrawingsReadUpToTheRecordDecoders) {
  const auto files = tessary_test::corpus_files(".dwg");
  TESSARY_EXPECT_CORPUS(files);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const Bytes bytes = tessary_test::file_bytes(path);
    DwgReader reader(bytes);
    std::vector<uint32_t> progress;
    reader.progress = std::make_shared<const std::function<void(uint32_t)>>(
        [&](uint32_t p) { progress.push_back(p); });
    auto result = read_dwg_document(reader);
    ASSERT_TRUE(result) << result.error().message();
    const ReadReport& report = result->report;
    EXPECT_TRUE(report.document_read);
    EXPECT_TRUE(report.object_stream_opened);
    EXPECT_EQ(report.object_sections_extracted, 2u);
    EXPECT_GT(report.object_records_listed, 100u);
    EXPECT_EQ(report.version_name, std::string(bytes.begin(), bytes.begin() + 6));
    EXPECT_EQ(progress, (std::vector<uint32_t>{0, 20, 30, 40, 50, 930, 970, 1000}));
    // Every section was found and the classes read; only decoding that this
    // build lacks is reported.
    EXPECT_GT(result->document.classes.size(), 0u);
    for (const auto& d : report.diagnostics) {
      EXPECT_TRUE(d.code == "header-decode-failed" || d.code == "record-decode-failed")
          << d.code << ": " << d.message;
      EXPECT_NE(d.message.find("Not implemented"), std::string::npos) << d.message;
    }
    const std::string name = path.filename().string();
    if (name.starts_with("sample_AC")) {
      EXPECT_TRUE(result->document.preview.has_value());
    }
    // Summary texts come in the file's code page before R2007, UTF-16 after.
    if (name == "sample_AC1018.dwg" || name == "sample_AC1021.dwg" || name == "sample_AC1032.dwg") {
      EXPECT_EQ(result->document.summary_info.last_saved_by, "alber");
    }
    EXPECT_TRUE(reader.log.entries.empty());
  }
}

// The R2000 sample with its classes section found by its start sentinel.
struct SampleWithClasses {
  Bytes bytes;
  size_t start = 0;   // of the start sentinel
  uint32_t size = 0;  // of the class data
};

std::optional<SampleWithClasses> sample_with_classes() {
  SampleWithClasses s;
  s.bytes = tessary_test::file_bytes(fs::path(TESSARY_CORPUS_DIR) / "sample_AC1015.dwg");
  const uint8_t sentinel[] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5};
  const auto at =
      std::search(s.bytes.begin(), s.bytes.end(), std::begin(sentinel), std::end(sentinel));
  if (at == s.bytes.end()) return std::nullopt;
  s.start = static_cast<size_t>(at - s.bytes.begin());
  for (int i = 0; i < 4; ++i) s.size |= uint32_t{s.bytes[s.start + 16 + i]} << (8 * i);
  return s;
}

const ReadDiagnostic* find_diagnostic(const ReadReport& report, std::string_view code) {
  for (const ReadDiagnostic& d : report.diagnostics)
    if (d.code == code) return &d;
  return nullptr;
}

// A wrong classes CRC in a sound R2000 drawing changes nothing read but is
// reported.
TEST(DwgReadDriver, ClassesCrcMismatchIsReportedNotRefused) {
  const fs::path path = fs::path(TESSARY_CORPUS_DIR) / "sample_AC1015.dwg";
  TESSARY_EXPECT_CORPUS_FILE(path);
  auto sample = sample_with_classes();
  ASSERT_TRUE(sample);
  sample->bytes[sample->start + 20 + sample->size] ^= 0x5A;

  DwgReader reader(sample->bytes);
  auto result = read_dwg_document(reader);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->document.classes.size(), 51u);
  const ReadDiagnostic* crc = find_diagnostic(result->report, "classes-crc-mismatch");
  ASSERT_NE(crc, nullptr);
  EXPECT_EQ(crc->section, "AcDb:Classes");
  EXPECT_TRUE(crc->message.starts_with("Classes section CRC mismatch: stored 0x")) << crc->message;
  EXPECT_EQ(find_diagnostic(result->report, "classes-decode-failed"), nullptr);
}

// Class data cut inside an entry keeps the classes read before the cut and
// says what went wrong instead of passing for a shorter list.
TEST(DwgReadDriver, DamagedClassDataKeepsTheClassesReadAndWarns) {
  const fs::path path = fs::path(TESSARY_CORPUS_DIR) / "sample_AC1015.dwg";
  TESSARY_EXPECT_CORPUS_FILE(path);
  auto sample = sample_with_classes();
  ASSERT_TRUE(sample);
  put32(sample->bytes, sample->start + 16, sample->size / 2 + 3);

  DwgReader reader(sample->bytes);
  auto result = read_dwg_document(reader);
  ASSERT_TRUE(result);
  EXPECT_GT(result->document.classes.size(), 10u);
  EXPECT_LT(result->document.classes.size(), 51u);
  const ReadDiagnostic* damage = find_diagnostic(result->report, "classes-decode-failed");
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->section, "AcDb:Classes");
  EXPECT_TRUE(damage->message.starts_with("Failed to read classes: ")) << damage->message;
  EXPECT_NE(damage->message.find("Truncated DWG stream"), std::string::npos) << damage->message;
}

}  // namespace
}  // namespace velkarin
