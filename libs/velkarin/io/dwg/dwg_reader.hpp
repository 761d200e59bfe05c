#pragma once
// The input of one DWG read and the record of the file's layout that the
// header readers fill and the section fetches work from.

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "velkarin/document/read_warnings.hpp"
#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dwg/file_headers/file_header_ac21.hpp"

namespace velkarin {

// Told per-mille progress; may be called from any thread.
using DwgProgressObserver = std::shared_ptr<const std::function<void(uint32_t)>>;

struct SectionPageRecord {
  int64_t page_number = 0;
  int64_t start_offset = 0;  // of the page's bytes within the section
  int64_t page_size = 0;     // R2007 only
  int64_t decompressed_size = 0;
  int64_t compressed_size = 0;
  int64_t checksum = 0;  // R2007 only
  int64_t crc = 0;       // R2007 only
  bool operator==(const SectionPageRecord&) const = default;
};

struct SectionDescriptor {
  std::string name;
  std::vector<SectionPageRecord> pages;
  uint64_t data_size = 0;
  int64_t page_size = 0;  // decompressed size of a full page
  int64_t encryption = 0;
  int64_t hash_code = 0;  // R2007 only
  int64_t encoding = 0;   // R2004: 2 compressed, 1 stored; R2007: 4 compressed, 1 stored
  int64_t page_count = 0;
  bool operator==(const SectionDescriptor&) const = default;
};

struct PageMapEntry {
  int64_t offset = 0;  // R2004: file offset; R2007: relative to 0x480
  int64_t size = 0;
  bool operator==(const PageMapEntry&) const = default;
};

using PageMap = std::unordered_map<int32_t, PageMapEntry>;

// A section of an R13-R2000 file: a plain byte range.
struct SectionLocator {
  int64_t offset = 0;
  int64_t size = 0;
  bool operator==(const SectionLocator&) const = default;
};

struct DwgFileHeader {
  std::string version_text;
  DwgFamily family = DwgFamily::AC9;
  std::vector<SectionDescriptor> sections;
  PageMap page_map;
  std::map<std::string, SectionLocator> section_map;  // R13-R2000
  uint64_t objects_base = 0;
  int32_t preview_address = 0;
  uint16_t code_page = 0;
  uint8_t maintenance_release = 0;
  uint8_t app_version = 0;
  uint8_t app_maintenance_release = 0;
  int32_t security_type = 0;
  int32_t summary_info_address = 0;
  int32_t vba_project_address = 0;
  bool ac18_container = false;
  // R2007 header record check values, kept for the log only.
  std::optional<uint64_t> ac21_crc;
  std::optional<uint64_t> ac21_unknown_key;
  std::optional<uint64_t> ac21_compressed_data_crc;
  std::optional<Ac21Metadata> ac21_metadata;
};

// UTF-8 with every invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::span<const uint8_t> bytes);

// The short exact-read failure of every DWG reader.
Error unexpected_end_of_file();

struct DwgReader {
  ReadWarningList log;  // the diagnostic log: level 2 Summary, level 3 Error
  std::span<const uint8_t> bytes;
  uint64_t position = 0;
  DwgProgressObserver progress;
  bool failsafe = true;

  explicit DwgReader(std::span<const uint8_t> file_bytes) : bytes(file_bytes) {}

  uint64_t length() const { return bytes.size(); }

  // Exactly n bytes at the position, which then moves past them; a short
  // read fails and leaves the position at the end of the file.
  std::expected<std::span<const uint8_t>, Error> read_exact(uint64_t n);
  std::expected<std::span<const uint8_t>, Error> read_exact_at(uint64_t offset, uint64_t n);

  void info(std::string message);
  void warn(std::string message);
  void tell_progress(uint32_t per_mille) const;

  // The warning line plus the structured diagnostic of a failsafe step.
  void report_failsafe(std::vector<ReadDiagnostic>& diagnostics, std::string_view code,
                       ReadStage stage, std::optional<std::string> section, std::string message);

  // The complete bytes of one named section, whatever the file's layout.
  std::expected<std::vector<uint8_t>, Error> read_section_pages(std::string_view name,
                                                                const DwgFileHeader& header);
};

// Little-endian field reads over a checked span.
inline uint16_t le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline uint32_t le32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}
inline uint64_t le64(std::span<const uint8_t> b, size_t at) {
  return uint64_t{le32(b, at)} | (uint64_t{le32(b, at + 4)} << 32);
}

// --- file-header readers -------------------------------------------------

// Recognises the version from the first six bytes (position set to 6), logs
// the version line and has the header of the file's layout read. An
// unrecognised code fails with UnsupportedVersion carrying the six
// characters; R12 files are not read here.
std::expected<DwgFileHeader, Error> read_dwg_file_header(DwgReader& reader);

// R13-R2000: locator records into the section map, objects region inferred.
std::expected<void, Error> read_ac15_file_header(DwgReader& reader, DwgFileHeader& header);

// The fixed 0x80-byte header shared by the R2004 family and R2007.
std::expected<void, Error> read_file_header_fields(DwgReader& reader, DwgFileHeader& header);
std::expected<void, Error> read_ac18_file_header(DwgReader& reader, DwgFileHeader& header);
std::expected<void, Error> read_ac18_page_map(DwgReader& reader, DwgFileHeader& header,
                                              uint64_t page_map_offset);
std::expected<void, Error> read_ac18_section_map(DwgReader& reader, DwgFileHeader& header,
                                                 int32_t section_map_page);

std::expected<void, Error> read_ac21_file_header(DwgReader& reader, DwgFileHeader& header);
std::expected<std::vector<uint8_t>, Error> read_ac21_system_page(DwgReader& reader, uint64_t offset,
                                                                 uint64_t compressed_size,
                                                                 uint64_t uncompressed_size,
                                                                 uint64_t correction_factor);
std::expected<void, Error> read_ac21_page_map(DwgReader& reader, DwgFileHeader& header,
                                              const Ac21Metadata& metadata);
std::expected<void, Error> read_ac21_section_map(DwgReader& reader, DwgFileHeader& header,
                                                 const Ac21Metadata& metadata);

// Largest section a reader assembles, and largest single decoded page: sizes
// read from a file beyond these are refused before anything is allocated.
inline constexpr uint64_t kMaxDwgSectionBytes = 256ULL << 20;
inline constexpr uint64_t kMaxDwgPageBytes = 64ULL << 20;

// Every page of either container takes at least 32 bytes of the file, so a
// page map lists at most this many pages that a fetch could read.
inline size_t max_page_map_entries(uint64_t file_length) {
  return static_cast<size_t>(file_length / 32 + 16);
}

}  // namespace velkarin
