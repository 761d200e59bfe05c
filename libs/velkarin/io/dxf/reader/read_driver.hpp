#pragma once
// The library's DXF read: `Document::read_dxf` turns a prepared DXF input
// (DxfReader::from_bytes) into a new document with a read summary.
//
// The driver starts from a new document with its standard records, walks the
// file's sections in their order and hands each to its reader (HEADER,
// CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS; ACDSDATA it reads itself;
// THUMBNAILIMAGE and unknown sections are skipped), then finishes the
// document: handles of standard records that the file reused, the read
// completion (Document::finish_dxf_read), text styles of dimension and
// multileader styles, layouts tied to their block records.
//
// Strict (the default), the first failure ends the read with its error.
// Failsafe, a failure of the stream or of a section becomes a document
// warning and a reader diagnostic, and the read goes on where it can; a file
// that yields no record at all fails either way.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "velkarin/document/document.hpp"
#include "velkarin/document/read_warnings.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dxf/reader/dxf_reader.hpp"

namespace velkarin {

struct ReadSummary {
  std::string version_name;
  std::vector<ReadDiagnostic> diagnostics;
  uint64_t sections_read = 0;
  uint64_t sections_failed = 0;
  uint64_t records = 0;        // records of the TABLES, BLOCKS, ENTITIES and OBJECTS sections
  uint64_t entities = 0;       // other than BLOCK and ENDBLK
  uint64_t table_records = 0;  // of all ten tables
  uint64_t objects = 0;
  uint64_t errors = 0;  // document warnings of the error kind, omitted ones included
  bool tolerant = false;
  bool end_marker_seen = false;
  bool section_read = false;
  uint8_t source_kind = 1;  // 1: DXF

  struct Counts {
    uint64_t sections_read = 0;
    uint64_t sections_failed = 0;
    uint64_t records = 0;
    bool section_read = false;
    bool end_marker_seen = false;
    bool tolerant = false;
  };
  static ReadSummary for_document(const Document& document, const Counts& counts,
                                  std::vector<ReadDiagnostic> diagnostics);
};

struct DxfReadResult {
  Document document;
  ReadSummary summary;
};

}  // namespace velkarin
