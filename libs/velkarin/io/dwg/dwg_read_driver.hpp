#pragma once
// Reading one DWG file into the library's document with its read report.
// From the version check on, a failing section becomes a warning on a
// partial document; only files shorter than six bytes and failing R12 files
// end the read with an error.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "velkarin/document/document.hpp"
#include "velkarin/document/read_warnings.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"

namespace velkarin {

struct ReadReport {
  std::string version_name;
  std::vector<ReadDiagnostic> diagnostics;
  uint64_t object_sections_extracted = 0;
  uint64_t object_records_listed = 0;
  uint64_t records_processed = 0;
  uint64_t records_skipped = 0;
  uint64_t entities = 0;
  uint64_t objects = 0;
  uint64_t table_records = 0;
  uint64_t warnings = 0;
  bool failsafe = false;
  bool document_read = false;
  bool object_stream_opened = false;
  uint8_t maintenance_release = 0;

  struct Counts {
    uint64_t object_sections_extracted = 0;
    uint64_t object_records_listed = 0;
    uint64_t records_processed = 0;
    uint64_t records_skipped = 0;
    bool failsafe = false;
    bool document_read = false;
    bool object_stream_opened = false;
  };
  // The entity, object, table-record and warning counts, the version name
  // and the maintenance release come from the document.
  static ReadReport make(const Document& document, const Counts& counts,
                         std::vector<ReadDiagnostic> diagnostics);
};

struct DwgReadResult {
  Document document;
  ReadReport report;
};

std::expected<DwgReadResult, Error> read_dwg_document(DwgReader& reader);

// Entity cells other than BLOCK and ENDBLK records.
uint64_t count_drawing_entities(const Document& document);

}  // namespace velkarin
